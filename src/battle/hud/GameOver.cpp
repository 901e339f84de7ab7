/*
 * Builds the whole page once in Init, then reacts only to its two buttons and to the answer to a
 * friend request. Whether the section can be found decides the page's shape: with a section it
 * shows the star verdict, without one the honour change of a PvP battle. A win adds the rewards,
 * the team's experience and the assistant who came along. The frame has to come first, because the
 * later steps hang their nodes on its panel. The answer to the request arrives as an event, heard
 * only between onEnter and onExit.
 */
#include "battle/hud/GameOver.h"

#include "battle/BattleLinks.h"
#include "campaign/map/RewardCell.h"
#include "campaign/progress/ChapterList.h"
#include "core/config/PetTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/OtherPlayerData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "pets/cards/Avatar.h"
#include "pets/cards/ExpGainCard.h"
#include "pvp/division/PvpDataInfo.h"
#include "social/SocialProtocol.h"
#include "ui/text/TextNode.h"

namespace
{
// Keeps the verdict animation above everything that Init adds to the same panel after it.
constexpr int kBannerZ = 9999;

// Slot 1 of the assistant's team is the leader. An empty slot, a missing pet or a pet without its
// config adds no avatar, and the rest of the panel still stands.
void AddLeadingPet(Node* panel, const COtherPlayerData& assistant)
{
    const auto leader = assistant.team.find(1);
    if (leader != assistant.team.end() && leader->second && leader->second->config)
        AddAvatar(panel, leader->second->config->uid);
}
} // namespace

CGameOver* CGameOver::Create(bool win, unsigned chapterUid, unsigned sectionUid, int starsShown, int)
{
    auto* page = make<CGameOver>();
    page->Init(win, chapterUid, sectionUid, starsShown);
    return page;
}

// AddFrame fills resultPanel and resultAnimation, which all the branches below use, so it must
// stay ahead of them.
void CGameOver::Init(bool win, unsigned chapterUid, unsigned sectionUid, int starsShown)
{
    setContentSize({640, 960});
    enableTouch(Swallow::Yes);
    AddFrame();

    // A null section is what marks the battle as PvP, here and in the AddTeam call below.
    const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
    // `starsShown` is the count from before the battle and GetStars the count now. A win that goes
    // from 1 star to 2 runs "win_01"; one that leaves the count equal runs "win_02".
    if (section)
        resultAnimation.run(!win ? "lose_01" : starsShown == section->GetStars() ? "win_02" : "win_01");
    else
    {
        AddHonourChange();
        resultAnimation.run(win ? "win_pvp" : "lose_pvp");
    }
    // A defeat ends with the frame, the verdict and, in PvP, the honour change.
    if (!win)
        return;

    Place(resultPanel, CRewardPanel::Create(), {resultPanel->width() / 2, 17}, kBottom);
    // A guided section plays the tutorial layout in the place where the team's cards would stand.
    if (section && CPlayerData::HasBattleGuid(static_cast<int>(sectionUid)))
        playLayout(resultPanel, "par_stars.ccbi", "tutorial", resultPanel->centre());
    else
        AddTeam(section == nullptr);
    // The uid is looked up among the candidates of this battle; if it is not found, the panel is
    // left out.
    if (const COtherPlayerData* assistant = BattleLinks().findAssistant(ChapterList().lastAssistantUid))
        AddAssistant(*assistant);
}

void CGameOver::AddFrame()
{
    PlaceCentred(this, make<ColorLayer>(kBlack, 150, Size(800, 1200)));
    resultPanel = Place(this, MakePanel("base_01.png", {604, 544}), {320, 480});
    NineSlice* titleBar = PlacePanel(resultPanel, "base_01_inside.png", {17, 486, 570, 43}, {48, 60, 75});
    Place(titleBar, MakeSprite("text_zh_account.png"), {8, titleBar->height() / 2}, kLeft);
    Place(this, MakeButton("button_normal_m_orange.png", "icon_button_03.png", [this] { OnCloseClick(); }), {511, 130},
          kBottomLeft);
    resultAnimation = playLayout(resultPanel, "account_01.ccbi", "", {305, 603}, kBannerZ);
}

void CGameOver::AddHonourChange()
{
    // Widened before the subtraction, so the difference is taken in 64 bits. With 1500 before and
    // 1520 now the text is ";20"; with 1480 now it is "<20".
    const int64_t change = int64_t{BaseData().GetHonour()} - CPvpDataInfo::SharedPvpDataInfo()->honourBeforeBattle;
    // The digit strip draws ";" as plus and "<" as minus.
    const std::string text = (change > 0 ? ";" : "<") + std::to_string(std::abs(change));
    Place(resultPanel, MakeSprite("icon_object_13.png"), {308, 420}, kLeft);
    // Anchored on its right edge, so a longer number grows to the left, away from the icon that
    // starts at 308.
    Place(resultPanel, MakeNumber(text, "14x22.png"), {298, 420}, kRight);
}

