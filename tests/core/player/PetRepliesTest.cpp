// What successful, replayed and incomplete replies do to the pets. The player is a new one on the sample tables.
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "support/ModelLog.h"
#include "support/Session.h"

#include <gmock/gmock.h>

using server::DescribeItems;
using server::DescribeMaterials;
using test::With;
using test::Without;
using testing::ElementsAre;

namespace
{
constexpr int kFox = 1600001;
constexpr int kOwl = 1600012;
constexpr int kWolf = 1600015;    // not owned
constexpr int kPotion = 4000001;  // five in stock
constexpr int kCrystal = 4002001; // two in stock

// Each test starts with the new player's pets and warehouse already loaded. Replies given through
// log go straight to the client's model, so the server's own state does not follow them.
class PetReplies : public testing::Test
{
protected:
    PetReplies()
    {
        // Both requests are answered only during Settle, so fox can be looked up no earlier. The
        // pointer stays good while the pet is owned, because updates reuse the record.
        pets.RequestData(false);
        Warehouse().RequestData(ITEM_ALL, true);
        session.Settle();
        fox = pets.GetPetDataByUid(kFox);
    }

    // Lists a team by position, with 0 for an empty slot: a team of {2: owl, 5: fox} gives 0, owl,
    // 0, 0, fox. Slots count from 1, and at throws for one outside the team.
    static std::vector<int> Slots(const PetTeam& team)
    {
        std::vector<int> uids(kTeamSlots);
        for (const auto& [slot, pet] : team)
            uids.at(slot - 1) = pet->petUid;
        return uids;
    }

    // A draw reply with all the keys the client insists on; tests change or remove single keys. It
    // costs one potion and brings 30 diamonds and three crystals.
    static ISFSObject Draw(int type)
    {
        return {{"type", type},
                {"tick_id", kPotion},
                {"tick_cnt", 1},
                {"golds_added", 0},
                {"diamonds_added", 30},
                {"item_added", DescribeItems({{kCrystal, 3}})},
                {"material_added", ISFSArray{}},
                {"pet_added", ISFSArray{}}};
    }

    test::Session session{server::Profile::New};
    test::ModelLog log;
    CPetList& pets = PetList();
    CPetData* fox = nullptr;
};
} // namespace

TEST_F(PetReplies, AnOwnedRecordIsUpdatedInPlaceAndAbsentKeysResetIt)
{
    EXPECT_FALSE(pets.RequestData(false));
    // Parsing a message about an owned pet writes to its record at once and returns that same
    // record. Keys that are absent fall back to defaults: grades to 1, skills to 0.
    const auto parsed = pets.GetPetDataFromMsg({{"pet_id", kFox}, {"level", 9}, {"pet_equip_3", 2}, {"cl_exp", 4}});
    EXPECT_EQ(parsed.get(), fox);
    EXPECT_THAT(fox->equipGrades, ElementsAre(1, 1, 2, 1));
    EXPECT_THAT(fox->passiveSkills, ElementsAre(0, 0, 0, 0));

    // Only the first entry is usable: 42 has no pet row, the next has no uid and the last is not
    // an object. The other three owned pets stay although the list does not name them.
    const ISFSArray list{ISFSObject{{"pet_id", kFox}}, ISFSObject{{"pet_id", 42}}, ISFSObject{}, 5};
    EXPECT_EQ(log.Ok(kCmdGetPets, {{"list", list}}), "1");
    EXPECT_EQ(pets.ownedPets.size(), 4u);
    EXPECT_TRUE(fox->level == 1 && fox->exp == 0 && fox->equipGrades[2] == 1);

    // The new pet's values are copied into the existing record, so pointers held elsewhere, such
    // as fox, remain valid.
    EXPECT_EQ(pets.AddOrModifyPetData(CPetList::MakePet(kFox, 7, 0), true), fox);
    EXPECT_EQ(fox->level, 7);
    // Parsing alone does not make a pet owned: the wolf gets a record of its own, but the
    // collection still does not know it.
    EXPECT_NE(pets.GetPetDataFromMsg({{"pet_id", kWolf}}), nullptr);
    EXPECT_EQ(pets.GetPetDataByUid(kWolf), nullptr);
}

