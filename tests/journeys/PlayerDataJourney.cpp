// The player's data against the local server, over real sockets and with no screens: whatever the player does, the
// client ends up believing what the server has stored.
#include "core/net/NetworkMgr.h"
#include "core/net/SessionLinks.h"
#include "core/player/ActivityList.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Pets.h"
#include "server/player/Teams.h"
#include "support/ModelLog.h"
#include "support/Session.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
constexpr int kFox = 1600001;
constexpr int kCat = 1600010; // the veteran does not have it
constexpr int kLargePotion = 4000003;
constexpr int kLollipop = 4000012;

// A test sends commands, lets the client take in the replies, and then calls ExpectAgreement to
// hold the client's lists against the server's stored player. The session and the log are members,
// so both exist before the constructor loads the data.
class PlayerDataJourney : public testing::Test
{
protected:
    PlayerDataJourney() { Load(); }

    void Load()
    {
        // The requests go out together and one Settle waits for all the replies. Needed again
        // after a new login, because logging out empties the lists.
        PetList().RequestData(false);
        PetList().RequestGetBigBossUid();
        Warehouse().RequestData(ITEM_ALL, true);
        BaseData().RequestSweetData();
        BaseData().RequestVIPData(true);
        session.Settle();
    }

    ISFSObject Do(const char* command, const ISFSObject& request)
    {
        const ISFSObject reply = session.Request(command, request);
        // A refused command is reported by name, but the test goes on.
        EXPECT_EQ(reply.GetInt("status"), kStatusOk) << command;
        return reply;
    }

    // The server applies the request, the answer is lost, and the client asks again after its time-out.
    void DoWithLostReply(const char* command, const ISFSObject& request)
    {
        // Counted before sending, as the same command may have been used earlier. Two more must
        // arrive, the request and its replay: from 3 the wait is for 5. The fault has to be set
        // before the request goes out.
        const std::size_t before = session.server.Requests(command).size();
        session.server.FailNext(command, server::Fault::WithholdReply);
        SendRequest(command, request);
        EXPECT_TRUE(session.driver.WaitUntil([&] { return session.server.Requests(command).size() == before + 2; }));
        session.Settle();
    }

    // What the reward box does as it shows each pet that was owned already.
    static void TakeFragmentsOfDuplicates()
    {
        for (const CPetData& pet : PetList().drawnPets)
            if (pet.otherFlag == kPetFlagAlreadyOwned)
                Warehouse().ChangeMaterialCountFromList(std::stoi(pet.config->petSweetAddition), 10, false);
    }

    static void ExpectSamePets(const server::Player& player)
    {
        // The loop below walks the client's pets alone, so the sizes are compared to catch a pet
        // that only the server has. other_flag is dropped from both sides and may differ.
        EXPECT_EQ(PetList().ownedPets.size(), server::AllPets(player).size());
        for (const CPetData* pet : PetList().ownedPets)
            EXPECT_EQ(test::Without(server::DescribePet(*pet), "other_flag"),
                      test::Without(server::DescribePet(server::GetPet(player, pet->petUid)), "other_flag"))
                << pet->petUid;
        server::Team team{};
        // Slots count from 1 and the array from 0: slot 5 goes to index 4. Slots without a pet
        // stay 0, and at() throws on a slot outside the team.
        for (const auto& [slot, pet] : PetList().GetPVEPetData())
            team.at(slot - 1) = pet->petUid;
        EXPECT_EQ(team, server::CurrentTeam(player, server::TeamKind::Pve));
        EXPECT_EQ(PetList().bigBossUid, server::GetBigBoss(player, BIG_BOSS_PVE));
    }

    void ExpectAgreement()
    {
        session.WithPlayer([](server::Player& player) {
            ExpectSamePets(player);
            for (const auto& [uid, count] : server::AllItems(player))
                EXPECT_EQ(Warehouse().GetItemCountByUid(uid), count) << uid;
            EXPECT_EQ(BaseData().GetCoins(), player.Var("golds"));
            EXPECT_EQ(BaseData().GetDiamond(), player.Var("diamonds"));
            EXPECT_EQ(BaseData().sweet, server::Stamina(player).Value());
        });
    }

    test::Session session{server::Profile::Veteran};
    test::ModelLog log;
};
} // namespace

