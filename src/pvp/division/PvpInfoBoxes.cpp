/*
 * Builds the tabbed prize and rule boxes. A refresh or a click ends in
 * CPvpTabbedBox::OnButtonClick, which marks the chosen button and calls the ShowTab of the
 * concrete box. In the prize box the tab number is also the reward type, so it selects the rule
 * text, the colour and the table rows alike; the ranking tab adds a countdown that runs on a
 * timer.
 */
#include "pvp/division/PvpInfoBoxes.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "platform/host/Clock.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpWidgets.h"
#include "ui/lists/Tables.h"

namespace
{
struct RewardTab
{
    const char* caption;
    float x;
    Color colour;
    const char* rule;
};

// The position sets the tab number and the reward type: entry 0 is type 1. A changed order has to
// agree with the types in the reward table and with kRankingTab.
constexpr RewardTab kRewardTabs[] = {
    {"text_zh_join.png",
     125,
     {224, 122, 0},
     "*每场战斗都能获得奖励\n"
     "*经验丹为几率获得，阶级越高几率越高\n"
     "*战败仍会获得一部分奖励"},
    {"text_zh_section.png",
     250,
     {0, 45, 224},
     "*晋级段位成功后,可以获得段位奖\n"
     "*每阶级的A,B,C可分别获得一次，黑洞级除外"},
    {"text_zh_season.png",
     385,
     {99, 0, 224},
     "*赛季结束时,发放赛季Top奖和赛季段位奖.\n"
     "*只有进入星系级的舰长能获得赛季Top奖.\n"
     "*每位舰长还会获得所在段位的赛季段位奖."},
    {"text_zh_ranking.png",
     500,
     {224, 0, 19},
     "*按全服排名每两天发送一次排行奖.\n"
     "*至少参加一次比赛才能获得排名."},
};
constexpr int kRankingTab = 4;
constexpr const char* kCountdownTimer = "countdown";

const RewardTab* FindRewardTab(int type)
{
    // Types 1 to 4 give entries 0 to 3. Others, such as 0 or 5, give null, which the callers turn
    // into black or an empty text.
    return type >= 1 && type <= std::ssize(kRewardTabs) ? &kRewardTabs[type - 1] : nullptr;
}
} // namespace

Node* CPvpTallBox::AddFrame()
{
    setContentSize({625, 880});
    Node* strip = AddTitleStrip({580, 40}, {width() / 2, 825});
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    return strip;
}

void CPvpTabbedBox::AddTab(const char* caption, float x)
{
    // Tabs are numbered in the order of the calls. The first gets 1, the tab that RefreshContent
    // opens.
    const int tab = static_cast<int>(tabButtons.size()) + 1;
    auto* button = CCRadioButton::Create("button_choose_06.png", "button_choose_05.png");
    tabButtons.emplace_back(Place(this, button, {x, 745}, kBottom, 0, tab));
    Place(button, MakeSprite(caption), button->centre() - Vec2{0, 10});
    button->setOnClick([this, tab] { OnButtonClick(tab); });
}

void CPvpTabbedBox::OnButtonClick(int tab)
{
    // Goes through all buttons, so the one chosen before is cleared as well.
    for (CCRadioButton* button : tabButtons)
        button->setSelected(button->getTag() == tab);
    ShowTab(tab);
}

CPvpPriseBoxCell* CPvpPriseBoxCell::Create(const CPvpRewardConfig* row)
{
    auto* cell = make<CPvpPriseBoxCell>();
    cell->setContentSize(kSize);
    cell->ReloadData(row);
    return cell;
}

Color CPvpPriseBoxCell::GetColorByType(int type)
{
    const RewardTab* tab = FindRewardTab(type);
    return tab ? tab->colour : kBlack;
}