TEST_F(PetReplies, AnotherPlayersPetNeedsAllSixteenKeysAndARow)
{
    const ISFSObject whole = session.Request(kCmdGetPets).GetSFSArray("list").GetSFSObject(0);
    EXPECT_EQ(CPetList::GetOtherPetDataFromMsg(With(whole, "pet_id", 42)), nullptr);
    // Removes one key at a time and counts how often that makes parsing fail. Keys the client does
    // not need add nothing to the count.
    int required = 0;
    for (const auto& [key, value] : whole)
        required += !CPetList::GetOtherPetDataFromMsg(Without(whole, key));
    EXPECT_EQ(required, 16);
    EXPECT_GT(CPetList::GetOtherPetDataFromMsg(With(whole, "level", 20))->attack, fox->attack);
}

TEST_F(PetReplies, APveTeamKeepsUnnamedSlotsButAPvpTeamDoesNot)
{
    const ISFSObject change{{"troop_id", 1}, {"pet1", 0}, {"pet2", kOwl}, {"pet3", 0}, {"pet4", kWolf}, {"pet5", kFox}};
    // A change that lacks one slot key is dropped whole, without a log entry.
    EXPECT_EQ(log.Ok(kCmdModifyPveTeam, Without(change, "pet5")), "");
    EXPECT_EQ(log.Ok(kCmdModifyPveTeam, change), "2");
    // Slots 1 and 3 are sent as 0 and slot 4 names a pet that is not owned, so all three keep
    // their earlier pets. The fox was in slot 3 and now stands in slot 5 as well.
    EXPECT_THAT(Slots(pets.GetPVEPetData()), ElementsAre(kOwl, kOwl, kFox, 1600002, kFox));
    EXPECT_EQ(log.Ok(kCmdModifyPvpTeam, change), "2");
    // The same change empties those slots in a PVP team, since nothing of the earlier team is
    // kept.
    EXPECT_THAT(Slots(pets.GetPVPPetData()), ElementsAre(0, kOwl, 0, 0, kFox));
    log.Ok(kCmdModifyPvpTeam, With(change, "troop_id", 9));
    EXPECT_TRUE(pets.GetPVPPetDataByIndex(9).empty());

    // The server did not see the changes above, so its PVE team has slot 2 empty again. Without
    // pvp_troops nothing is logged, and the PVP teams end up empty.
    EXPECT_EQ(log.Ok(kCmdGetTeams, Without(session.Request(kCmdGetTeams), "pvp_troops")), "");
    EXPECT_THAT(Slots(pets.GetPVEPetData()), ElementsAre(kOwl, 0, kFox, 1600002, 1600003));
    EXPECT_TRUE(pets.GetPVPPetData().empty());

    EXPECT_EQ(log.Ok(kCmdGetBigBoss, {{"pet_id", 1}, {"pet_id_act", 2}, {"pet_id_def", 3}}), "64");
    // Only troop 2 matches one of the three stored uids, the one for PVP attack. Troops 0 and 4
    // change nothing but are logged all the same.
    for (const int troop : {0, 2, 4})
        EXPECT_EQ(log.Ok(kCmdSetBigBoss, {{"pet_id", 9}, {"troop_id", troop}}), "64");
    EXPECT_THAT((std::array{pets.bigBossUid, pets.pvpAttackBigBossUid, pets.pvpDefenceBigBossUid}),
                ElementsAre(1, 9, 3));
}

TEST_F(PetReplies, AReplaySetsAbsoluteValuesAndSkipsRelativeOnes)
{
    const ISFSObject info{{"pet_id", kFox}, {"cl_exp", 5}, {"cl_exp_to_up", 90}, {"level", 4}, {"rebirth_cnt", 1}};
    const ISFSObject fed{{"pet_info", info}, {"item_id", kPotion}, {"count", 2}};
    // The level comes from pet_info as a finished value, so applying it again does no harm. The
    // two potions are a difference and are left alone on a replay; the five in stock become 3
    // through the Ok reply only.
    EXPECT_EQ(log.Replay(kCmdFeedPet, fed), "62(1600001,4000001); 4(1600001,4000001)");
    EXPECT_EQ(fox->level, 4);
    EXPECT_THAT(log.Ok(kCmdFeedPet, With(fed, "is_level_up", 1)), testing::EndsWith("; 72(1600001,4000001)"));
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 3);

    // Equipment ids count from 1, while the log and equipGrades count from 0, so id 2 appears as
    // index 1. Raising the grade and taking the crystal are both relative, and happen once over
    // the two replies.
    const ISFSObject fitted{{"pet_id", kFox}, {"pet_equip_id", 2}, {"mat_need", DescribeItems({{kCrystal, 1}})}};
    EXPECT_EQ(log.Ok(kCmdFitEquip, fitted), "4; 53(1600001,1)");
    EXPECT_EQ(log.Replay(kCmdFitEquip, fitted), "53(1600001,1)");
    EXPECT_THAT(fox->equipGrades, ElementsAre(1, 2, 1, 1));
    EXPECT_EQ(Warehouse().GetItemCountByUid(kCrystal), 1);

    // Evolution sends the whole pet_info, so even a replay sets the rebirth count. It has no
    // equipment keys, which puts the grade fitted above back to 1.
    EXPECT_EQ(log.Replay(kCmdEvolvePet, {{"pet_info", info}}), "54(1600001)");
    EXPECT_EQ(fox->rebirthCount, 1);
    EXPECT_THAT(fox->equipGrades, ElementsAre(1, 1, 1, 1));
}

