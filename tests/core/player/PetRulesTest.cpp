// A pet's values, skills and next steps, and the collection's lookups, on a few rows with hand-worked results.
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "support/Tables.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
constexpr int kSmall = 101;
constexpr int kMiddle = 201;
constexpr int kLarge = 401;

// The tables are small enough to work out by hand: 101 is the fully described small pet, and the
// other rows serve sorting, team and lookup cases.
class PetRules : public testing::Test
{
protected:
    PetRules()
    {
        const std::pair<const char*, float> globals[] = {
            {"iGlobalBTPStar", 2},        {"iGlobalBTPLevel01", 50},         {"iGlobalBTPLevel02", 1},
            {"iGlobalBTPRank", 30},       {"iGlobalBTPRankMax", 10},         {"iGlobalBTPEquip", 4},
            {"iGlobalBTPEquipRank", 60},  {"iGlobalBTPEquipRankMax", 9},     {"iGlobalPetAttribute01", 2},
            {"iGlobalPetAttribute02", 4}, {"iGlobalPetLevelMax", 61},        {"iGlobalStar1Multi", 1},
            {"iGlobalStar3Multi", 1.5f},  {"iGlobalStar4Multi", 2},          {"fGlobalRelifeAdvance", 0.1f},
            {"iGlobalRelifeMax", 9},      {"iGlobalIndividualValues01", 10}, {"iGlobalIndividualValues02", 5}};
        for (const auto& [name, value] : globals)
            test::SetGlobal(name, value);
        test::AddRows(CONFIG_PET, {"petUid|petSize|petClass|petStar|petCommandValue", "102|1|2|1|100", "103|1|1|1|300",
                                   "104|1|1|1|400", "201|2|2|9|500", "401|4|3|1|1000"});
        test::AddRows(CONFIG_PET,
                      {"petUid|petSize|petClass|petStar|petCommandValue|petSpeed|petAttack|petStrongValue|petDefend|"
                       "petLives|petFirstPassiveSkillConfig|petSecondPassiveSkillConfig|petThirdPassiveSkillConfig|"
                       "petSecondPassiveSkillUnlockLevel|petThirdPassiveSkillUnlockLevel|petAddSkillNeedPoints",
                       "101|1|1|3|200|2|1000|400|80|2000|11,12,13,14,15|21,22,23|31,32|1|3|1,2"});
        // Columns with a comma hold an id and an amount, so 7,5 asks for five of item 7 and 3,20
        // grants 20 of property 3. Pet 101 has one stage at rebirth 1 and two at rebirth 2.
        // Property 9 in the first row matches none of the battle values.
        test::AddRows(
            CONFIG_REBORN,
            {"rebornUid|petUid|curRebornCount|equipLv|endNeed|equip1Need|equip2Need|equip1Reward|equip2Reward",
             "1|101|1|1|5|7,1|7,1|1,1|2,2,9,99", "2|101|2|1|31|7,3|7,5|1,10|3,20", "3|101|2|2|31|7,9|7,9|1,100|4,200",
             "4|101|3|1|40|7,1|7,1|1,5000|0"});
        // The third row is for size 2, so a small pet has no training beyond level 2.
        test::AddRows(CONFIG_PET_EQUIP_UP, {"petEquipUpUid|petSize|equipLv|equip4Need|equip4Reward", "1|1|1|50|4,3",
                                            "2|1|2|60|4,30", "3|2|1|70|4,300"});
        test::AddRows(CONFIG_ITEM, {"itemUid|itemPriceType", "7|2", "8|5", "9|5"});
        test::AddRows(CONFIG_COMPOSE, {"composeUid|petUid|itemNeeded|itemNeeded1|itemNeeded4FourStar|MoneyNeeded1|"
                                       "MoneyNeeded4FiveStar|itemNeeded4FiveStar",
                                       "1|101|8,10|8,1|8,40|500|1|8,50", "2|401|9,10|0|0|500|0|0"});
    }

