/*
 * Fills a reusable list box with team rooms or sort keys and reports the row that was picked.
 * OpenSelectBox refreshes the box with a kind, and the table then asks for the row count and the
 * cells, both of which depend on that kind. A cell draws itself anew for its index and notes
 * whether it may be picked. A touch on an enabled cell goes to the delegate as a row number, and
 * the box closes.
 */
#include "ui/boxes/SelectBox.h"

#include "core/Utility.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "core/player/TableRules.h"
#include "ui/lists/Tables.h"

namespace
{
constexpr Size kPlateSize{295, 63};
constexpr float kMiddle = kPlateSize.height / 2;
// By kind, from 1.
constexpr const char* kTitles[] = {"切换房间", "切换房间",        "切换队伍",       "队员排序",
                                   "好友排序", "切换当前PVE队伍", "切换当前PVP队伍"};
// The pet keys are listed twice, once for each direction, with an empty row between.
constexpr const char* kPetSortKeys[] = {"按星级", "按体型", "按进化次数", "按等级", "按战力"};
// The index of the empty row: with 5 keys, rows 0 to 4 are the first direction, row 5 is empty and
// rows 6 to 10 are the second.
constexpr int kPetSortGap = std::size(kPetSortKeys);
constexpr const char* kFriendSortKeys[] = {"按Rank", "按上线时间", "按pvp点", "按名字"};

// What differs between the two sorts of team. The room uid names the room whose config tells how
// many teams are open; badgeText takes the team's number and lockText the room level that unlocks
// it.
struct TeamKind
{
    int subRoomType;
    unsigned roomUid;
    Color badgeColor;
    const char* badgeText;
    const char* lockText;
};

constexpr TeamKind kPveTeams{kSubRoomPveTeam, kRoomPets, {80, 113, 238}, "PVE %d", "[队伍]房间等级%d"};
constexpr TeamKind kPvpTeams{kSubRoomPvpTeam, kRoomPvp, {227, 0, 10}, "PVP %d", "[竞技]房间等级%d"};

int SubRoomCount(int type)
{
    return CountSubRooms(*CConfigDataMgr::SharedPetDataConfigMgr(), type);
}

int OpenTeamCount(const TeamKind& teams)
{
    const CRoomConfig* room = CPlayerData::SharedPlayerData()->links.getRoomConfig(teams.roomUid);
    // Without a room config no team is open, and each row shows as locked.
    return room ? CUtility::ToInt(room->roomInfluenceValues) : 0;
}

void AddSortKey(Node* plate, const char* key, const char* icon = nullptr)
{
    Place(plate, MakeText(key, 24), {32, kMiddle}, kLeft);
    if (icon)
        Place(plate, MakeSprite(icon), {245, kMiddle});
}
} // namespace

CSelectBoxCell* CSelectBoxCell::Create(int index, eSelectBoxType kind)
{
    auto* cell = make<CSelectBoxCell>();
    cell->setContentSize(kPlateSize);
    cell->ReloadData(index, kind);
    return cell;
}

// Serves new and reused cells alike, so it first undoes whatever the previous row left behind.
void CSelectBoxCell::ReloadData(int index, eSelectBoxType kind)
{
    removeAllChildren();
    // The box may have closed on it while it was still enlarged.
    setScale(1);
    enabled = true;
    if (kind < SELECT_ANY_TEAM || kind > SELECT_PVP_TEAM)
        return;

    Node* plate = PlacePanel(this, "base_01_inside.png", {{}, kPlateSize}, {90, 105, 123});
    if (kind == SELECT_FRIEND_SORT)
        AddSortKey(plate, kFriendSortKeys[index]);
    else if (kind != SELECT_PET_SORT)
        FillTeamRow(plate, index, kind);
    else if (index < kPetSortGap)
        AddSortKey(plate, kPetSortKeys[index], "icon_menu_13.png");
    else if (index > kPetSortGap)
        AddSortKey(plate, kPetSortKeys[index - kPetSortGap - 1], "icon_menu_12.png");
}