TEST_F(PetReplies, AnUnknownSlotOrPetIsIgnored)
{
    const ISFSObject reply{{"pet_id", kFox},
                           {"pet_equip_id", 4},
                           {"mat_need", DescribeItems({{kCrystal, 1}})},
                           {"info", ISFSObject{{"chance_left", 3}, {"recover_time", 60}}}};
    // The valid equipment ids are 1 to 4. An id on either side of that range, or a pet that is not
    // owned, makes both commands do nothing.
    for (const char* command : {kCmdFitEquip, kCmdEquipLevelUp})
        for (const ISFSObject& bad :
             {With(reply, "pet_equip_id", 0), With(reply, "pet_equip_id", 5), With(reply, "pet_id", kWolf)})
            EXPECT_EQ(log.Ok(command, bad), "");

    EXPECT_EQ(log.Ok(kCmdEquipLevelUp, reply), "128(1600001,3)");
    EXPECT_EQ(BaseData().equipChanceLeft, 3);
    // The info lacks recover_time, so nothing is logged. The level still rises: two replies for
    // slot 4 take it to 3 while the other slots stay at 1.
    EXPECT_EQ(log.Ok(kCmdEquipLevelUp, With(reply, "info", ISFSObject{{"chance_left", 2}})), "");
    EXPECT_THAT(fox->equipLevels, ElementsAre(1, 1, 1, 3));
}

TEST_F(PetReplies, ComposingMakesAPetOrAddsAStar)
{
    const auto composed = [](int uid, int star) {
        return ISFSObject{
            {"pet_info", ISFSObject{{"pet_id", uid}, {"cl_exp", 0}, {"cl_exp_to_up", 30}, {"star", star}}},
            {"mat_need", DescribeItems({{kCrystal, 2}})}};
    };
    EXPECT_EQ(log.Ok(kCmdComposePet, composed(kPotion, 1)), ""); // a uid of another table
    // The first active skill follows the star, counted from 1, so a pet composed at two stars gets
    // entry 1 of its list. The two crystals used were the whole stock, and the item disappears.
    EXPECT_EQ(log.Ok(kCmdComposePet, composed(kWolf, 2)), "4; 39(1600015,1)");
    const CPetData& wolf = *pets.GetPetDataByUid(kWolf);
    EXPECT_EQ(wolf.passiveSkills[0], wolf.config->petFirstPassiveSkillConfig[1]);
    EXPECT_EQ(Warehouse().GetItemByUid(kCrystal), nullptr);

    // Without mat_need nothing is logged, yet the star is taken over in the record that wolf
    // refers to. No skill list reaches 200 entries, so the skill becomes 0 instead of being read
    // past the end.
    EXPECT_EQ(log.Ok(kCmdComposePet, Without(composed(kWolf, 200), "mat_need")), "");
    EXPECT_TRUE(wolf.star == 200 && wolf.passiveSkills[0] == 0);
}

TEST_F(PetReplies, SkillsAreReplacedOneByOneAndResetTogether)
{
    // This is a copy, so it keeps the first values while the record changes.
    const auto untrained = fox->passiveSkills;
    // Here a 0 or a missing key means that the slot keeps its skill, unlike in a full pet message,
    // where a missing skill becomes 0. Only the third slot changes.
    const ISFSObject info{{"pet_id", kFox}, {"passive_skill_2", 0}, {"passive_skill_3", 77}, {"passive_skill_4", 0}};
    EXPECT_EQ(log.Ok(kCmdRaiseSkills, {{"pet_info", info}}), "57(1600001)");
    EXPECT_THAT(fox->passiveSkills, ElementsAre(untrained[0], untrained[1], 77, untrained[3]));
    EXPECT_EQ(log.Ok(kCmdResetSkills, {{"pet_id", kFox}}), "127(1600001)");
    EXPECT_EQ(fox->passiveSkills, untrained);
}

