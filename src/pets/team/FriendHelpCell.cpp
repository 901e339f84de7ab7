/*
 * Shows the candidate at an index of the assistants list and can be filled again for another
 * index. ReloadData drops the old card and badge and builds new ones with the marker and badge
 * hidden, and SetSelected then only switches what is there. A second tap on the card opens the
 * details of its pet.
 */
#include "pets/team/FriendHelpCell.h"

#include "core/player/Globals.h"
#include "pets/detail/PetDetailBox.h"
#include "social/friends/FriendList.h"

const CPetData* PetOnOffer(const COtherPlayerData& candidate)
{
    const auto found = candidate.team.find(CFriendList::kAssistantSlot);
    return found != candidate.team.end() ? found->second : nullptr;
}

CFriendHelpCell* CFriendHelpCell::Create(unsigned index)
{
    auto* cell = make<CFriendHelpCell>();
    cell->setContentSize(kSize);
    Node* plate = PlacePanel(cell, "case_exp_04.png", {{1, 5}, {120, 20}});
    cell->nick = Place(plate, MakeText("", 17), {10, 9}, kLeft);
    cell->ReloadData(index);
    return cell;
}

void CFriendHelpCell::ReloadData(unsigned index)
{
    Discard(card);
    Discard(rewardBadge);
    // The marker plays inside the card, so it must not outlive it.
    marker = {};
    // If this stayed true, SetSelected(true) would take the new card for one already marked and
    // return early.
    selected = false;
    nick->setString("");
    // The row then has neither card nor badge, and SetSelected leaves it alone for want of a card.
    if (index >= FriendList().assistants.size())
        return;

    const COtherPlayerData& candidate = *FriendList().assistants[index];
    nick->setString(candidate.nick);
    card = Place(this, CPetIcon::Create(PetOnOffer(candidate)), {9, 25}, kBottomLeft);
    card->delegate = this;
    card->dragEnabled = false;
    card->SetProgressVisible(false);
    marker = playLayout(card, "choose_01.ccbi", "idle", {80, 45}, 5);
    if (marker)
        marker.root()->setVisible(false);
    AddRewardBadge(candidate);
}

void CFriendHelpCell::AddRewardBadge(const COtherPlayerData& candidate)
{
    // Friends and other players have a reward of their own, each from the global settings.
    const int reward =
        GlobalInt(candidate.friendFlag == RELATION_FRIEND ? "iGlobalFriendHelpReward" : "iGlobalHelpReward");
    // Built hidden, for SetSelected to show, and placed far above the card.
    rewardBadge = Place(this, Hidden(MakePanel("button_choose_00.png", {60, 34})), {width() / 2, 110}, 999);
    Place(rewardBadge, MakeNumber(reward, "14x22.png"), {15, rewardBadge->height() / 2}, kCentre);
    Place(rewardBadge, MakeSprite("icon_object_03.png"), {40, rewardBadge->height() / 2});
}

void CFriendHelpCell::SetSelected(bool value)
{
    // A repeated call with the same value stops here, so the marker's animation does not start
    // over.
    if (!card || selected == value)
        return;
    selected = value;
    rewardBadge->setVisible(selected);
    card->SetSelected(selected, true);
    if (marker)
        marker.root()->setVisible(selected);
    if (selected)
        marker.run("idle");
}

void CFriendHelpCell::TouchIconSecondTime(CPetIcon* touched)
{
    ShowPetDetail(touched->GetPetData(), {});
}