    // Owning a uid a second time changes the existing record, so a test can call this repeatedly
    // for one pet and earlier references still refer to it.
    static CPetData& Own(int uid, int level = 1, int rebirths = 0)
    {
        return *PetList().AddOrModifyPetData(CPetList::MakePet(uid, level, rebirths), false);
    }

    static std::vector<int> Uids(const std::vector<CPetData*>& pets)
    {
        std::vector<int> uids;
        for (const CPetData* pet : pets)
            uids.push_back(pet->petUid);
        return uids;
    }
};
} // namespace

TEST_F(PetRules, BaseAttributesAreWorkedOutInSinglePrecision)
{
    // At level 31 with three stars, 1000 gives 625 before rebirths. Two rebirths at 0.1 each make
    // 625 × 1.2 = 750; nine make 625 × 1.95 = 1218.75.
    EXPECT_EQ(CPetList::GetCurValue(1000, 31, 2, 3), 750.0f);
    EXPECT_EQ(CPetList::GetCurValue(1000, 31, 9, 3), 1218.75f); // the last rebirth counts one and a half
    // Six stars have no multiplier, and the value becomes 0.
    EXPECT_EQ(CPetList::GetCurValue(1000, 31, 2, 6), 0.0f);
    // In double precision these would truncate to 114 and 221.
    EXPECT_EQ(CPetList::GetCurValue(400, 4, 0, 3), 115.0f);
    EXPECT_EQ(CPetList::GetCurValue(400, 15, 3, 3), 220.99998474121094f);
}

TEST_F(PetRules, BattlePowerSumsRebirthsLevelStarAndEquipment)
{
    CPetData& pet = Own(kSmall, 21, 2);
    pet.equipLevels[0] = 3;
    pet.equipGrades[0] = 2;
    // Two rebirths give 2 × 200 × 30 / 10 = 1200, and level and star give 396. Training levels 3,
    // 1, 1 and 1 give 6 + 2 + 2 + 2, and the one raised grade gives 200 × 60 / 9. The sum is cut
    // to a whole number, and one more rebirth adds 600.
    EXPECT_EQ(pet.GetCommandValues(), 2941); // 1200 + 396 + 6 + 2 + 2 + 2 + 1333.33
    EXPECT_EQ(pet.GetNextReliveCommandValues(), 3541);

    // This global is a divisor, so a value of 0 has to give a power of 0 instead of a division by
    // zero.
    test::SetGlobal("iGlobalBTPEquipRankMax", 0);
    EXPECT_EQ(pet.GetCommandValues(), 0);
}

TEST_F(PetRules, BattleValuesAddWhatEquipmentHasEarned)
{
    CPetData& pet = Own(kSmall, 31, 2);
    pet.equipGrades[0] = 2;
    pet.equipLevels[3] = 2;
    // The battle values are stored, so they must be worked out again after the grades and levels
    // are changed by hand.
    CPetList::CalculatePetData(&pet);
    const auto next = [] {
        const stBattleValues& values = PetList().nextValues;
        return std::array{values.attack, values.strongValue, values.defend, values.lives};
    };
    // The finished stage of rebirth 1 gives attack 1 and strong value 2. The raised first slot
    // adds the 10 of the current stage, and training slot 4 to level 2 adds 3 lives.
    EXPECT_THAT((std::array<int, 5>{pet.attack, pet.strongValue, pet.defend, pet.lives, pet.speed}),
                ElementsAre(750 + 1 + 10, 300 + 2, 60, 1500 + 3, 2));
    // The preview goes into the shared nextValues, which the next preview overwrites, so it is
    // read at once. A further star raises the base from 750 to 900 and keeps both kinds of bonus.
    PetList().GetNextRarityData(kSmall);
    EXPECT_THAT(next(), ElementsAre(900 + 11, 360 + 2, 72, 1800 + 3));
    // All of this stage's promotions, and no training.
    PetList().GetNextReliveData(kSmall);
    // 625 × 1.3 = 812.5 is cut to 812. The attack bonus is 1 + 10 + 100 from every stage up to the
    // new rebirth, and the 3 lives from training are missing.
    EXPECT_THAT(next(), ElementsAre(812 + 111, 325 + 2, 65 + 20, 1625 + 200));
}

