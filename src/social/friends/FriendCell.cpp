/*
 * Draws a friend's row and handles its buttons. ReloadData rebuilds the row for an index, whether
 * it is new or reused, and adds the team and the buttons when it is expanded. A press looks the
 * friend up again by the row's index. A challenge goes on to the page as an event, while a
 * deletion first asks the player and is sent from OnFirstButtonClick.
 */
#include "social/friends/FriendCell.h"

#include "core/Utility.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "social/SocialProtocol.h"
#include "social/friends/FriendList.h"
#include "ui/text/TextNode.h"

namespace
{
constexpr int kTipConfirmDeletion = 16320001;
constexpr int kFirstChallengeLevel = 5;

const char* AbsenceText(int seconds)
{
    // Zero means online, and negative values were already raised to zero by ReadFriend. Above that
    // the limits belong to the next step: 29 days is still "几天前", 30 days is "几个月前" and 90 days is
    // "很久以前".
    if (seconds == 0)
        return "在线";
    if (seconds < kSecondsPerDay)
        return "最近";
    if (seconds < 30 * kSecondsPerDay)
        return "几天前";
    return seconds < 90 * kSecondsPerDay ? "几个月前" : "很久以前";
}

// Null when nothing stands in the way.
const char* WhyNotChallenge(const COtherPlayerData& opponent)
{
    // The order matters when several reasons hold, since the player is told just the first: level,
    // the opponent's team, the own team, then the chances left today.
    if (BaseData().GetUserLevel() < kFirstChallengeLevel)
        return "5级才能开启！";
    if (opponent.team.size() != kTeamSlots)
        return "对方pvp队伍配置不完整，无法应战！";
    if (PetList().GetPVEPetData().size() != kTeamSlots)
        return "请先将pve队伍配置完整再参加战斗！";
    return BaseData().friendPkChance <= 0 ? "今日好友切磋次数不足!" : nullptr;
}
} // namespace

CFriendCell* CFriendCell::Create(int index)
{
    auto* row = make<CFriendCell>();
    row->ReloadData(index);
    return row;
}

void CFriendCell::ReloadData(int index)
{
    const auto player = FriendList().FriendAt(index);
    // Reset comes before the null check, so a reused row is also reset when its index no longer
    // has a friend.
    Reset(index, {576, getIsExtend() ? kExpandedHeight : kHeight}, player);
    if (!player)
        return;
    // Read after Reset, which has just been given the height: 96 folded or 315 expanded.
    const float top = height();
    background = Place(this, MakePanel("case_leader_01.png", {572, top}, {30, 60, 4, 5}), {288, 0}, kBottom);
    background->setColor(getIsExtend() ? Color{134, 197, 237} : Color{89, 151, 215});
    AddHeading(background, *player, 28, std::to_string(player->honour.Get()), 27);
    Place(background, MakeText(AbsenceText(player->offlineSeconds), 20), {background->width() - 55, top - 70},
          kBottomRight);
    // Anchored beyond its edge, to clear the words.
    Place(background, MakeSprite("button_close_02.png"), {505, top - 85}, Anchor{-0.3f, 0});
    if (!getIsExtend())
        return;

    AddTeam(background, *player, "PVE", 188, 199, 86);
    Place(background, Tinted(MakePanel("base_01_inside.png", {525, 42}), {48, 60, 75}), {background->width() / 2, 24},
          kBottom);
    AddButton(
        background, "button_normal_m_orange.png", "text_zh_pk.png", 0, {58, 46}, [this] { OnChallengeButtonClick(); },
        1);
    AddButton(
        background, "button_normal_s_red.png", "icon_button_30.png", 8, {531, 36}, [this] { OnDeleteButtonClick(); },
        1);
}

void CFriendCell::OnTap()
{
    if (delegate)
        delegate->onCellChick(this);
}

void CFriendCell::OnChallengeButtonClick()
{
    const auto opponent = FriendList().FriendAt(getIndex());
    if (!opponent)
        return;
    // The event carries the row's index, which CFriendPage turns into a uid straight away.
    if (const char* reason = WhyNotChallenge(*opponent))
        ShowTip(reason);
    else
        SendEvent(EVENT_FRIEND_CHALLENGE_REQUESTED, getIndex());
}

void CFriendCell::OnDeleteButtonClick()
{
    if (const auto player = FriendList().FriendAt(getIndex()))
    {
        // Must be set before the question opens, because OnFirstButtonClick reads it when the
        // player agrees.
        uidToDelete = player->uid;
        ShowTipBox(kTipConfirmDeletion, this);
    }
}

void CFriendCell::OnFirstButtonClick()
{
    // The friend may have left while the question was open.
    if (FriendList().FindFriend(uidToDelete))
        SendRequest(kCmdDeleteFriend, {{"peer_uid", uidToDelete}});
}
