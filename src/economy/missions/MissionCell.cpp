/*
 * Builds and fills the table rows for daily missions and achievements. A subclass's init places
 * the widgets once and ends in CMissionRow::ReloadData, which can then run again whenever the row
 * is to show another index. ReloadData sets the texts, picks between claim button, jump button and
 * lock, and leaves icons and rewards to the subclass's Decorate. A claim only sends a request; the
 * mission list changes when the reply arrives there.
 */
#include "economy/missions/MissionCell.h"

#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/MaterialList.h"
#include "economy/base/RoomList.h"
#include "economy/missions/PopOverPage.h"
#include "ui/ShellLinks.h"

namespace
{
constexpr const char* kDigits = "14x22.png";
constexpr int kNeverLockedMissionUid = 200207001;

bool IsClaimable(const CMissionData& mission)
{
    return mission.IsFinished() && !mission.isReceived;
}

// Visibility and enabling change together, so a hidden button is also a disabled one.
void Offer(Button& button, bool offered)
{
    button.setVisible(offered);
    button.setEnabled(offered);
}
} // namespace

// ReloadData uses both buttons and the lock without a null check, so a subclass must call
// MakeClaim, MakeJump and MakeLock before the first reload.
Button* CMissionRow::MakeClaim(std::string_view picture)
{
    claimButton = MakeClaimButton(picture, [this] { OnButtonClick(); });
    return claimButton;
}

Button* CMissionRow::MakeJump()
{
    jumpButton = MakeJumpButton([this] { OnJumpBtnClick(); });
    jumpButton->setContentSize({100, 100});
    return jumpButton;
}

Sprite* CMissionRow::MakeLock()
{
    lock = MakeSprite("icon_lock_03.png");
    return lock;
}

void CMissionRow::ReloadData(unsigned index)
{
    Discard(pictures);
    const CMissionData* mission = MissionList().GetMissionDataByIdx(static_cast<int>(index), type);
    // The texts, buttons and lock sit on the background, so hiding it blanks the row without
    // clearing them one by one.
    background->setVisible(mission != nullptr);
    if (!mission)
        return;

    missionId = mission->missionId;
    nameLabel->setString(mission->config->missionName);
    descriptionLabel->setString(mission->config->missionDesc);
    progressLabel->setString(format("%d/%d", mission->finCnt, mission->needCnt));
    progressLabel->setColor(mission->IsFinished() ? kWhite : kRed);

    const int page = mission->config->pageJump;
    // The room list says whether the page is locked, and the subclass can still veto showing it. A
    // veto also lets the jump button through below.
    const bool locked = RoomList().JumpNeedShowLock(page) && MayShowLock(*mission);
    Offer(*claimButton, IsClaimable(*mission));
    // Claim needs a finished mission and jump an unfinished one, so the two are never offered
    // together. An unfinished mission with a page gets the jump button, or the lock if the page is
    // locked; with page 0 it gets no jump button.
    Offer(*jumpButton, !mission->isReceived && !mission->IsFinished() && page != 0 && !locked);
    lock->setVisible(locked);

    // Each reload starts a new node for Decorate to fill, so a reused row carries no icons over
    // from its last mission.
    pictures = Place(background, make<Node>(), {});
    Decorate(*mission);
}

bool CMissionRow::AddReward(int itemUid, int count, Vec2 iconPosition, Vec2 countPosition)
{
    const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid);
    if (!item)
        return false;
    Place(pictures, MakeSprite(item->icon), iconPosition, kBottomLeft);
    Place(pictures, MakeNumber(format(">%d", count), kDigits), countPosition, kBottomLeft);
    return true;
}

void CMissionRow::OnButtonClick() const
{
    // Sends the id stored at the last reload, so the claim is for the mission the row shows even
    // if the list has been sorted since. Both commands take the id under the same key.
    SendRequest(type == MISSION_DAILY ? kCmdClaimDailyMission : kCmdClaimAchievement, {{"achieve_id", missionId}});
}

void CMissionRow::OnJumpBtnClick()
{
    // Looks up what the list now holds at this index, and does nothing if there is no such entry.
    if (const CMissionData* mission = MissionList().GetMissionDataByIdx(getIndex(), type))
        Jump(mission->config->pageJump);
}