TEST_F(PetRules, SkillPointsComeFromRebirthsAndALockedSlotEndsTheSearch)
{
    const struct
    {
        int rebirths, second, third;
        // Each rebirth is one point, and raising a skill costs 1 and then 2. Skill 23 has used
        // three points, so the third slot can rise at 4 rebirths but not at 3. With 23 and 32 both
        // lists are at their end. In the last case the empty second slot stops the search before
        // the third is looked at.
        bool canRaise;
    } cases[] = {{0, 21, 31, false}, {1, 21, 31, true},  {1, 22, 31, false}, {3, 23, 31, false},
                 {4, 23, 31, true},  {3, 23, 32, false}, {9, 23, 32, false}, {9, 0, 31, false}};
    for (const auto& [rebirths, second, third, canRaise] : cases)
    {
        CPetData& pet = Own(kSmall, 1, rebirths);
        pet.passiveSkills = {13, second, third, 0};
        EXPECT_EQ(pet.PetSkillCanlUp(), canRaise) << rebirths << " " << second << " " << third;
    }

    CPetData& pet = Own(kSmall, 1, 2);
    // 99 is not in the third list and counts as level 0. Levels are positions from 0, so skill 13
    // has level 2, and a slot number outside the four gives -1.
    pet.passiveSkills[2] = 99;
    EXPECT_THAT((std::array{pet.GetSkillLevelByNo(0), pet.GetSkillLevelByNo(2), pet.GetSkillLevelByNo(4),
                            pet.GetSkillLevelByNo(-1), pet.GetSkillMaxLevelByNo(3), pet.GetSkillMaxLevelByNo(4)}),
                ElementsAre(2, 0, -1, -1, -1, 0));
    // Two rebirths pass the second slot's limit of 1 but not the third's limit of 3; the fourth
    // slot has no skills.
    EXPECT_TRUE(pet.IsSkillUnlocked(1));
    EXPECT_FALSE(pet.IsSkillUnlocked(2) || pet.IsSkillUnlocked(3) || pet.IsSkillUnlocked(4));
    EXPECT_EQ(pet.GetPetActiveSkillNextUid(), 14);
    // There is no next skill from four stars on, even though the list has a fifth entry.
    pet.star = 4;
    EXPECT_EQ(pet.GetPetActiveSkillNextUid(), 0);
}

TEST_F(PetRules, PicturesFollowGradeAndStarAndEndAtTheTop)
{
    // Grade pictures are numbered one above the rebirth count, so 8 rebirths show 09 and lead to
    // 10.
    CPetData& pet = Own(kSmall, 1, 8);
    EXPECT_THAT(
        (std::array{pet.GetPetBack(), pet.GetPetGardePNG(), pet.GetPetNextGardePNG(), pet.GetPetNextrarityPNG()}),
        ElementsAre("case_pet_s.png", "icon_pet_grade_09.png", "icon_pet_grade_10.png", "icon_pet_rarity_04.png"));
    // Past the top there is no next picture and the name is empty, while the unlock picture falls
    // back to grade 01.
    pet.rebirthCount = 10;
    pet.star = 5;
    EXPECT_THAT((std::array{pet.GetPetBack(), pet.GetPetEquipUnlockLv(10), pet.GetPetNextGardePNG(),
                            pet.GetPetNextrarityPNG()}),
                ElementsAre("case_pet_d.png", "icon_pet_grade_01.png", "", ""));
}

