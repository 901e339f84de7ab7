// The team room and the chooser, laid out as on the pre-battle page.
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/TableRules.h"
#include "economy/base/RoomList.h"
#include "pets/team/FriendHelpCell.h"
#include "pets/team/PvePetChooseView.h"
#include "server/player/Teams.h"
#include "shell/home/MainPage.h"
#include "social/friends/FriendList.h"
#include "support/CardMoves.h"
#include "support/Game.h"

#include <gmock/gmock.h>

namespace
{
// Places to tap on the chooser. The first tab shows middle-sized pets, which go into slots 1 and
// 2, the second small ones, for slots 3 to 5.
constexpr Vec2 kMiddleTab{66, 423}, kSmallTab{66, 491};

class TeamEditing : public testing::Test
{
protected:
    TeamEditing() { Fill(1); }

    // Both views are replaced together, so that the chooser never refers to a room already thrown
    // away. The constructor comes here too, when both are still empty.
    void Fill(int roomNumber)
    {
        Discard(room);
        Discard(chooser);
        room = Place(game.MainPage(), CPetTeamRoom::Create(roomNumber), {320, 102}, kBottom, 200);
        chooser = Place(game.MainPage(), CPvePetChooseView::Create(false), {320, 660}, 200);
        chooser->teamRoom = room;
    }

    // A card of the chooser whose pet is in the first PvE team, or is not.
    CPetIcon* Card(bool inTeam) const
    {
        // Only the chooser's own table is searched, as the room shows cards as well. An index of 0
        // means that the pet is not in the team; the first PvE team is the measure even when the
        // room edits another.
        for (CPetIcon* card : test::ShownCards(driver, driver.Find<CPetTable>()))
            if ((CPetList::ReturnPetIndexInTeam(card->getPetUid(), PetList().GetPVEPetDataByIndex(1)) != 0) == inTeam)
                return card;
        throw std::runtime_error("no such card");
    }

    // Reads team 1 as the server holds it, not the client's lists, so a change shows here only
    // once its request has been served; hence the Settle before it in the tests.
    server::Team StoredTeam(server::TeamKind kind = server::TeamKind::Pve)
    {
        server::Team team{};
        game.WithPlayer([&](server::Player& player) { team = server::GetTeam(player, kind, 1); });
        return team;
    }

    void SetLevel(int level)
    {
        // The server's player changes first; teams asked for before that would be answered at the
        // old level.
        game.WithPlayer([=](server::Player& player) { player.SetVar("level", level); });
        CPetList::RequestTeams();
        game.Settle();
    }

    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
    // Declared after the game, so that both views are released before it is torn down.
    Ref<CPetTeamRoom> room;
    Ref<CPvePetChooseView> chooser;
};
} // namespace

TEST_F(TeamEditing, ADropTakesTheSlotUnderIt)
{
    const struct
    {
        Vec2 tab, drop;
        // Counted from 1; 0 is a drop that hits no slot. The drops lie close to the edges: x 143
        // is still slot 1 and 144 is slot 2, 490 is slot 4 and 491 slot 5, while y 101 is already
        // too low.
        int slot;
    } cases[] = {{kMiddleTab, {143, 200}, 1}, {kMiddleTab, {144, 200}, 2}, {kSmallTab, {258, 103}, 3},
                 {kSmallTab, {490, 301}, 4},  {kSmallTab, {491, 200}, 5},  {kSmallTab, {491, 101}, 0}};
    for (const auto& [tab, drop, slot] : cases)
    {
        driver.Tap(tab);
        // Read again for each case, since every drop that lands changes the team that the next one
        // starts from.
        server::Team expected = StoredTeam();
        const CPetIcon* card = Card(false);
        if (slot != 0)
            expected[slot - 1] = card->getPetUid();
        test::DragCard(driver, card, drop);
        game.Settle();
        EXPECT_EQ(StoredTeam(), expected) << slot;
        std::vector<int> shown;
        // The room also shows the big boss, a large pet that is not part of the stored team, so it
        // is left out before the two are compared in order.
        for (const CPetIcon* member : test::ShownCards(driver, room))
            if (member->GetPetData()->config->petSize != kPetSizeLarge)
                shown.push_back(member->getPetUid());
        EXPECT_THAT(shown, testing::ElementsAreArray(expected));
    }
}

