// The campaign's records and rules, and what the server's replies do to them.
#include "campaign/progress/ChapterList.h"
#include "campaign/progress/Protocol.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "support/Driver.h"
#include "support/ModelLog.h"
#include "support/Tables.h"

#include <gmock/gmock.h>

using test::With;
using test::Without;
using testing::ElementsAre;

namespace
{
constexpr int kHour = 3600;
// The number is midnight at UTC+8, which is 16:00 UTC on 28 February. The expectations that count
// hours from it hold only if the game day is worked out in that zone.
constexpr int kSunday = 1772294400; // 1 March 2026, 00:00

ISFSObject Stage(int uid, const char* key, int value)
{
    return {{"stage_id", uid}, {key, value}};
}

// A stage list without buyChallengeChanceUsed is dropped whole, so the key is present here even
// when there are no purchases.
ISFSObject StageList(int type, const ISFSArray& list)
{
    return {{"type", type}, {"list", list}, {"buyChallengeChanceUsed", ISFSArray{}}};
}

// A complete result, from which the tests derive the others with With and Without. Its zero gold
// must not show up as a reward, while its 5 diamonds must, and today_times is the number that
// usedToday takes over.
ISFSObject Win(int section, int getStar)
{
    return {{"stage_id", section},
            {"is_win", 1},
            {"assist_uid", 0},
            {"get_star", getStar},
            {"user_int", 1},
            {"today_times", 4},
            {"golds_added", 0},
            {"diamonds_added", 5},
            {"item_added", ISFSArray{}},
            {"material_added", ISFSArray{}},
            {"pve_pet_info", ISFSArray{}}};
}

std::vector<int> Uids(const CChapterList::StarConditions& rows)
{
    std::vector<int> uids;
    for (const CStarConditionConfig* row : rows)
        uids.push_back(row->uid);
    return uids;
}

class Chapters : public testing::Test
{
protected:
    // The rows form a small campaign. Section 11 names a parent that has no row, 12 and 13 hang on
    // 11, and 21 opens chapter 2 once 12 is won. Chapter 3 is hard, chapters 4 and 5 are explore
    // chapters, and 61 has a type that the list does not keep. Changing a star count or limit here
    // changes the numbers expected in nearly every test below.
    Chapters()
    {
        driver.HostScene();
        test::AddRows(CONFIG_CHAPTER,
                      {"sectionUid|chapterUid|sectionType|neededSectionUid|parentSection|rankLimit|sectionStarCount|"
                       "sectionDailyCountLimit|visibleWeek",
                       "11|1|0|0|999|0|3|5|0", "12|1|0|0|11|0|2|0|0", "13|1|0|0|11|2|3|0|0", "21|2|0|12|0|0|3|0|0",
                       "31|3|1|0|0|0|3|5|0", "41|4|2|0|0|0|1|3|0", "42|4|2|0|0|0|1|3|0", "51|5|2|0|0|0|1|3|1",
                       "52|5|2|0|0|0|1|3|7", "53|5|2|0|0|0|1|3|3", "61|6|4|0|0|0|1|0|0"});
        test::AddRows(CONFIG_CHEST, {"chestUid|chapterUid|needStarCount", "71|1|4", "72|3|1"});
        test::AddRows(CONFIG_PET, {"petUid|petSize|petStar|petCommandValue", "101|2|3|100"});
        test::AddRows(CONFIG_SUB_ROOM, {"subRoomUid|subRoomType", "1|2"});
        test::SetGlobal("iGlobalBTPRankMax", 1);
        test::SetGlobal("iGlobalBTPEquipRankMax", 1);
        test::SetGlobal("iGlobalBTPLevel02", 1);
        list = &ChapterList();
    }

    // Casts away const so that a test can alter a row in place after the tables are filled. The
    // uid must have a row, because the result of the lookup is dereferenced unchecked.
    static CChapterConfig& Row(int uid) { return const_cast<CChapterConfig&>(*FindConfig<CChapterConfig>(uid)); }
    static void FieldOnePet(int slot) { PetList().GetPVEPetData()[slot] = PetList().StorePet(Pet()); }
    static ISFSObject Pet() { return {{"pet_id", 101}, {"level", 1}, {"star", 1}}; }
    int Stars(int section) const { return list->GetSectionDataByUid(section)->stars; }

    // Members are built in the order of declaration, so the driver exists before the log and is
    // destroyed after it.
    Driver driver;
    test::ModelLog log;
    CChapterList* list;
};
} // namespace

