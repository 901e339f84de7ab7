/*
 * Draws the header bar and keeps it in step with the player's data. The Add methods create the
 * labels once; the Show methods then fill them from the base data and the pet list, either all
 * together through LoadData or singly when OnEvent receives a matching event. Events reach the bar
 * only between onEnter and onExit. A stamina countdown runs on its own timer, compares the
 * recovery time with the device clock and asks for new stamina data when that time has come.
 * Touches are matched against a fixed table of areas, each with the function that opens its box.
 */
#include "shell/home/UserInfo.h"

#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"
#include "platform/host/Clock.h"
#include "ui/animation/NumAction.h"
#include "ui/animation/PetEffect.h"
#include "ui/boxes/MessageBox.h"

namespace
{
constexpr Size kBarSize{640, 84};
constexpr const char* kCountdownTimer = "stamina";

struct TouchArea
{
    Rect place;
    void (*open)();
};

void ShowAccountPage()
{
    OpenBox(BOX_ACCOUNT);
}

void ShowAddCoinPage()
{
    OpenAddCoinBox();
}

void showAddSweetPage()
{
    OpenBox(BOX_ADD_SWEET);
}

// In the bar's own coordinates, over its full height. The gaps belong to no area: a touch at x =
// 277 or x = 450 finds nothing, so onTouchBegan doesn't claim it. Moving the gold or stamina box
// means moving its area here too.
constexpr TouchArea kTouchAreas[] = {
    {{0, 0, 274, kBarSize.height}, ShowAccountPage},
    {{280, 0, 100, kBarSize.height}, ShowAddCoinPage},
    {{550, 0, 90, kBarSize.height}, showAddSweetPage},
};

const TouchArea* AreaAt(Vec2 point)
{
    for (const TouchArea& area : kTouchAreas)
        if (area.place.contains(point))
            return &area;
    return nullptr;
}

struct PortraitFit
{
    int petSize;
    Vec2 position;
    float scale;
};

// Scale and place that fit each pet size into the round frame at the left; larger pets are shrunk
// more.
constexpr PortraitFit kPortraitFits[] = {
    {kPetSizeSmall, {15, 20}, 0.6f}, {kPetSizeMiddle, {25, 15}, 0.4f}, {kPetSizeLarge, {10, 20}, 0.3f}};

// The big boss when one is chosen, else the first pet of the team. Null when there is none.
const CPetData* LeaderPet()
{
    if (PetList().bigBossUid >= 1)
        return PetList().GetPetDataByUid(PetList().bigBossUid);
    const PetTeam& team = PetList().GetPVEPetDataByIndex(BaseData().GetCurPVETeam());
    return team.empty() ? nullptr : team.begin()->second;
}

// Zero or less once the point is due. Working from a fixed moment instead of a counter means that
// late or skipped ticks don't make the countdown drift.
long SecondsToNextStamina()
{
    return BaseData().sweetRecoverTime - host::nowSeconds();
}
} // namespace

CUserInfo* CUserInfo::Create()
{
    auto* bar = make<CUserInfo>();
    bar->init();
    return bar;
}

void CUserInfo::init()
{
    setContentSize(kBarSize);
    PlaceCentred(this, MakePanel("base_01.png", kBarSize));
    AddCurrencies();
    AddIdentity();
    AddStamina();
    AddPower();
    // Needs all the labels and the stamina bar, so it comes after the four Add methods.
    LoadData();
    // LoadData may just have started the countdown through ShowStamina. It is dropped here and
    // begun again only if the recovery time lies ahead; otherwise the first tick would at once
    // request stamina data.
    StopCountdown();
    if (SecondsToNextStamina() > 0)
        StartCountdown(1);
    enableTouch(Swallow::No);
}

void CUserInfo::AddCurrencies()
{
    Node* gold = PlacePanel(this, "case_currency_01.png", {285, 44, 180, 28});
    Place(gold, MakeSprite("icon_object_01.png"), {180, 14}, kRight);
    goldLabel = Place(gold, MakeNumber("", "14x22.png"), {150, 14}, kRight);
    Place(gold, MakeSprite("button_plus_01.png"), {-14, -16}, kBottomLeft, 2);

    Node* diamonds = PlacePanel(this, "case_currency_01.png", {470, 44, 160, 28});
    Place(diamonds, MakeSprite("icon_object_02.png"), {160, 14}, kRight);
    diamondLabel = Place(diamonds, MakeNumber("", "14x22.png"), {130, 14}, kRight);
}