TEST_F(PetRules, EvolutionAndFittingDependOnGradesLevelAndStock)
{
    // Nothing is owned yet, and without a pet there is no rebirth count to choose a row by.
    EXPECT_EQ(PetList().GetRebornConfigByUid(kSmall), nullptr);
    CPetData& pet = Own(kSmall, 31, 2);
    pet.equipGrades = {2, 1, 2, 2};
    EXPECT_FALSE(pet.PetCanEvolution());
    // The second slot is still at grade 1 and asks for five of item 7, so four are not enough. The
    // first slot, at grade 2, would need nine.
    Warehouse().AddMaterialToList(7, 4, false);
    EXPECT_FALSE(pet.PetEquiCanUp());
    Warehouse().AddMaterialToList(7, 5, false);
    EXPECT_TRUE(pet.PetEquiCanUp());
    // Index 1 is the second slot, so this is equip2Reward of the row for rebirth 2 and grade 1.
    // Index 4 lies beyond the four slots and gives null.
    EXPECT_THAT(*PetList().GetNextLevelPropertyPromotion(kSmall, 1), ElementsAre(CPropertyPromotion{3, 20}));
    EXPECT_EQ(PetList().GetNextEquipLevelItemNeeded(kSmall, 4), nullptr);

    pet.equipGrades[1] = 2;
    EXPECT_TRUE(pet.PetCanEvolution());
    // endNeed is 31 for this rebirth, so one level less blocks evolution even with all grades
    // raised.
    pet.level = 30;
    EXPECT_FALSE(pet.PetCanEvolution());
    pet.rebirthCount = 8; // no rows, so nothing is asked
    EXPECT_TRUE(pet.PetCanEvolution());
    // 9 is iGlobalRelifeMax, and at that count evolution stops whatever the rows say.
    pet.rebirthCount = 9;
    EXPECT_FALSE(pet.PetCanEvolution());

    // Training costs are looked up by size and current level, which gives 60 here. At level 3 the
    // only further row belongs to another size, so there is no next upgrade.
    pet.equipLevels[3] = 2;
    EXPECT_EQ(pet.GetPetRankNeedCoinsByIndex(3), 60);
    pet.equipLevels[3] = 3;
    EXPECT_EQ(PetList().GetNextEquipUpAtrribute(kSmall, 3), nullptr);
}

// Nobody is logged in, so the player has no gold.
TEST_F(PetRules, ComposingAsksOnlyForFragmentsButAStarAlsoForGold)
{
    // Pet 101 is not owned and asks for ten of item 8, which the 50 cover. Its price of 500 does
    // not stand in the way of composing.
    Warehouse().AddMaterialToList(8, 50, false);
    EXPECT_TRUE(PetList().FindAllPetStatus(false));
    EXPECT_FALSE(PetList().FindAllPetStatus(true));

    CPetData& pet = Own(kSmall);
    EXPECT_TRUE(pet.PetCanAdvance());
    // The 50 fragments are enough for the fifth star, but that step also costs 1 gold. The fourth
    // star has no price in the table, so the pet could advance at three stars.
    pet.star = 4;
    EXPECT_FALSE(pet.PetCanAdvance());
    pet.star = 2; // no fragments listed
    EXPECT_FALSE(PetList().FindAllPetStatus(false));
    pet.star = 5;
    EXPECT_FALSE(pet.PetCanAdvance());
    // At five stars there is no further step: the fragment lookup gives the itemNeeded1 entry, and
    // the price is 0.
    EXPECT_EQ(*PetList().GetComposePetNeeded(kSmall), (CItemNeeded{8, 1}));
    EXPECT_EQ(PetList().GetCoinCountByPetUid(kSmall), 0);
}