TEST_F(Chapters, AnExploreChapterBeginsAtItsFirstRowThatIsOpenOnTheGameDay)
{
    // Sets the server's clock, empties the list and has it built again by an empty explore reply.
    // Without ClearData the chapter of the moment before could remain. A missing chapter counts as
    // 0 sections.
    const auto sectionsAt = [&](int moment) {
        CLoginData::ShareLoginData()->dailyResetHour = 5;
        CLoginData::ShareLoginData()->serverClock = moment;
        list->ClearData();
        log.Ok(kCmdGetStageList, StageList(SECTION_EXPLORE, {}));
        const CChapterData* chapter = list->GetChapterDataByUid(5);
        return chapter ? chapter->sections.size() : 0;
    };
    // With the reset at 5, Sunday 04:00 still belongs to Saturday, and none of the days 1, 7 and 3
    // is open. From 05:00 the row for day 7 is, so the chapter holds 52 and 53, although 53 is for
    // day 3. Monday begins at hour 29, where 51 with day 1 leads and all three rows are in.
    EXPECT_EQ(sectionsAt(kSunday + 4 * kHour), 0u);
    EXPECT_EQ(sectionsAt(kSunday + 5 * kHour), 2u);
    EXPECT_EQ(sectionsAt(kSunday + 28 * kHour), 2u);
    EXPECT_EQ(sectionsAt(kSunday + 29 * kHour), 3u);
    // Chapters are counted from 0 within their type, so 4 is at 0 and 5 at 1, and an index past
    // the end gives uid 0. Section 53 gives 1, the place of its chapter, although it is itself the
    // third section there.
    EXPECT_EQ(list->GetChapterUidByIdx(SECTION_EXPLORE, 1), 5u);
    EXPECT_EQ(list->GetChapterUidByIdx(SECTION_EXPLORE, 2), 0u);
    EXPECT_EQ(list->GetIdxBySectionUid(53), 1);
    EXPECT_EQ(list->GetSectionDataByUid(61), nullptr);
}

TEST_F(Chapters, StarsUnlockSectionsChaptersAndChests)
{
    EXPECT_TRUE(list->IsSectionUnlocked(11)); // its parent is in no table
    EXPECT_FALSE(list->IsSectionUnlocked(12));
    EXPECT_EQ(list->GetUnLockChapterListCount(), 1);

    // Section 11 holds at most 3 stars, so the 5 given here count as 3. That is why chest 71,
    // which needs 4, stays shut until section 12 adds one more.
    list->AddOrModifyChapterData(11, 5, 0, false);
    EXPECT_TRUE(list->IsSectionUnlocked(12));
    EXPECT_FALSE(list->IsSectionUnlocked(13)); // needs level 2
    EXPECT_FALSE(list->ChestCanGet(list->GetChestDataByChestUid(71)));

    // Section 21 needs 12, so this star opens chapter 2 and raises the count from 1 to 2.
    list->AddOrModifyChapterData(12, 1, 0, false);
    list->AddOrModifyChapterData(31, 3, 0, false);
    EXPECT_EQ(list->GetUnLockChapterListCount(), 2);
    EXPECT_TRUE(list->ChestCanGet(list->GetChestDataByChestUid(71)));
    EXPECT_FALSE(list->ChestCanGet(list->GetChestDataByChestUid(72))); // hard stars do not count

    EXPECT_EQ(log.Ok(kCmdReceiveChest, {{"chest_id", 71}, {"golds_added", 9}}), "140(71); 9; 4");
    EXPECT_FALSE(list->ChestCanGet(list->GetChestDataByChestUid(71)));
    // After the list is emptied, only what the reply names is taken: 72 is, and 71 is free again
    // although it was received a moment ago.
    list->ClearData();
    EXPECT_EQ(log.Ok(kCmdGetChests, {{"list", ISFSArray{72}}}), "139");
    EXPECT_FALSE(list->GetChestDataByChestUid(71)->taken);
    EXPECT_TRUE(list->GetChestDataByChestUid(72)->taken);
}

