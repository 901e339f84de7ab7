/*
 * Draws the division panel from the PvP model and starts the search for an opponent. Create sets
 * the size for the tier, then Refresh rebuilds all the children and starts the refill timer. The
 * timer updates the countdown, asks the model for new data when it reaches zero, and stops once
 * the attempts are full. A search click announces itself by event, requests an opponent and locks
 * the button until SetStatus is called.
 */
#include "pvp/division/PvpMainUI.h"

#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"
#include "pvp/division/AddPvpTimes.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpWidgets.h"
#include "pvp/division/TeamLayer.h"

namespace
{
constexpr const char* kRefillTimer = "refill";
// Both sides can be one win short before the last game: if three games decide, that is 2 + 2 + 1 =
// 5.
constexpr int kLongestSeries = 2 * kSeriesDecidingGames - 1;
constexpr int kAttemptsPerRow = 5;

bool IsRefilling()
{
    return DivisionPvp().pvp_count < kFullPvpAttempts;
}

// Zero means either that nothing is refilling or that an attempt is due, so UpdateTime asks
// IsRefilling first. A recovery time already past also gives zero, not a negative number.
long SecondsToNextAttempt()
{
    return IsRefilling() ? std::max(DivisionPvp().recoveryTime - host::nowSeconds(), 0L) : 0;
}
} // namespace

CPvpMainUI* CPvpMainUI::Create(ePvpType type)
{
    auto* panel = make<CPvpMainUI>();
    panel->init(type);
    return panel;
}

void CPvpMainUI::init(ePvpType type)
{
    setHonoursAnchor(true);
    setContentSize(type == PVP_TYPE_TOP_TIER ? Size{540, 375} : Size{270, 540});
    // Copied only here; a later Refresh draws its marks from this same record.
    seriesRecord = DivisionPvp().all_cnt;
    Refresh(type);
}

void CPvpMainUI::Refresh(ePvpType type)
{
    removeAllChildren();
    // The old label went with the children. ShowCountdown relies on null here if the attempts
    // layout fails to load.
    countdownLabel = nullptr;
    pvpType = type;
    const CPvpDataInfo& pvp = DivisionPvp();
    const float middle = width() / 2;

    // Levels count from zero and the badge's sequences from one, so level 0 plays "1".
    playLayout(this, "pvp_level.ccbi", std::to_string(pvp.pvp_level + 1L),
               IsTopTier() ? Vec2{65, 270} : Vec2{165, 435});
    if (Layout points =
            playLayout(this, "pvp_point.ccbi", format("%02d", int{type}), {middle, IsTopTier() ? 320 : 300}))
        AddPoints(points.root());
    if (Layout attempts =
            playLayout(this, "pvp_search.ccbi", pvp.pvp_count < 1 ? "off" : "on", {middle, IsTopTier() ? 230 : 210}))
        AddAttempts(attempts.root());
    radarAnimation = playLayout(this, "pvp_radar.ccbi", IsTopTier() ? "idle_2" : "idle_1", {middle, 85});
    if (radarAnimation)
        AddSearchButton(radarAnimation.root());

    ShowCountdown();
    schedule(kRefillTimer, getTimeScale(), [this](float) { UpdateTime(); });
}

void CPvpMainUI::AddPoints(Node* plate)
{
    const int level = DivisionPvp().pvp_level;
    const int reached = DivisionPvp().OwnHonourInDivision();
    if (pvpType == PVP_TYPE_SERIES)
        return AddSeriesMarks(plate);
    if (IsTopTier())
    {
        Place(plate, MakeNumber(reached, kHonourDigits), {30, -15}, kRight);
        return;
    }
    const CDivisionConfig* row = CBaseData::GetDivisionConfigByLv(level);
    // The goal is converted to honour within the division, like `reached`, so the two can be
    // compared. Without a row it shows as 0.
    const int needed = row ? CPvpDataInfo::HonourInDivision(row->AdvancePoint, level) : 0;
    Place(plate, MakeNumber(format("%d/%d", reached, needed), kHonourDigits), {plate->width() / 2, -15}, kCentre);
}