TEST_F(TeamEditing, APetThatDoesNotFitGetsATipAndSendsNothing)
{
    const struct
    {
        Vec2 tab;
        bool inTeam;
        float x;
        const char* tip;
    } cases[] = {{kSmallTab, false, 90, "只能放中型"},
                 {kMiddleTab, false, 540, "只能放小型"},
                 {kSmallTab, true, 540, "已经在该队伍中"}};
    // In turn: a small pet on slot 1, a middle-sized one on slot 5, and a small one that is
    // already a member.
    for (const auto& [tab, inTeam, x, tip] : cases)
    {
        driver.Tap(tab);
        test::DragCard(driver, Card(inTeam), {x, 200});
        driver.WaitFor(tip);
        game.CloseBoxes();
    }
    // The pet that is already the big boss is put in its own slot again, which must send nothing
    // either.
    room->AddPetIntoRoom(PetList().bigBossUid, CPetTeamRoom::kBigBossSlot);
    game.Settle();
    EXPECT_TRUE(game.server.Requests(kCmdModifyPveTeam).empty());
    EXPECT_TRUE(game.server.Requests(kCmdSetBigBoss).empty());
}

TEST_F(TeamEditing, TheRoomsAfterThePveOnesEditPvpTeams)
{
    // Room numbers run on from the PvE rooms to the PvP ones: after three PvE rooms, number 4
    // would be the first PvP team.
    Fill(CRoomList::GetSubRoomCountByType(kSubRoomPveTeam) + 1);
    const server::Team pve = StoredTeam();
    driver.Tap(kSmallTab);
    const CPetIcon* card = Card(false);
    const int uid = card->getPetUid();
    test::DragCard(driver, card, {540, 200});
    game.Settle();
    // The drop at x 540 is on slot 5, which is index 4.
    EXPECT_EQ(StoredTeam(server::TeamKind::Pvp)[4], uid);
    EXPECT_EQ(StoredTeam(), pve);
}

TEST_F(TeamEditing, TheBigBossShowsAndCountsFromLevelNine)
{
    int power = 0;
    for (const auto& [slot, pet] : PetList().GetPVEPetData())
        power += pet->GetCommandValues();
    const int withBigBoss = power + PetList().GetPetDataByUid(PetList().bigBossUid)->GetCommandValues();
    // With members worth 500 together and a big boss worth 300, level 8 shows 500 and five cards,
    // level 9 shows 800 and six.
    for (const auto& [level, total, cards] : {std::tuple(8, power, 5u), std::tuple(9, withBigBoss, 6u)})
    {
        SetLevel(level);
        EXPECT_NE(driver.Find(std::to_string(total), room), nullptr) << driver.Texts(room);
        EXPECT_EQ(test::ShownCards(driver, room).size(), cards);
        EXPECT_EQ(driver.Find("icon_button_01.png", room) != nullptr, level == 9);
        // A pet's change counts the same pets again.
        SendEvent(EVENT_PET_LEVEL_UP, PetList().GetPVEPetData().begin()->second->petUid);
        // Nothing about the pets has changed, so a different total would mean that the recount
        // took or left the big boss wrongly.
        EXPECT_NE(driver.Find(std::to_string(total), room), nullptr) << driver.Texts(room);
    }
}

TEST_F(TeamEditing, TheAssistantTakenIsAlwaysTheOneShownAsChosen)
{
    const auto refresh = [&] {
        // The flag is set before the request, and the reply has come in before the table is filled
        // again.
        FriendList().needAssistantRefresh = true;
        FriendList().RequestFriendBattleAssitant();
        game.Settle();
        chooser->ReloadFriendTableData();
    };
    const auto expectSecondChosen = [&] {
        // Looked up at each call, as a refresh may have replaced the list; at() throws if there
        // are fewer than two.
        const COtherPlayerData& second = *FriendList().assistants.at(1);
        EXPECT_EQ(FriendList().curAssistantUid, second.uid);
        EXPECT_EQ(PetList().assistantPet, PetOnOffer(second));
        ASSERT_EQ(driver.FindAll("icon_object_03.png", chooser).size(), 1u);
        EXPECT_NEAR(Driver::CentreOf(driver.Find("icon_object_03.png", chooser)).y, 699, 1);
    };
    refresh();
    driver.Tap({525, 800});
    // The choice must move from the first assistant to this one, with a single mark left.
    driver.Tap({525, 660});
    expectSecondChosen();
    game.Settle();
    driver.Screenshot("assistant");
    refresh();
    expectSecondChosen();

    Fill(1);
    // A new room and chooser begin with no assistant taken.
    EXPECT_EQ(FriendList().curAssistantUid, 0u);
    EXPECT_EQ(PetList().assistantPet, nullptr);
}