void CUserInfo::AddIdentity()
{
    Place(this, MakeSprite("case_time_01.png"), {49, height() / 2});
    Node* badge = Place(this, MakeSprite("icon_vip_bg.png"), {55, 10}, kBottomLeft, 2);
    vipLabel = Place(badge, MakeNumber("", "11x15.png"), {15, 15});
    nickname = Place(this, MakeText("", 24, kBlack), {95, 10}, kBottomLeft);

    Node* plate = Place(this, Tinted(MakeSprite("button_team_01.png"), {68, 70, 194}), {67, 30}, kBottomLeft);
    Place(plate, MakeSprite("text_eng_rank.png"), {20, plate->height() / 2}, kLeft, 2);
    levelLabel = Place(plate, MakeNumber("", "14x22.png"), {79, plate->height() / 2}, kLeft);
}

void CUserInfo::AddStamina()
{
    Node* box = Place(this, MakePanel("case_currency_01.png", {180, 28}), {width() - 40, 14}, kBottomRight);
    Place(box, MakeSprite("button_plus_01.png"), {box->width() - 15, -16}, kBottomLeft, 2);
    staminaBar = Place(box, make<Progress>("case_currency_02.png"), {1, 1}, kBottomLeft);
    countdownLabel = Place(box, MakeNumber("", "9x14_white.png"), {34, 5}, kBottomLeft);
    staminaLabel = Place(box, MakeNumber("", "9x14.png"), {149, 5}, kBottomRight);
    Place(box, MakeSprite("icon_object_04.png"), {155, 1}, kBottomLeft);
}

void CUserInfo::AddPower()
{
    Node* box = PlacePanel(this, "case_currency_01.png", {285, 14, 130, 25});
    Place(box, MakeSprite("icon_object_24.png"), {0, box->height() / 2}, kLeft);
    powerLabel = Place(box, MakeNumber("", "14x22.png"), {box->width() - 10, box->height() / 2}, kRight);
}

void CUserInfo::LoadData()
{
    goldLabel->setString(std::to_string(BaseData().GetCoins()));
    diamondLabel->setString(std::to_string(BaseData().GetDiamond()));
    ShowLeader();
    ShowVipLevel();
    nickname->setString(BaseData().GetUserName());
    levelLabel->setString(std::to_string(BaseData().GetUserLevel()));
    ShowStamina();
    ShowPower();
}

// Replaces the portrait as a whole. The old one goes first, so a player without a leader, or with
// a pet that has no config, ends up with an empty frame and not with the former pet.
void CUserInfo::ShowLeader()
{
    Discard(leader);
    const CPetData* pet = LeaderPet();
    if (!pet || !pet->config)
        return;
    leader = Place(this, CPetWithAnima::Create(pet->petUid, true), {});
    leader->RunIdleAction();
    // A size that isn't in the table leaves the pet unscaled at the bar's origin.
    for (const PortraitFit& fit : kPortraitFits)
        if (fit.petSize == pet->config->petSize)
            Scaled(leader.get(), fit.scale)->setPosition(fit.position);
}

void CUserInfo::ShowVipLevel()
{
    vipLabel->setString(std::to_string(BaseData().vipLevel.Get()));
}

void CUserInfo::ShowPower()
{
    powerLabel->setString(std::to_string(PetList().GetMaxCommand()));
}

void CUserInfo::ShowStamina()
{
    const int stamina = BaseData().sweet;
    const int most = GlobalInt("iGlobalSweetMax");
    staminaLabel->setString(format("%d/%d", stamina, most));
    // The float factor keeps the fraction, and a maximum of 0 shows an empty bar instead of
    // dividing by zero. 45 of 60 gives 75.
    staminaBar->setPercentage(most == 0 ? 0 : 100.f * stamina / most);
    // An interval of one time scale is one real second, also while a battle runs faster.
    if (stamina < most)
        StartCountdown(getTimeScale());
    else
        StopCountdown();
}

// The label stays blank until the first tick, one interval from now.
void CUserInfo::StartCountdown(float interval)
{
    schedule(kCountdownTimer, interval, [this](float) { SweetCDTimeCount(); });
}