// Games not yet played get the neutral mark. After a win and a loss the row shows 18, 19 and then
// 23 for the rest.
void CPvpMainUI::AddSeriesMarks(Node* plate)
{
    const std::vector<int> results = CPvpDataInfo::ResultsOfSeries(seriesRecord);
    for (int game = 0; game < kLongestSeries; ++game)
    {
        const char* mark = game >= std::ssize(results) ? "icon_object_23.png"
                           : results[game] == PVP_WON  ? "icon_object_18.png"
                                                       : "icon_object_19.png";
        Place(plate, MakeSprite(mark), {plate->width() / 2 - 50 + 25 * game, -20});
    }
}

void CPvpMainUI::AddAttempts(Node* plate)
{
    const int count = DivisionPvp().pvp_count;
    // The icons stop at the full count, and what exceeds it is written as a number. If ten is
    // full, twelve attempts light all ten and add ";2".
    if (count > kFullPvpAttempts)
        Place(plate, MakeNumber(format(";%d", count - kFullPvpAttempts), "14x22_green.png"), {-65, -13}, kRight);
    // Five icons to a row: number 7 is the third of the second row, at offset -40 + 20 * 2 = 0 and
    // height -20.
    for (int i = 0; i < kFullPvpAttempts; ++i)
        Place(plate, MakeSprite(i < count ? "engine_2.png" : "engine_1.png"),
              {plate->width() / 2 - 40 + 20 * (i % kAttemptsPerRow), i < kAttemptsPerRow ? -5 : -20});
    Button* plus =
        Place(plate, MakeButton("button_plus_01.png", [this] { OnAddTimesClick(); }), {plate->width() + 80, 10});
    plus->setBackground(Button::State::Disabled, "button_plus_02.png");
    countdownLabel = Place(plate, MakeNumber("", "11x15.png"), {plate->width() + 80, -20}, kCentre);
}

void CPvpMainUI::AddSearchButton(Node* radar)
{
    Place(radar, MakeButton("button_normal_l_orange.png", "icon_button_03.png", [this] { OnSearchTeamClick(); }),
          IsTopTier() ? Vec2{175, -40} : Vec2{radar->width() / 2, -30});
}

void CPvpMainUI::SetStatus()
{
    radarAnimation.run(IsTopTier() ? "idle_2" : "idle_1");
    busy = false;
}

// The label has no room for hours.
void CPvpMainUI::ShowCountdown()
{
    // Whole hours are dropped: 3725 seconds leave 125 and show as "02:05".
    const int left = static_cast<int>(SecondsToNextAttempt() % 3600);
    if (countdownLabel)
        countdownLabel->setString(format("%02d:%02d", left / 60, left % 60));
}

void CPvpMainUI::UpdateTime()
{
    ShowCountdown();
    // At zero the request repeats on each tick until the model's count or recovery time moves on.
    if (!IsRefilling())
        unschedule(kRefillTimer);
    else if (SecondsToNextAttempt() == 0)
        DivisionPvp().RequestData();
}

void CPvpMainUI::OnSearchTeamClick()
{
    if (busy)
        return;
    if (PetList().GetPVPPetDataByIndex(kPvpAttackTroop).size() < kTeamSlots)
        return ShowTip("队伍宠物数量不正确！");
    if (DivisionPvp().pvp_count <= 0)
        return ShowTipByUid(kTipsNoPvpAttemptLeft);
    // Sent before the request, so the page can let go of the last opponent's pets before the reply
    // frees them.
    SendEvent(EVENT_PVP_SEARCH_STARTED);
    radarAnimation.run(IsTopTier() ? "search_2" : "search_1");
    DivisionPvp().RequestOpponent();
    busy = true;
}

void CPvpMainUI::OnAddTimesClick()
{
    OpenBox<CAddPvpTimes>();
}