CMissionCell* CMissionCell::Create(unsigned index)
{
    auto* cell = make<CMissionCell>();
    cell->init(index);
    return cell;
}

void CMissionCell::init(unsigned index)
{
    setContentSize(kSize);
    background = PlacePanel(this, "base_02_inside.png", {37.5, 68, 477, 64}, {64, 98, 157});
    nameLabel = Place(background, MakeLabel("", 22), {103, 36}, kBottomLeft);
    descriptionLabel = Place(background, MakeLabel("", 20, kBlack), {103, 10}, kBottomLeft);
    progressLabel = Place(background, MakeNumber("", kDigits), {472, 31}, kBottomRight);
    // The panel starts 68 above the cell's bottom, so a negative y puts a widget under the panel
    // yet still in the cell: the badge's -60 comes to 8.
    Place(background, MakeClaim("button_normal_m_green.png"), {370, -70}, kBottomLeft);
    Place(background, MakeJump(), {480, -75}, kBottomLeft);
    receivedBadge = Place(background, MakeSprite("button_choose_02.png"), {400, -60}, kBottomLeft);
    Place(background, MakeLock(), {415, -70}, kBottomLeft);
    ReloadData(index);
}

// An unknown item leaves a gap.
void CMissionCell::Decorate(const CMissionData& mission)
{
    receivedBadge->setVisible(mission.isReceived && mission.IsFinished());
    Place(pictures, MakeSprite(mission.config->missionIcon), {5, 0}, kBottomLeft);
    float x = 55;
    for (const auto& [uid, count] : mission.config->itemUidForDisplay)
    {
        // The result is ignored and x moves on regardless. The first reward has its icon at 15 and
        // its count at 55, the second at 146 and 186.
        AddReward(uid, count, {x - 40, -62}, {x, -65});
        x += 131;
    }
}

bool CMissionCell::MayShowLock(const CMissionData& mission) const
{
    return mission.missionId != kNeverLockedMissionUid;
}

void CMissionCell::Jump(int pageId)
{
    JumpFromPopOver(pageId, kMissionPageTag);
}

CAchievementCell* CAchievementCell::Create(unsigned index)
{
    auto* cell = make<CAchievementCell>();
    cell->init(index);
    return cell;
}

void CAchievementCell::init(unsigned index)
{
    setContentSize({590, 157});
    background = PlacePanel(this, "base_02_inside.png", {25, 0, 590, 157}, {120, 136, 140});
    Node* bar = PlacePanel(background, "base_01_inside.png", {12, 112, 566, 36}, {227, 79, 45});
    nameLabel = Place(bar, MakeLabel("", 22), {112, bar->height() / 2}, kLeft);
    progressLabel = Place(bar, MakeNumber("", kDigits), {553, bar->height() / 2}, kRight);
    descriptionLabel = Place(background, MakeLabel("", 22, kBlack), {112, 82}, kBottomLeft);
    Place(background, MakeClaim("button_normal_m_orange.png"), {520, 60});
    Place(background, MakeJump(), {550, 20}, kBottomLeft);
    Place(background, MakeLock(), {485, 25}, kBottomLeft);
    ReloadData(index);
}

// An unknown item ends the rewards.
void CAchievementCell::Decorate(const CMissionData& mission)
{
    Place(pictures, MakeSprite(mission.config->missionIcon), {11, 12}, kBottomLeft);
    float x = 140;
    for (const auto& [uid, count] : mission.config->itemUidForDisplay)
    {
        // Rewards stand 125 apart, with icons at 106, 231 and so on. Stopping here also drops the
        // known items that follow an unknown one.
        if (!AddReward(uid, count, {x - 34, 14}, {x, 11}))
            break;
        x += 125;
    }
}

bool CAchievementCell::MayShowLock(const CMissionData& mission) const
{
    // A finished achievement still to be claimed shows its claim button without a lock, even when
    // its page is locked.
    return !IsClaimable(mission);
}

void CAchievementCell::Jump(int pageId)
{
    JumpToPage(pageId);
}