// Clears the label too, or the last time shown would stay on the bar.
void CUserInfo::StopCountdown()
{
    unschedule(kCountdownTimer);
    countdownLabel->setString("");
}

// Stops before asking, so one expiry sends one request and not one per tick. The countdown returns
// when ShowStamina next runs with stamina below the maximum.
void CUserInfo::SweetCDTimeCount()
{
    if (const long left = SecondsToNextStamina(); left > 0)
        return countdownLabel->setString(CUtility::TimeToStringFormate(static_cast<int>(left)));
    StopCountdown();
    BaseData().RequestSweetData();
}

// The number removes itself after two seconds and no member holds it, so gains in quick succession
// each show their own.
void CUserInfo::ShowGoldGain(int amount)
{
    Place(this, CNumAction::Create(amount, "number_count.ccbi", true), {380, 0}, kCentre)
        ->runAction(sequence({delay(2), removeSelf()}));
}

void CUserInfo::ShowGoldBought()
{
    audio::playEffect("coin_1.mp3");
    const int rate = TruncateToInt(static_cast<float>(BaseData().buyGoldRate));
    // Screens taller than 960 push the effect up by half of the surplus: a layer 1136 high adds
    // 176 / 2 = 88.
    const float extraHeight = std::max(0.f, CUtility::GetLayerSize().height - 960);
    // A second purchase during the animation replaces the effect instead of stacking another on
    // top.
    Discard(purchaseEffect);
    // Only whole rates from 2 to 5 have an animation of their own; 2.7 is cut to 2 and plays
    // "idle_2", while 1 or 6 plays "idle_1". The bar's own y is subtracted because the effect is
    // its child but has to appear at a height of the page.
    purchaseEffect =
        Place(this, CPetEffect::Create("plus_coin.ccbi", format("idle_%d", rate >= 2 && rate <= 5 ? rate : 1)),
              {300, 880 - getPosition().y + height() / 2 + 40 + extraHeight / 2}, kTopRight);
    // Shows the difference from the amount noted before the purchase, so that note must be taken
    // before the coins change. Subtracting as long long avoids an int overflow on the way.
    ShowGoldGain(static_cast<int>(static_cast<long long>(BaseData().GetCoins()) - BaseData().goldsBeforePurchase));
}

void CUserInfo::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_USER_VALUES_CHANGED, EVENT_VIP_INFO_ARRIVED, EVENT_TEAMS_CHANGED, EVENT_BIG_BOSS_CHANGED,
                       EVENT_PET_LIST_CHANGED, EVENT_DRAW_SUCCEEDED, EVENT_PET_COMPOSED, EVENT_PET_EQUIP_FITTED,
                       EVENT_PET_EVOLVED, EVENT_PET_LEVEL_UP, EVENT_PET_EQUIP_LEVEL_UP, EVENT_FACTORY_COINS_COLLECTED,
                       EVENT_GOLD_BOUGHT},
                      this, &CUserInfo::OnEvent);
}

void CUserInfo::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

// Events without a case of their own, such as a pet's level-up or new equipment, change only the
// team power. An event newly added in onEnter gets that treatment too until it has a case here.
void CUserInfo::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_USER_VALUES_CHANGED:
        return LoadData();
    case EVENT_VIP_INFO_ARRIVED:
        return ShowVipLevel();
    case EVENT_FACTORY_COINS_COLLECTED:
        return ShowGoldGain(arg->word1);
    case EVENT_GOLD_BOUGHT:
        return ShowGoldBought();
    // New pets raise the best team that the pets can make, and the first one drawn takes the team's first place.
    case EVENT_PET_LIST_CHANGED:
    case EVENT_DRAW_SUCCEEDED:
    case EVENT_TEAMS_CHANGED:
    case EVENT_BIG_BOSS_CHANGED:
        ShowLeader();
        return ShowPower();
    default:
        return ShowPower();
    }
}

// Claims only touches that start in one of the areas.
bool CUserInfo::onTouchBegan(const Touch& touch)
{
    return AreaAt(toLocal(touch.location)) != nullptr;
}

// The area under the lifted finger decides which box opens, not the one where the touch began.
// Lifted outside all areas, it opens nothing.
void CUserInfo::onTouchEnded(const Touch& touch)
{
    audio::playEffect("popup_02.mp3");
    if (const TouchArea* area = AreaAt(toLocal(touch.location)))
        area->open();
}