TEST_F(PetReplies, AReplayedDrawTakesTheTicketAgainButCreditsNothing)
{
    EXPECT_EQ(log.Ok(kCmdDraw, Draw(EGG_DRAW_TICKET)), "4; 11(1)");
    // The ticket is taken on the replay too, so five potions become 3, but the crystals go from 2
    // to 5 just once. The reward page is still filled, with currency first and no entry for the
    // zero gold.
    EXPECT_EQ(log.Replay(kCmdDraw, Draw(EGG_DRAW_TICKET)), "4; 11(1)");
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 3);
    EXPECT_EQ(Warehouse().GetItemCountByUid(kCrystal), 5);
    EXPECT_THAT(pets.drawRewards, ElementsAre(CItemNeeded{kDiamondItemUid, 30}, CItemNeeded{kCrystal, 3}));
    session.Settle();
    EXPECT_EQ(session.server.Requests(kCmdGetFreeDrawTimes).size(), 2u);
}

TEST_F(PetReplies, ADrawThatLacksAKeyReleasesThePage)
{
    // Every key is removed in turn. Whichever one is missing, the page must not be left waiting,
    // so drawInProgress has to be false afterwards.
    for (const auto& [key, value] : Draw(EGG_DRAW_TEN))
        EXPECT_EQ(log.Ok(kCmdDraw, Without(Draw(EGG_DRAW_TEN), key)), "20") << key;
    EXPECT_FALSE(BaseData().drawInProgress);
}

TEST_F(PetReplies, APetDrawnTwiceIsFirstNewAndThenOwned)
{
    log.Ok(kCmdGetHotPets, {{"week_hot", kWolf}, {"day_hot2", 4500002}});
    // Frees slot 1, so that the pet drawn below has a place to join.
    pets.GetPVEPetData().erase(1);
    const ISFSObject wolf{{"pet_id", kWolf}, {"other_flag", 1}};
    ISFSObject draw = With(Draw(EGG_DRAW_TEN), "is_first", 0);
    // Pet 42 has no row and is skipped, which leaves the two wolves. Each drawn entry keeps its
    // own flag, while both share one owned record. The wolf and item 4500002 also match the hot
    // pets set above.
    draw.Put("pet_added", ISFSArray{ISFSObject{{"pet_id", 42}}, wolf, With(wolf, "other_flag", 0)});
    draw.Put("material_added", DescribeMaterials({{4500002, 1}}));
    EXPECT_EQ(log.Ok(kCmdDraw, draw), "11(4)");
    ASSERT_EQ(pets.drawnPets.size(), 2u);
    EXPECT_EQ(pets.drawnPets[0].otherFlag, kPetFlagNew);
    EXPECT_EQ(pets.drawnPets[1].otherFlag, kPetFlagAlreadyOwned);
    EXPECT_EQ(pets.GetPetDataByUid(kWolf)->otherFlag, kPetFlagAlreadyOwned); // the one record knows only the last
    EXPECT_EQ(Slots(pets.GetPVEPetData())[0], kWolf);
    EXPECT_TRUE(BaseData().drawInProgress && BaseData().drawnWeekHot && BaseData().drawnDayHot);

    // Back at the login page nothing points to a pet any more.
    pets.assistantPet = fox;
    pets.drawnPetCursor = pets.drawRewardCursor = 1;
    // This is a plain uid and not a pointer to a pet, and it survives the clearing.
    pets.bigBossUid = 3;
    CPlayerData::SharedPlayerData()->ClearData();
    EXPECT_TRUE(pets.drawnPets.empty() && pets.ownedPets.empty() && pets.GetPVEPetData().empty());
    EXPECT_TRUE(!pets.assistantPet && pets.drawnPetCursor == 0 && pets.drawRewardCursor == 0);
    EXPECT_EQ(pets.bigBossUid, 3);
}

TEST_F(PetReplies, TheNewcomersPetJoinsTheFirstTeam)
{
    BaseData().SetNewbeePetIndex(3);
    session.WithPlayer([](server::Player& player) { server::SetSectionStars(player, 5000010, 1); });
    // The new pet takes the empty slot 2, and the client then sends the changed team to the server
    // itself. The answer to that second request gives the final log entry.
    session.Request(kCmdReceiveNewcomerPet);
    EXPECT_THAT(Slots(pets.GetPVEPetData()), ElementsAre(kOwl, 1600017, kFox, 1600002, 1600003));
    EXPECT_EQ(session.server.Requests(kCmdModifyPveTeam).at(0).params.GetInt("pet2"), 1600017);
    EXPECT_THAT(log.Take(), testing::EndsWith("; 2"));
}
