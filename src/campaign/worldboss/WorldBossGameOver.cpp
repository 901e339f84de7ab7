/*
 * Builds the result page once with a damage of zero, and RefreshData fills in the real figure
 * later. The close button leads either to the box of the damage reward or straight to
 * EVENT_BATTLE_CLOSED, on which the world boss page hides its run-in.
 */
#include "campaign/worldboss/WorldBossGameOver.h"

#include "campaign/worldboss/WorldBossData.h"
#include "campaign/worldboss/WorldBossRewards.h"
#include "platform/host/Random.h"

namespace
{
constexpr int kBannerZ = 9999;
constexpr int kBannerKinds = 3;
} // namespace

WorldBossGameOver* WorldBossGameOver::Create()
{
    auto* page = make<WorldBossGameOver>();
    page->Init();
    return page;
}

void WorldBossGameOver::Init()
{
    setContentSize({640, 960});
    enableTouch(Swallow::Yes);
    PlaceCentred(this, make<ColorLayer>(kBlack, 150, Size(800, 1200)));
    Node* panel = Place(this, MakePanel("base_01.png", {604, 544}), {320, 480});
    const float middle = panel->width() / 2;
    Place(panel, Tinted(MakePanel("base_01_inside.png", {570, 43}), {48, 60, 75}), {middle, panel->height() - 15},
          kTop);
    banner = playLayout(panel, "account_01.ccbi", "", {middle, 603}, kBannerZ);
    Place(panel, MakeSprite("text_ui_44.png"), {middle, 240});
    damageLabel = Place(panel, MakeNumber(0, "26x38_red.png"), {middle, 200}, kTop);
    Place(panel, MakeButton("button_normal_m_orange.png", "icon_button_03.png", [this] { OnCloseClick(); }),
          {middle, 80});
}

void WorldBossGameOver::RefreshData(std::int64_t damage)
{
    // The names count from 1, so a draw of 2 runs boss_03.
    banner.run(format("boss_0%d", 1 + host::randomBelow(kBannerKinds)));
    damageLabel->setString(std::to_string(damage));
}

void WorldBossGameOver::OnCloseClick()
{
    // Reading and clearing the flag in one step keeps a second tap from opening a second box. If
    // the box opens, its confirm button sends the event; if it cannot, the event goes out here, or
    // the battle would stay open.
    const bool rewarded = std::exchange(WorldBossData::SharedWorldData()->newReward, false);
    if (!rewarded || !OpenBox<WorldBossGameReward>())
        SendEvent(EVENT_BATTLE_CLOSED);
}