// Shows one experience card for each filled slot of the team that fought, from the PvP or the PvE
// line-up.
void CGameOver::AddTeam(bool isPvp)
{
    for (const auto& [slot, pet] : isPvp ? PetList().GetPVPPetData() : PetList().GetPVEPetData())
    {
        // Slots count from 1 while expAdded counts from 0, so this check also keeps `slot - 1`
        // between 0 and kTeamSlots - 1.
        if (!pet || slot < 1 || slot > kTeamSlots)
            continue;
        const stExpGain gain = isPvp ? stExpGain{CPvpDataInfo::SharedPvpDataInfo()->expAdded[slot - 1]}
                                     : stExpGain{ChapterList().expAdded[slot - 1], "9x14.png", false};
        PlaceExpGainCard(resultPanel, *pet, slot, 230, gain);
    }
}

// The relation picks the variant: a friend shows the reward for the help, a stranger gets the
// button for a request, and any other relation leaves the message empty and has neither.
void CGameOver::AddAssistant(const COtherPlayerData& assistant)
{
    const bool isFriend = assistant.friendFlag == RELATION_FRIEND;
    const bool isStranger = assistant.friendFlag == RELATION_STRANGER;
    NineSlice* panel = Place(this, MakePanel("case_leader_01.png", {456, 92}, {30, 60, 4, 5}), {18, 110}, kBottomLeft);
    panel->setColor(isFriend ? Color{89, 151, 215} : Color{223, 141, 80});
    const float top = panel->height();
    AddLeadingPet(panel, assistant);
    Place(panel, MakeSprite("text_eng_rank.png"), {19, top - 32}, kBottomLeft);
    Place(panel, MakeNumber(assistant.level.Get(), "18x25.png"), {65, top - 32}, kBottomLeft);
    Place(panel, MakeText(assistant.nick, 22), {121, top - 35}, kBottomLeft);
    // Kept as a member because OnEvent replaces the text once the request has gone through.
    assistantMessage = Place(panel,
                             MakeLabel(isFriend     ? "获得友情小票"
                                       : isStranger ? "发送好友请求？"
                                                    : "",
                                       22),
                             {panel->width() / 2, 35});
    if (isFriend)
    {
        Place(panel, MakeText("好友", 22), {430, top - 35}, kBottomRight);
        Place(panel, MakeSprite("icon_object_03.png"), {403, 19}, kBottomLeft);
        Place(panel, MakeNumber(GlobalInt("iGlobalFriendHelpReward"), "14x22.png"), {369, 21}, kBottomLeft);
    }
    else if (isStranger)
    {
        Button* add = MakeButton("button_normal_m_green.png", "icon_button_03.png", [this] { OnAddFriendClick(); });
        addFriendButton = Place(panel, add, {329, top / 2}, kLeft);
    }
}

void CGameOver::onEnter()
{
    Layer::onEnter();
    // Paired with the Clear in onExit, so no answer is delivered to a page that has left the
    // scene.
    subscriptions.Add({EVENT_ADD_FRIEND_ANSWERED}, this, &CGameOver::OnEvent);
}

void CGameOver::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

void CGameOver::OnAddFriendClick()
{
    // The uid is read at the click, so it must stay set for as long as the page is open;
    // OnCloseClick is what resets it.
    SendRequest(kCmdAddFriend, {{"peer_uid", ChapterList().lastAssistantUid}});
}

void CGameOver::OnEvent(stEventArg* arg)
{
    // `word1` carries the result code. After a failure the button stays as it was, so the player
    // can try again.
    switch (arg->word1)
    {
    case ADD_FRIEND_FAILED:
    case ADD_FRIEND_SELF:
    case ADD_FRIEND_UNKNOWN:
        return ShowTip("系统错误！");
    case ADD_FRIEND_OWN_LIST_FULL:
        return ShowTipByUid(kTipOwnFriendsFull);
    case ADD_FRIEND_PEER_LIST_FULL:
        return ShowTipByUid(kTipPeerFriendsFull);
    case ADD_FRIEND_SENT:
        // Both members are filled by AddAssistant alone and are empty on a page without that panel
        // or button. Hiding and disabling the button prevents a second request to the same player.
        if (addFriendButton)
            Hidden(addFriendButton.get())->setEnabled(false);
        if (assistantMessage)
            assistantMessage->setString("发送成功！");
        return;
    default:
        return;
    }
}

// The next battle asks for new candidates.
void CGameOver::OnCloseClick()
{
    ChapterList().lastAssistantUid = 0;
    BattleLinks().clearAssistants();
    // Sent last: the host answers by removing the battle, so the shared state is reset first and
    // nothing here touches the page afterwards.
    SendEvent(EVENT_BATTLE_CLOSED);
}