TEST_F(PetRules, TheCollectionSortsFiltersAndKnowsItsBestTeam)
{
    CPetList& pets = PetList();
    for (const int uid : {kLarge, 104, 103, 102})
        Own(uid);
    Own(kSmall, 21);
    pets.SortPetList(CPetList::SORT_BY_LEVEL, false);
    // Only 101 is above level 1; the pets that tie follow by rising uid.
    EXPECT_THAT(Uids(pets.ownedPets), ElementsAre(101, 102, 103, 104, 401));
    pets.SortPetList(CPetList::SORT_BY_SIZE, true);
    EXPECT_THAT(Uids(pets.GetPetListByType(CPetList::PICK_ALL)), ElementsAre(104, 103, 102, 101, 401));
    pets.SortPetList(CPetList::SORT_BY_POWER, false);
    // The powers are 416, 404, 312 and 104, so 101 stands second because of its level and star.
    EXPECT_THAT(Uids(pets.GetPetListByType(CPetList::PICK_SMALL)), ElementsAre(104, 101, 103, 102));
    // Pick type 2 goes by class and not by size: 102 is a small pet of class 2. An unknown type
    // gives an empty list.
    EXPECT_THAT(Uids(pets.GetPetListByType(CPetList::ePickType{2})), ElementsAre(102));
    EXPECT_TRUE(pets.GetPetListByType(CPetList::ePickType{9}).empty());
    // The best team takes the three strongest small pets and the large one; 102 with its 104 is
    // left out.
    EXPECT_EQ(pets.GetMaxCommand(), 416 + 404 + 312 + 1040);

    // The PVE check asks for ownership first, while the PVP check looks only at the size the
    // position needs.
    EXPECT_EQ(pets.CheckPetIntoTeam(kMiddle, 1), TEAM_PET_NOT_OWNED);
    EXPECT_EQ(pets.CheckPvpPetIntoTeam(kMiddle, 1), TEAM_FITS);
    Own(kMiddle);
    EXPECT_EQ(pets.CheckPetIntoTeam(kMiddle, 2), TEAM_FITS);
    EXPECT_EQ(pets.CheckPetIntoTeam(kMiddle, 3), TEAM_NEEDS_SMALL_PET);
    EXPECT_EQ(pets.CheckPvpPetIntoTeam(kSmall, 2), TEAM_NEEDS_MIDDLE_PET);
}

TEST_F(PetRules, TheScriptedTeamSkipsBadEntriesAndIsBuiltOnce)
{
    // In the first row, uid 0 is an empty place, 999 has no pet row and 102 has no rebirth count,
    // because that list is one entry short. Positions are kept, so the pets left stand at 1 and 4.
    test::AddRows(CONFIG_BATTLE_GUIDE, {"guideUid|sectionUid|guidePetUid|guidePetLevel|guidePetReliveCount",
                                        "1|50|201,0,999,101,102|1,0,1,31,1|0,0,0,2", "2|51|102|1|0"});
    EXPECT_TRUE(CPlayerData::HasBattleGuid(51));
    EXPECT_FALSE(CPlayerData::HasBattleGuid(52));

    const PetTeam& team = PetList().GetTutorialPVEPetData(50);
    EXPECT_THAT(team, ElementsAre(testing::Key(1), testing::Key(4)));
    EXPECT_THAT(team.at(1)->passiveSkills, ElementsAre(0, 0, 0, 0)); // its star is beyond its skill list
    EXPECT_THAT(team.at(4)->passiveSkills, ElementsAre(13, 21, 31, 0));
    // Level 31 with two rebirths gives 750, and the finished stage of rebirth 1 adds 1.
    EXPECT_EQ(team.at(4)->attack, 751);
    // The team built for section 50 is returned for 51 as well, so ClearTutorialData has to run
    // before another section's team can be built.
    EXPECT_EQ(PetList().GetTutorialPVEPetData(51).size(), 2u);
    PetList().ClearTutorialData();
    EXPECT_EQ(PetList().GetTutorialPVEPetData(51).size(), 1u);
}

TEST_F(PetRules, TheConsistencyCheckNamesTheFirstFault)
{
    std::string problem;
    const auto check = [&] { return CPlayerData::SharedPlayerData()->CheckAllData(problem) ? "" : problem; };
    // With no pets owned, the check reaches the pet table, where the second skill list of 101 has
    // three entries.
    EXPECT_EQ(check(), "宠物：101二号位技能数量不为四个或零个");
    // Owned pets are checked before the table, so the skill missing from its table is now named
    // first. Pet 401 has no skills to fail on, and its missing reborn row is reported instead.
    Own(kSmall);
    EXPECT_EQ(check(), "宠物：101的技能：13不存在于skillConfig");
    PetList().ClearData();
    Own(kLarge);
    EXPECT_EQ(check(), "宠物：401不存在于rebornConfig");
}
