/*
 * Announces completed missions one at a time on a single banner. ReloadAnima fills the queue, and
 * RunAnimation shows the next mission it can find, then schedules itself until the queue is spent
 * and the layer hides. Showing and hiding both go through Reset, which empties the queue.
 */
#include "economy/missions/MissionFinishAnima.h"

#include "core/Utility.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "economy/EconomyProtocol.h"

namespace
{
constexpr float kSlideSeconds = 0.5f;
constexpr float kStaySeconds = 2;
} // namespace

CMissionFinishAnima::CMissionFinishAnima()
{
    Layer::setContentSize(CUtility::GetLayerSize());
    banner = Place(this, MakePanel("base_02.png", {520, 128}), {320, 970}, kBottom);
    Node* bar = PlacePanel(banner, "base_01_inside.png", {20, 20, 480, 44}, {48, 100, 153});
    nameLabel = PlaceCentred(bar, MakeLabel("", 20));
    notice = playLayout(banner, "notice.ccbi", "", {260, 130});
    OnHide();
}

CMissionFinishAnima* CMissionFinishAnima::ShareCcbiAnimationLayer()
{
    // The constructor is private; the lambda may call it because it is written inside a member.
    static KeptUntilReset<CMissionFinishAnima> shared([] { return new CMissionFinishAnima; });
    return shared.Get();
}

void CMissionFinishAnima::Reset(bool shown)
{
    stopAllActions();
    setVisible(shown);
    InitTimelines();
}

void CMissionFinishAnima::InitTimelines()
{
    queue.clear();
    position = 0;
}

void CMissionFinishAnima::ReloadAnima(const std::vector<int>& missionIds)
{
    if (missionIds.empty())
        return;
    // Must come before the queue is filled, since OnShow clears it.
    OnShow();
    queue = missionIds;
    RunAnimation();
}

void CMissionFinishAnima::RunAnimation()
{
    const CMissionConfig* mission = nullptr;
    // Ids without a config row are skipped. The position moves past each id as it is read, so the
    // next call carries on from there.
    while (!mission && position < queue.size())
        mission = FindConfig<CMissionConfig>(queue[position++]);
    if (!mission)
        return OnHide();

    nameLabel->setString(mission->missionName);
    notice.run(mission->missionType == MISSION_ACHIEVEMENT ? "finish_achieve" : "finish_mission");
    const Vec2 aboveScreen{320, height() + 10};
    banner->stopAllActions();
    banner->setPosition(aboveScreen);
    banner->runAction(sequence(
        {moveTo(kSlideSeconds, {320, height() - 190}), delay(kStaySeconds), moveTo(kSlideSeconds, aboveScreen)}));
    // 2 + 2 * 0.5 = 3 seconds, the length of the banner's whole sequence; the two must change
    // together.
    RunAfter(this, kStaySeconds + 2 * kSlideSeconds, [this] { RunAnimation(); });
}