void CPvpPriseBoxCell::ReloadData(const CPvpRewardConfig* row)
{
    // The table reuses cells, so the content of the former row has to go first.
    removeAllChildren();
    Node* bar = Place(this, Tinted(MakePanel("base_01_inside.png", {530, 40}), GetColorByType(row->PVPRewardType)),
                      {width() / 2, height() - 15}, kTop);
    // A picture named "-1" is left out, and the others keep their places.
    for (const auto& [picture, x] : {std::pair(row->BackSprite, 0), {row->DuanAdvance, 70}, {row->DanLv, 150}})
        if (picture != "-1")
            Place(bar, MakeSprite(picture), {x, bar->height() / 2}, kLeft);
    if (!row->PVPRewardDesc.empty())
        Place(bar, MakeLabel(row->PVPRewardDesc, 20), {210, bar->height() / 2}, kLeft);

    float x = 30;
    for (const CPvpReward& reward : row->PVPRewardForDisplay)
    {
        // An item without a row or icon loses only its picture. Its count is still drawn and x
        // still moves on by 100, so the third reward stands at 230 either way.
        if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(reward.itemUid); item && !item->icon.empty())
            Place(this, MakeSprite(item->icon), {x, 44});
        Place(this, MakeNumber(format(">%d", reward.count), "11x15.png"), {x, 12}, kBottomLeft);
        x += 100;
    }
}

bool CPvpPriseBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    PlaceCentred(AddFrame(), MakeSprite("text_zh_prize.png"));
    Node* panel =
        Place(this, Tinted(MakePanel("base_01_inside.png", {555, 700}), {128, 128, 128}), {width() / 2, 745}, kTop);
    for (const RewardTab& tab : kRewardTabs)
        AddTab(tab.caption, tab.x);
    const float middle = panel->width() / 2;
    ruleLabel = Place(panel, MakeLabel("", 20, kBlack), {middle, panel->height() - 10}, kTop);
    countdownLabel = Place(panel, Hidden(MakeLabel("", 20, kBlack)), {middle, panel->height() - 60}, kTop);
    table = Place(panel, MakeTopDownTable(this, {panel->width(), 600}), {});
    return true;
}

const char* CPvpPriseBox::GetDescribeByTag(int type)
{
    const RewardTab* tab = FindRewardTab(type);
    return tab ? tab->rule : "";
}

// Closing the box stops the countdown too, with its clean-up.
void CPvpPriseBox::ShowTab(int tab)
{
    // Set before reloadData, because the table's callbacks read currentTab to choose their rows.
    currentTab = tab;
    ruleLabel->setString(GetDescribeByTag(tab));
    table->reloadData();
    countdownLabel->setVisible(tab == kRankingTab);
    if (tab != kRankingTab)
        return unschedule(kCountdownTimer);
    schedule(kCountdownTimer, 1, [this](float) { TimeDown(); });
    // Fills the label at once instead of a second later. It follows schedule because TimeDown
    // stops the timer when the time is up; in the reverse order an expired countdown would be
    // started again.
    TimeDown();
}

void CPvpPriseBox::TimeDown()
{
    const long left = DivisionPvp().nextRewardTime - host::nowSeconds();
    countdownLabel->setString("距下一发排行奖还有 " + HoursMinutesSeconds(left));
    // The text has been written for the last time by now. Choosing the ranking tab again restarts
    // the timer.
    if (left <= 0)
        unschedule(kCountdownTimer);
}

int CPvpPriseBox::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(CBaseData::GetPvpRewardByType(currentTab).size());
}

TableViewCell* CPvpPriseBox::tableCellAtIndex(TableView* view, int index)
{
    // The count above comes from the same list, so an index stays in range as long as each change
    // of currentTab is followed by reloadData.
    return ReuseOrCreateCell<CPvpPriseBoxCell>(view, CBaseData::GetPvpRewardByType(currentTab).at(index));
}

bool CPvpRuleBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    PlaceCentred(AddFrame(), MakeSprite("text_zh_rules.png"));
    Node* panel =
        Place(this, Tinted(MakePanel("base_01_inside.png", {585, 676}), {96, 121, 152}), {width() / 2, 746}, kTop);
    AddTab("text_zh_levelup.png", 225);
    AddTab("text_zh_blackhole.png", 395);
    // Must be in place before the first refresh, since ShowTab runs "01" or "02" on it.
    rules = playLayout(panel, "account_13.ccbi", "", {0, panel->height()});
    return true;
}
