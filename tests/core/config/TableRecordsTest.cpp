/*
 * Pins down the binary record of each table and the rules by which cells become fields. One test
 * fills a row of every table with numbered cells, compares the digest of its record and reads the
 * record back. The others feed short rows through the text reader and look at single fields:
 * pairs, byte values, activity steps and skills by star.
 */
#include "core/config/CampaignTables.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/config/RowFields.h"
#include "platform/host/Digest.h"
#include "platform/host/Text.h"
#include "support/Tables.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
std::string RecordOf(const IConfigDataInterface& row)
{
    CBinaryWriter out;
    row.SaveToBinary(out);
    return out.Bytes();
}

// The n-th column in alphabetical order holds "n,100+n", which every kind of cell can read.
const IConfigDataInterface& AddNumberedRow(eConfigDataType table)
{
    // Describe is run on a fresh row only to collect its column titles. Sorting them ties each
    // value to its title and not to its place in Describe, so two fields that change places there
    // change the record and its digest.
    std::vector<std::string> titles;
    CRowFields fields(titles);
    CConfigTables::NewDataByType(table)->Describe(fields);
    std::ranges::sort(titles);

    std::vector<std::string> lines(2);
    int n = 0;
    for (const std::string& title : titles)
    {
        ++n;
        lines[0] += title + '|';
        // Column 3 gets "3,103", which a number reads as 3 and a list as both. The steps of an
        // activity have a form of their own: name, items and a number, here for two steps.
        lines[1] += title == "priseForDisplay" ? "a;7,8;9;b;0;10|" : host::format("%d,%d|", n, 100 + n);
    }
    test::AddRows(table, lines);
    // Takes the row with the lowest uid, so the table must hold no other row before the call.
    return *CConfigDataMgr::SharedPetDataConfigMgr()->FindDataMapByType(table).begin()->second;
}
} // namespace

// The digests come from an encoder written apart from the row classes. A change here breaks every published cache.
TEST(TableRecords, EveryTableKeepsItsTitlesOrderAndWidths)
{
    // The digests are looked up by table number, so their order has to be that of the enum.
    const char* const digests[CONFIG_TABLE_COUNT] = {
        "ad4e1753657a2467f7d97a588ec7cee3", // petConfig
        "f4932ace8916945f4584ac716e00ae69", // levelConfig
        "e94c36c3632285a00e41c3083885d4ef", // roomConfig
        "677ef35e96ff2a04efb16e425ba5e424", // chapterConfig
        "47b7118803a74a3587b6366a88397073", // storyConfig
        "f2a523df21e7258b95aa550844c61087", // starConditionConfig
        "efefdb1b612578f2e3dfcc934166e37e", // skillConfig
        "92725c11fb0925b22f9c468ddb49bcad", // buffConfig
        "6eb94397e99af410efb3c652ea7088d7", // tipsConfig
        "8247166fb94811af6d92c0cca2c36849", // itemConfig
        "c28ab6331467295c8fab2cd822c27bd2", // globalDataConfig
        "513a7eca5e7d2653d376339fe840496c", // subRoom
        "0f982f87cbbec63b813924e336f659dc", // rebornConfig
        "5eda1da32fd42a52e4d1d03c1a8ad65b", // missionConfig
        "f87c30b3ce1e7571155348cd95073b74", // composeConfig
        "d2b9099657315bb4cd69a186ecdfcf88", // refreshPetConfig
        "12d450f7bd03d60f91e4ceeb48650ffd", // specialCellConfig
        "dd42b50b84b420c979346a53b7cd5337", // activityConfig
        "94008a66747f1ea462c8898eab4d7f51", // battleGuideConfig
        "84208428fdf80f41c246973c404d6a46", // petEquipUpConfig
        "5ddf2db58a3281d41065f00d8471e0f0", // sweetGiftConfig
        "ecb7c9436e13a7d0d7457e3a860aa36b", // chestConfig
        "92a9767496144255ce26c2d714f4d2e1", // divisionConfig
        "7560de8345662468ca5cc97d9ddbe3e3", // pvpRewardConfig
        "a13a0fa852474c911ac3c9b4a7f09d97", // specialShopConfig
        "347482d558a5d21c7f12567f21c234d5", // worldBossConfig
        "18036f5e6dff95647adfc2429db7da82", // worldBossRewardConfig
    };
    for (const eConfigDataType table : AllTables())
    {
        SCOPED_TRACE(CConfigTables::TextFileName(table));
        const std::string record = RecordOf(AddNumberedRow(table));
        EXPECT_EQ(host::md5Hex(record), digests[table]);

        // The digest covers writing only. Here the record is read into a new row, which must use
        // up every byte without a failure and give the same bytes when written again.
        CBinaryReader in(record);
        const auto copy = CConfigTables::NewDataByType(table);
        copy->LoadFromBinary(in);
        EXPECT_TRUE(in.AtEnd() && !in.Failed());
        EXPECT_EQ(RecordOf(*copy), record);
    }
}