TEST_F(PlayerDataJourney, ClientAndServerAgreeAfterEveryKindOfGrowthAndAfterANewLogin)
{
    ExpectAgreement();
    std::string problem;
    CPlayerData::SharedPlayerData()->CheckAllData(problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(PetList().GetPVEPetData().size(), 5u);

    // A reference held across all the commands below, so growth must change the record in place.
    // Logging out empties the list, and it must not be used from then on.
    const CPetData& fox = *PetList().GetPetDataByUid(kFox);
    const ISFSObject theFox{{"pet_id", kFox}};
    int power = fox.GetCommandValues();
    const auto expectStronger = [&] {
        // The exchange stores the new power and returns the old one, so each call is measured from
        // the last: 100, 130, 150 passes twice, and a step that gains nothing fails.
        EXPECT_LT(std::exchange(power, fox.GetCommandValues()), fox.GetCommandValues());
    };

    Do(kCmdFeedPet, {{"pet_id", kFox}, {"item_id", kLargePotion}, {"count", 2}});
    expectStronger();
    EXPECT_TRUE(fox.PetCanAdvance());
    Do(kCmdComposePet, theFox);
    expectStronger();
    for (int slot = 1; slot <= kPetEquipSlots; ++slot)
    {
        // Checked before each fitting: as long as one slot is left, the fox can be fitted but not
        // evolved. The loop then turns this round.
        EXPECT_TRUE(fox.PetEquiCanUp() && !fox.PetCanEvolution());
        Do(kCmdFitEquip, test::With(theFox, "pet_equip_id", slot));
    }
    EXPECT_TRUE(fox.PetCanEvolution());
    Do(kCmdEvolvePet, theFox);
    expectStronger();
    Do(kCmdRaiseSkills, test::With(theFox, "passive_skill_up1", 2));
    PetList().RequestEquipLevelUp(kFox, 2);
    PetList().RequestSetBigBossUid(1600019, BIG_BOSS_PVE);

    Do(kCmdComposePet, {{"pet_id", kCat}});
    PetTeam team = PetList().GetPVEPetData();
    // The cat has just been composed, so the client's list has it by now; before that the lookup
    // would find no pet to put in slot 5.
    team[5] = PetList().GetPetDataByUid(kCat);
    Do(kCmdModifyPveTeam, CPetList::DescribeTeam(1, team));

    for (const int type : {EGG_DRAW_TICKET, EGG_DRAW_GOLD, EGG_DRAW_DIAMOND, EGG_DRAW_TEN, EGG_DRAW_WISH_COIN})
    {
        Do(kCmdDraw, {{"type", type}, {"tick_id", type == EGG_DRAW_TICKET ? kItemDrawTicket : 0}});
        // Done after each draw, not once at the end, so that the duplicates of every draw are
        // credited in their turn.
        TakeFragmentsOfDuplicates();
    }
    EXPECT_EQ(PetList().freeEggCount, 0);
    Do(kCmdAddSweet, {{"type", int{SWEET_FROM_DIAMONDS}}, {"para", BaseData().buySweetPrice.Get()}});
    Do(kCmdAddSweet, {{"type", int{SWEET_FROM_ITEM}}, {"para", kLollipop}});
    // 120 from the start, 120 bought with diamonds and 20 from the lollipop.
    EXPECT_EQ(BaseData().sweet, 120 + 120 + 20);

    CActivityList& activities = *CPlayerData::SharedPlayerData()->GetActivityList();
    activities.RequestData();
    BaseData().RequestCoinFarmLevelUp();
    Do(kCmdReceiveActivity, {{"activity_id", 23000001}, {"factor_id", 20}});
    // The reward with factor 20 is the third of this activity; the first two must stay unclaimed.
    EXPECT_THAT(activities.GetActivityDataByActivityUid(23000001)->receivedFlags, testing::ElementsAre(0, 0, 1));
    // The server takes the items unasked. The client has sent no request for it and can learn of
    // it only from the push.
    session.WithPlayer([](server::Player& player) { server::SpendItemsAndPush(player, {{kLollipop, 59}}, 0); });
    session.Settle();
    ExpectAgreement();
    EXPECT_THAT(log.Take(), testing::Not(HasSubstr("错误")));

    // Copied before the logout clears the pets. After the new login it is worked out from freshly
    // loaded data and must come to the same.
    const int bestTeam = PetList().GetMaxCommand();
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    EXPECT_TRUE(PetList().ownedPets.empty());
    session.LogIn();
    Load();
    ExpectAgreement();
    EXPECT_EQ(PetList().GetMaxCommand(), bestTeam);
}

TEST_F(PlayerDataJourney, AWithheldReplyAndItsReplayCreditNothingTwice)
{
    // A re-login also signs in for the day, which pays; so that is done first.
    SessionLinks().refreshSignIn();
    session.Settle();
    const int diamonds = BaseData().GetDiamond();

    DoWithLostReply(kCmdFeedPet, {{"pet_id", kFox}, {"item_id", kLargePotion}, {"count", 1}});
    // One potion gone from 60. Had the replay been applied as well, 58 would be left.
    EXPECT_EQ(Warehouse().GetItemCountByUid(kLargePotion), 59);
    ExpectAgreement();

    DoWithLostReply(kCmdAddSweet, {{"type", int{SWEET_FROM_DIAMONDS}}, {"para", 20}});
    // 120 and one purchase of 120; a second one would make 360 and cost another 20 diamonds.
    EXPECT_EQ(BaseData().sweet, 240);
    EXPECT_EQ(BaseData().GetDiamond(), diamonds - 20);

    DoWithLostReply(kCmdFitEquip, {{"pet_id", kFox}, {"pet_equip_id", 1}});
    ExpectAgreement();
    // The other slots are fitted in the ordinary way, because the rebirth that follows needs all
    // of them filled.
    for (int slot = 2; slot <= kPetEquipSlots; ++slot)
        Do(kCmdFitEquip, {{"pet_id", kFox}, {"pet_equip_id", slot}});
    const int rebirths = PetList().GetPetDataByUid(kFox)->rebirthCount;
    DoWithLostReply(kCmdEvolvePet, {{"pet_id", kFox}});
    EXPECT_EQ(PetList().GetPetDataByUid(kFox)->rebirthCount, rebirths + 1);

    // Empties the log, so that the next Take holds nothing but what the draw wrote.
    log.Take();
    DoWithLostReply(kCmdDraw, {{"type", int{EGG_DRAW_TEN}}, {"tick_id", 0}});
    EXPECT_THAT(log.Take(), HasSubstr("11(4)"));
    // Ten results in all, split between items and pets; a replay added on top would make it more.
    EXPECT_EQ(PetList().drawRewards.size() + PetList().drawnPets.size(), 10u);
    EXPECT_EQ(BaseData().GetDiamond(), diamonds - 20); // the one free ten-draw
    ExpectAgreement();
}