TEST_F(Chapters, AListBringsAttemptsAndPurchasesAndABadTypeIsDropped)
{
    BaseData().chapterCount = 2;
    BaseData().challengeCount = 3;
    // The bonus of chapterCount is added to a daily limit, 5 + 2 = 7, but a limit of 0 stays 0,
    // whatever the bonus.
    EXPECT_EQ(list->GetSectionDataByUid(11)->GetTodayMaxTimes(), 7);
    EXPECT_EQ(list->GetSectionDataByUid(12)->GetTodayMaxTimes(), 0);

    ISFSObject hard = StageList(SECTION_HARD, {Stage(31, "stars", 2)});
    hard.Put("today_ts_list", ISFSArray{Stage(31, "times", 1), Stage(31, "times", 4)});
    hard.Put("buyChallengeChanceUsed", ISFSArray{Stage(31, "cnt", 1).Put("price", 60)});
    // Each of these differs from a good reply in one point. The log stays empty, and RequestData
    // still returns true afterwards, so a dropped reply does not count as the list having arrived.
    for (const ISFSObject& bad :
         {With(hard, "type", 4), With(hard, "type", -1), Without(hard, "buyChallengeChanceUsed")})
        EXPECT_EQ(log.Ok(kCmdGetStageList, bad), "");
    EXPECT_TRUE(list->RequestData(SECTION_HARD, false));
    EXPECT_EQ(log.Ok(kCmdGetStageList, hard), "7");
    EXPECT_FALSE(list->RequestData(SECTION_HARD, false));
    // Two entries name section 31, with 1 and then 4 attempts. The later one stands: they are not
    // added up, and the first is not kept.
    EXPECT_EQ(list->GetSectionDataByUid(31)->GetTimesLeft(), 5 + 6 - 4);

    // A second list replaces the first for its type, so 41, which is absent from it, loses its
    // data while 42 keeps its own.
    log.Ok(kCmdGetStageList, StageList(SECTION_EXPLORE, {Stage(41, "stars", 0), Stage(42, "stars", 0)}));
    log.Ok(kCmdGetStageList, StageList(SECTION_EXPLORE, {Stage(42, "stars", 0)}));
    EXPECT_FALSE(list->GetSectionDataByUid(41)->hasData);
    EXPECT_TRUE(list->GetSectionDataByUid(42)->hasData);
}

TEST_F(Chapters, ConditionsFollowTheStarsUntilAllAreWon)
{
    for (const int uid : {81, 82, 83, 84})
        test::AddRow<CStarConditionConfig>(uid);
    for (CChapterConfig* row : {&Row(11), &Row(12)})
    {
        row->oneStarCondition = {81};
        // 999 has no row, and the getters must leave it out, because Uids dereferences every entry
        // they return.
        row->twoStarCondition = {999, 82};
        row->threeStarCondition = {83};
        row->allStarCondition = {84};
    }
    using List = std::vector<int>;
    // The index is the number of stars held. The first table is what to win next, the second what
    // the last star was won for. With none yet, both give the first condition. At 3 stars, the
    // full count of section 11, both give the condition for all stars, and one star beyond that
    // gives nothing.
    const List next[] = {{81}, {82}, {83}, {84}, {}};
    const List won[] = {{81}, {81}, {82}, {84}, {}};
    for (unsigned char stars = 0; stars <= 4; ++stars)
    {
        EXPECT_EQ(Uids(list->GetStarCondConfigByUid(11, stars)), next[stars]);
        EXPECT_EQ(Uids(list->GetStarCondConfigByFinishStar(11, stars)), won[stars]);
    }
    // Section 12 has only 2 stars to win, so 2 already lead to the condition for all stars, and
    // its third condition is passed over.
    EXPECT_THAT(Uids(list->GetStarCondConfigByUid(12, 2)), ElementsAre(84));
    EXPECT_TRUE(list->GetStarCondConfigByUid(999, 0).empty());
}

TEST_F(Chapters, TheEnemyTeamKeepsItsGapsAndTheDifficultyIsAlwaysANumber)
{
    test::SetGlobal("iGlobalDifficulty01", 20);
    test::SetGlobal("iGlobalDifficulty02", 5000);
    // No enemy team has been set up yet, and the factor falls back to 1.
    EXPECT_EQ(list->GetSectionDifficultyFactor(), 1);
    // The team is keyed by position, counted from 1. The 0 and the unknown pet 999 leave positions
    // 1 and 3 empty without moving the others up, so two pets stand at 2 and 4. The level list is
    // shorter than the pet list, which must not be read past its end.
    Row(11).petUid = {0, 101, 999, 101};
    Row(11).petLevel = {0, 7};
    const PetTeam& team = list->InitArmyTeamByUid(11);
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team.at(2)->level, 7);
    EXPECT_EQ(team.at(4)->star, 1);

    // The factor takes no uid. It follows the section whose team was set up last, here 11, so
    // altering that row is enough.
    const auto factorOf = [&](int difficulty) {
        Row(11).sectionDifficulty = difficulty;
        return list->GetSectionDifficultyFactor();
    };
    EXPECT_EQ(factorOf(0), 0);
    EXPECT_EQ(factorOf(50), 1);
    // Until now the player had no pet in the field, and a difficulty of 50 gave 1. With one pet it
    // gives 0.125, and the results stay within 0 and 1, as -50 and 500 show.
    FieldOnePet(1);
    EXPECT_EQ(factorOf(-50), 0);
    EXPECT_FLOAT_EQ(factorOf(50), 0.125f);
    EXPECT_EQ(factorOf(500), 1);
}