TEST(TableRecords, ALoneZeroEmptiesSomePairListsAndIsAPairInOthers)
{
    // A lone 0 in itemNeeded means no items, but "0,5" in the next column is a real pair. Of
    // "7,8,9" only the pair 7,8 is kept, because the 9 has no partner.
    test::AddRows(CONFIG_COMPOSE, {"composeUid|itemNeeded|itemNeeded1|itemNeeded4TwoStar", "1|0|0,5|7,8,9"});
    const auto& compose = *FindConfig<CComposeConfig>(1);
    EXPECT_THAT(compose.itemNeeded, IsEmpty());
    EXPECT_THAT(compose.itemNeeded1, ElementsAre(CItemNeeded{0, 5}));
    EXPECT_THAT(compose.itemNeeded4TwoStar, ElementsAre(CItemNeeded{7, 8}));

    // In this table the lone 0 does make a pair, 0,0. The second reward has no column here and
    // stays empty, and the 7 without a count becomes 7,0.
    test::AddRows(CONFIG_REBORN, {"rebornUid|equip1Reward|equip2Need", "1|0|7"});
    const auto& reborn = *FindConfig<CRebornConfig>(1);
    EXPECT_THAT(reborn.equipReward[0], ElementsAre(CPropertyPromotion{0, 0}));
    EXPECT_THAT(reborn.equipReward[1], IsEmpty());
    EXPECT_EQ(reborn.equipNeed[1], (CItemNeeded{7, 0}));
}

TEST(TableRecords, ByteCellsWrapAlsoInARoomsKey)
{
    // The key is the uid plus the level after it has been cut to a byte: 2002001 + 3 = 2002004,
    // and 257 wraps to 1, which gives 2002002.
    test::AddRows(CONFIG_ROOM, {"roomUid|roomLevel", "2002001|3", "2002001|257"});
    EXPECT_EQ(FindConfig<CRoomConfig>(2002004)->roomLevel, 3);
    EXPECT_EQ(FindConfig<CRoomConfig>(2002002)->roomLevel, 1);
}

TEST(TableRecords, IncompleteStepsAndJumpsAreDropped)
{
    // Steps are read in threes, so of the eight pieces in the second row "a;1,2;3" and "b;0;4"
    // count and "c;0" is dropped. There is one reward uid for two steps: the first gets 5 and the
    // second 0.
    test::AddRows(CONFIG_ACTIVITY, {"activityUid|priseForDisplay|rewardUid", "1|0|5", "2|a;1,2;3;b;0;4;c;0|5"});
    EXPECT_THAT(FindConfig<CActivityConfig>(1)->priseForDisplay, IsEmpty());
    const auto& steps = FindConfig<CActivityConfig>(2)->priseForDisplay;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].rewardUid, 5);
    EXPECT_EQ(steps[1].rewardUid, 0);

    // A jump is a pair of a name and a number, so "shop,5" is kept and "odd" is not.
    test::AddRows(CONFIG_ITEM, {"itemUid|pageJump", "1|0", "2|shop,5,odd"});
    EXPECT_THAT(FindConfig<CItemConfig>(1)->pageJump, IsEmpty());
    EXPECT_EQ(FindConfig<CItemConfig>(2)->pageJump.size(), 1u);
}

TEST(TableRecords, AnActivityWhoseStepCountsDifferIsRefused)
{
    // The row has two steps, so its step counts in the record agree. Setting the low byte of the
    // last count to 1 makes them differ while every byte is still there, and the reader has to
    // notice the mismatch.
    std::string record = RecordOf(AddNumberedRow(CONFIG_ACTIVITY));
    // The last count, which two ints follow.
    record[record.size() - 3 * sizeof(int)] = 1;
    CBinaryReader in(record);
    CActivityConfig().LoadFromBinary(in);
    EXPECT_TRUE(in.Failed());
}

TEST(TableRecords, AStarSkillOutOfRangeIsZero)
{
    CPetDataConfig pet;
    // The index counts from 0, so 1 is the second skill. Both 2, just past the end, and -1 must
    // give 0 without touching the vector.
    pet.petFirstPassiveSkillConfig = {11, 12};
    EXPECT_EQ(pet.GetPassiveSkill1ByIndex(1), 12);
    EXPECT_EQ(pet.GetPassiveSkill1ByIndex(2), 0);
    EXPECT_EQ(pet.GetPassiveSkill1ByIndex(-1), 0);
}