void CSelectBoxCell::FillTeamRow(Node* plate, int index, eSelectBoxType kind)
{
    // Zero for the PvP list sends each of its rows to the PvP branch below.
    const int pveRows = kind == SELECT_PVP_TEAM ? 0 : SubRoomCount(kSubRoomPveTeam);
    const TeamKind& teams = index < pveRows ? kPveTeams : kPvpTeams;
    // Team numbers start at 1 in both sorts. In the mixed list with 4 PvE teams, row 3 is PvE 4
    // and row 5 is PvP 1 + 5 - 4 = 2.
    const int number = 1 + (index < pveRows ? index : index - pveRows);
    const auto* room = FindConfigIf<CSubRoom>(
        [&](const CSubRoom& row) { return row.subRoomType == teams.subRoomType && row.subRoomSeqNo == number; });
    // A team without a config row leaves its plate bare.
    if (!room)
        return;

    Sprite* badge = Place(plate, Tinted(MakeSprite("button_team_01.png"), teams.badgeColor), {5, kMiddle}, kLeft);
    PlaceCentred(badge, TextNode::create(format(teams.badgeText, number), 24, kWhite, kBlack, "impact.ttf"));
    // The mark for the current team appears in the list of its own sort only, not in the mixed
    // one.
    if ((kind == SELECT_PVE_TEAM && number == BaseData().GetCurPVETeam()) ||
        (kind == SELECT_PVP_TEAM && number == BaseData().GetCurPVPTeam()))
        playLayout(plate, "choose_01.ccbi", "idle", {263, 31});

    // Teams open in order of their number: a count of 3 leaves team 4 locked, with its unlock
    // level in place of its name.
    enabled = number <= OpenTeamCount(teams);
    if (enabled)
    {
        Place(plate, MakeText(room->subRoomName, 24), {232, kMiddle});
        return;
    }
    plate->setColor({134, 83, 84});
    badge->setColor({138, 138, 138});
    Place(plate, MakeLabel(format(teams.lockText, room->subRoomUnlockLevel), 15, kBlack), {167, 8}, kBottomLeft);
    Place(plate, MakeSprite("icon_lock_03.png"), {307, 11}, kBottomRight);
}

bool CSelectBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({380, 542});
    Node* bar = AddTitleStrip({355, 43}, {190, 482});
    AddCloseButton({300, bar->height() / 2}, kLeft, bar);
    title = Place(bar, MakeText("", 30), {10, bar->height() / 2}, kLeft);

    // The conversion is made here because the base is private, and make could not convert the box
    // itself.
    TableViewDataSource* source = this;
    table = Place(
        this, make<TableView>(source, Size{295, 430}, ScrollView::Direction::Vertical, TableView::FillOrder::TopDown),
        {44, 25});
    table->setDelegate(this);
    return true;
}

void CSelectBox::RefreshContent(eSelectBoxType value)
{
    // Set before the reload, as the table's questions about rows are answered from it.
    kind = value;
    table->reloadData();
    // The check keeps kind - 1 inside the titles; for another kind the old title stays.
    if (kind >= SELECT_SUB_ROOM_0 && kind <= SELECT_PVP_TEAM)
        title->setString(kTitles[kind - 1]);
}

int CSelectBox::numberOfCellsInTableView(TableView*)
{
    switch (kind)
    {
    case SELECT_SUB_ROOM_0:
        return SubRoomCount(0);
    case SELECT_SUB_ROOM_1:
        return SubRoomCount(1);
    case SELECT_ANY_TEAM:
        return SubRoomCount(kSubRoomPveTeam) + SubRoomCount(kSubRoomPvpTeam);
    case SELECT_PET_SORT:
        // Both directions and the empty row: 2 * 5 + 1 = 11.
        return 2 * kPetSortGap + 1;
    case SELECT_FRIEND_SORT:
        return std::size(kFriendSortKeys);
    case SELECT_PVE_TEAM:
        return SubRoomCount(kSubRoomPveTeam);
    case SELECT_PVP_TEAM:
        return SubRoomCount(kSubRoomPvpTeam);
    // SELECT_NOTHING ends here, so the table has no rows before the first refresh.
    default:
        return 0;
    }
}

TableViewCell* CSelectBox::tableCellAtIndex(TableView*, int index)
{
    return ReuseOrCreateCell<CSelectBoxCell>(table, index, kind);
}

void CSelectBox::tableCellTouched(TableView*, TableViewCell* cell)
{
    // A touch on a locked team does nothing, and the box stays open.
    if (!static_cast<CSelectBoxCell*>(cell)->enabled)
        return;
    // The delegate hears the row while this box still counts as shown, so a select box it opens in
    // reply is another instance, which the Close below does not touch.
    if (delegate)
        delegate->SelectBoxCellOnChick(cell->getIndex());
    Close();
}

void OpenSelectBox(eSelectBoxType kind, CSelectBoxDelegate* delegate)
{
    // Set at each opening, since the reused box still has the delegate of the last one. With null
    // a pick only closes the box.
    if (CSelectBox* box = OpenBox<CSelectBox>(kind))
        box->delegate = delegate;
}