TEST_F(Chapters, OnlyAWinForAStarAddsOneUpToTheSectionsCount)
{
    list->AddOrModifyChapterData(12, 1, 0, false);
    // A lost battle changes neither stars nor attempts, even though the reply asks for a star and
    // carries today_times 4.
    EXPECT_EQ(log.Ok(kCmdPveResult, With(Win(12, kGainStar), "is_win", 0)), "19(1)");
    EXPECT_EQ(list->GetSectionDataByUid(12)->usedToday, 0);
    EXPECT_EQ(log.Ok(kCmdPveResult, Win(12, kKeepStars)), "7; 82(12,1); 19(1,1)");
    EXPECT_EQ(Stars(12), 1);
    EXPECT_EQ(list->GetSectionDataByUid(12)->usedToday, 4);
    // The first win lifts section 12 from 1 star to its full 2, and the second must leave it
    // there.
    for (int i = 0; i < 2; ++i)
    {
        log.Ok(kCmdPveResult, Win(12, kGainStar));
        EXPECT_EQ(Stars(12), 2);
    }
    // Three wins have been answered, yet one entry remains: each result replaces the rewards of
    // the one before, and the zero gold makes no entry.
    EXPECT_THAT(list->lastRewards, ElementsAre(CItemNeeded{kDiamondItemUid, 5}));
}

TEST_F(Chapters, AResultShowsNoExperienceOfTheBattleBefore)
{
    FieldOnePet(2);
    log.Ok(kCmdPveResult, With(Win(11, 0), "pve_pet_info", ISFSArray{With(Pet(), "exp_added", 30)}));
    // The pet stands in position 2, so its experience is at index 1 of the five.
    EXPECT_THAT(list->expAdded, ElementsAre(0, 30, 0, 0, 0));
    // This reply has no exp_added, so the 30 must go back to 0. Its level 9 does not reach the
    // stored pet either.
    log.Ok(kCmdPveResult, With(Win(11, 0), "pve_pet_info", ISFSArray{With(Pet(), "level", 9)}));
    EXPECT_THAT(list->expAdded, ElementsAre(0, 0, 0, 0, 0));
    EXPECT_EQ(PetList().GetPetDataByUid(101)->level, 1);
}

TEST_F(Chapters, AQuickClearUsesTheAllowanceAndMayBringTheBlackMarket)
{
    test::SetGlobal("iGlobalSpecialStoreShowVIP", 5);
    list->AddOrModifyChapterData(11, 1, 0, false);
    BaseData().induceBattle = 2;
    // The reply has no induce_cnt, so a single use is taken from the allowance, 2 to 1.
    const ISFSObject reply = With(Win(11, kGainStar), "high_shop_add_time", sfs::Long(60));
    EXPECT_EQ(log.Ok(kCmdQuickClear, reply), "7; 49; 163");
    EXPECT_EQ(BaseData().induceBattle, 1);
    EXPECT_EQ(BaseData().sweet, -1);
    // At the VIP level set above, the notice 163 is no longer sent. The count of 3 is more than
    // the 1 use left, and the allowance stops at 0 instead of going to -2.
    BaseData().vipLevel = 5;
    EXPECT_EQ(log.Ok(kCmdQuickClear, With(reply, "induce_cnt", 3)), "7; 49");
    EXPECT_EQ(BaseData().induceBattle, 0);
    EXPECT_EQ(BaseData().highShopTimeLeft, 60);
    // Both replies asked for a star, but a quick clear adds none.
    EXPECT_EQ(Stars(11), 1);
}

// The box that sent a quick clear waits for its outcome, so every answer but a whole success tells it of the failure,
// and a code without a text of its own still tells the player.
TEST_F(Chapters, EveryRefusedOrIncompleteQuickClearIsAFailure)
{
    // Only one text is in the table, so 1066 finds its own, while 1072 and 1234 fall back to the
    // general text with the code in it.
    test::AddRows(CONFIG_TIPS, {"tipsUid|tipsDesc", "16310045|no attempts"});
    list->AddOrModifyChapterData(11, 1, 0, false);
    for (const auto& [status, said] : {std::pair(1071, "153; 79"),
                                       {1066, "no attempts; 79"},
                                       {1072, "系统错误，错误编码：1072; 79"},
                                       {1047, "糖果值不足！; 79"},
                                       {1234, "系统错误，错误编码：1234; 79"}})
        EXPECT_EQ(log.Reply(kCmdQuickClear, {{"status", status}}), said) << status;
    // The status is good here but a part of the result is missing, and this must end in the same
    // failure notice as a refusal.
    EXPECT_EQ(log.Ok(kCmdQuickClear, Without(Win(11, kGainStar), "pve_pet_info")), "79");
    EXPECT_EQ(log.Reply(kCmdQuickClear, Win(11, kGainStar)), "79") << "no status";
}
