/*
 * Runs the shared table manager on a temporary folder. Text tables or hand-made rows are saved as
 * binary caches, together with a list that holds the digest of each. The tests then alter, cut or
 * remove these files and check that a load fails, how far it got and that it announces the failure
 * once. Others cover lookups and the promise that a row keeps its address when the tables are read
 * again.
 */
#include "core/BinaryStream.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/events/EventHandleQueue.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace
{
class TableCaches : public testing::Test
{
protected:
    // The manager reads and writes its caches in the writable folder, so this must be set before a
    // test saves or loads.
    TableCaches()
    {
        engine::files::setWritableFolder(folder.Path());
        subscriptions.Add({EVENT_CONFIG_CHECK_FAILED}, [this](stEventArg*) { ++failures; });
    }

    // A missing file reads as empty text, so a comparison fails instead of the read.
    std::string Read(const std::string& name) const { return host::readFile(folder / name).value_or(""); }
    void Write(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(host::writeFile(folder / name, bytes));
    }

    // A list whose only entry vouches for these bytes as the pet table.
    void PublishPets(const std::string& bytes, const std::string& name = "petConfig.aps")
    {
        // The digest is computed from the very bytes written, so it always matches. Whatever a
        // load then refuses, it refuses for the contents or the name. The layout is a header text,
        // the number of entries, then name and digest for each, with two-byte text lengths.
        Write(name, bytes);
        CBinaryWriter list;
        list.WriteText(eLengthWidth::Short, "header");
        list.WriteInt(1);
        list.WriteText(eLengthWidth::Short, name);
        list.WriteText(eLengthWidth::Short, host::md5Hex(bytes));
        Write("checkfiles.aps", list.Bytes());
    }

    std::string PetCache()
    {
        // The save writes the other tables and the list as well, so the digests fit the files
        // until a test changes one.
        test::AddRows(CONFIG_PET, {"petUid|petName|petGroupSkill", "7|Fox|1,2", "8|Owl|3"});
        EXPECT_TRUE(tables.SaveToBinary());
        return Read("petConfig.aps");
    }

    bool LoadFails()
    {
        // Sets the count back first, so that each call checks its own load: exactly one event for
        // a failure and none for a success.
        failures = 0;
        const bool failed = !tables.LoadFromBinary();
        EXPECT_EQ(failures, failed ? 1 : 0);
        return failed;
    }

    TempFolder folder;
    CConfigDataMgr& tables = *CConfigDataMgr::SharedPetDataConfigMgr();
    EventSubscriptions subscriptions;
    int failures = 0;
};
} // namespace

TEST_F(TableCaches, TextTablesBecomeCachesAndAList)
{
    // The rows stand out of order and uid 2 comes twice. The cache has them in the order of their
    // uids, with the later value -2 for b.
    Write("globalDataConfig.txt", "configName\tconfigUid\tconfigValue\r\nb\t2\t9\r\na\t1\t1.5\r\nb\t2\t-2\r\n");
    engine::files::addSearchPath(folder.Path().string());
    tables.LoadConfig();
    ASSERT_TRUE(tables.SaveToBinary());

    // After the row count 2 come uid, value and name, low byte first. 0000c03f is the float 1.5,
    // and each name has a four-byte length before it.
    EXPECT_EQ(host::toHex(Read("globalDataConfig.aps")), "02000000"
                                                         "010000000000c03f0100000061"
                                                         "02000000000000c00100000062");
    // No header, 27 entries, and first the pet table with the digest of four zero bytes.
    EXPECT_TRUE(Read("checkfiles.aps")
                    .starts_with("\0\0\x1b\0\0\0\x0d\0petConfig.aps\x20\0"
                                 "f1d3ff8443297732862df21dc4e57262"s));
    // An empty table is saved as its count alone, four zero bytes, so it has the same digest as
    // the empty pet table.
    EXPECT_EQ(tables.getFileMD5(tables.getFilePath("subRoom.aps")), "f1d3ff8443297732862df21dc4e57262");
    EXPECT_FALSE(tables.IsLoaded());

    // This row was added after the save, so it is in no cache, and the load must remove it.
    test::AddRow<CPetDataConfig>(1);
    EXPECT_FALSE(LoadFails());
    EXPECT_TRUE(tables.IsLoaded());
    EXPECT_TRUE(ConfigRows<CPetDataConfig>().empty());
    EXPECT_EQ(tables.GlobalValue("a"), 1.5f);
}

TEST_F(TableCaches, AnAlteredOrMissingCacheStopsTheLoadThere)
{
    test::AddRow<CItemConfig>(9);
    PetCache();
    std::string items = Read("itemConfig.aps");
    // The first four bytes are the row count, so this changes one bit of the first row and leaves
    // the listed digest out of date.
    items[4] ^= 1;
    Write("itemConfig.aps", items);
    EXPECT_TRUE(LoadFails());
    // The pet table comes before the items in the list and was already read, so it keeps its two
    // rows. The load does not undo what it did before the failure.
    EXPECT_EQ(ConfigRows<CPetDataConfig>().size(), 2u);
    EXPECT_TRUE(ConfigRows<CItemConfig>().empty());

    std::filesystem::remove(folder / "itemConfig.aps");
    EXPECT_TRUE(LoadFails());
    EXPECT_FALSE(tables.IsLoaded());
}

TEST_F(TableCaches, AMalformedCacheFailsEvenWithTheRightDigest)
{
    const std::string good = PetCache();
    // Each shorter cache, from no bytes up to one byte less than the whole, comes with a correct
    // digest, so the reader itself must notice the end.
    for (std::size_t size = 0; size < good.size(); ++size)
    {
        PublishPets(good.substr(0, size));
        EXPECT_TRUE(LoadFails()) << size;
        EXPECT_TRUE(ConfigRows<CPetDataConfig>().empty());
    }
    // A byte left over after the last row is refused too.
    PublishPets(good + '\0');
    EXPECT_TRUE(LoadFails());

    // A flipped value is still a valid cache; a flipped length must not be followed.
    for (std::size_t i = 0; i < good.size(); ++i)
    {
        std::string flipped = good;
        flipped[i] ^= '\x80';
        PublishPets(flipped);
        EXPECT_TRUE(LoadFails() || ConfigRows<CPetDataConfig>().size() == 2) << i;
    }

    PublishPets(good);
    EXPECT_FALSE(LoadFails()) << "tables without an entry are skipped";
    EXPECT_EQ(FindConfig<CPetDataConfig>(8)->petName, "Owl");
}

TEST_F(TableCaches, AMissingShortOrEscapingListFails)
{
    EXPECT_TRUE(LoadFails());

    const std::string pets = PetCache();
    // The file is there and its digest is right, but a name that leads into another folder is not
    // accepted.
    PublishPets(pets, "sub/petConfig.aps");
    EXPECT_TRUE(LoadFails());

    PublishPets(pets);
    const std::string list = Read("checkfiles.aps");
    for (std::size_t size = 0; size < list.size(); ++size)
    {
        Write("checkfiles.aps", list.substr(0, size));
        EXPECT_TRUE(LoadFails()) << size;
    }
    // An empty header and then a count of ff ff ff ff with no entries behind it. The count must
    // not be believed.
    Write("checkfiles.aps", "\0\0\xff\xff\xff\xff"s);
    EXPECT_TRUE(LoadFails());
}

TEST_F(TableCaches, ATextTooLongForItsLengthIsNotWritten)
{
    // A two-byte length reaches 65535, and this name is one character longer. The save has to fail
    // rather than write a shortened length.
    test::AddRow<CPetDataConfig>(1).petName.assign(65536, 'x');
    EXPECT_FALSE(tables.SaveToBinary());
}

TEST_F(TableCaches, LookupsSearchInTableOrderAndSurviveBadNumbers)
{
    test::AddRow<CMissionConfig>(5);
    // The mission was added first, yet the search through all tables finds the item, because the
    // item table comes earlier in the table order.
    const CItemConfig& item = test::AddRow<CItemConfig>(5);
    EXPECT_EQ(tables.FindDataByUid(5, CONFIG_ANY_TABLE), &item);
    EXPECT_EQ(FindConfig<CPetDataConfig>(5), nullptr);
    // The 27 tables are numbered 0 to 26, so 27 is the first number past the end.
    for (const int number : {-1, 27, 29})
    {
        const auto table = static_cast<eConfigDataType>(number);
        EXPECT_EQ(tables.FindDataByUid(5, table), nullptr);
        EXPECT_TRUE(tables.FindDataMapByType(table).empty());
        EXPECT_EQ(tables.NewDataByType(table), nullptr);
    }
}

TEST_F(TableCaches, AReadAgainKeepsEachRowWhereItStandsAndADroppedOneReadable)
{
    PublishPets(PetCache());
    ASSERT_FALSE(LoadFails());
    // Other code may hold on to such pointers, so the rest of the test compares addresses and not
    // only contents.
    const CPetDataConfig* fox = FindConfig<CPetDataConfig>(7);
    const CPetDataConfig* owl = FindConfig<CPetDataConfig>(8);
    ASSERT_TRUE(fox && owl);
    const std::uint64_t revision = tables.Revision();

    tables.ClearData();
    test::AddRows(CONFIG_PET, {"petUid|petName", "7|Vixen"});
    EXPECT_TRUE(tables.SaveToBinary());
    ASSERT_FALSE(LoadFails());
    EXPECT_GT(tables.Revision(), revision);
    EXPECT_EQ(FindConfig<CPetDataConfig>(7), fox);
    EXPECT_EQ(fox->petName, "Vixen");
    EXPECT_TRUE(fox->petGroupSkill.empty()) << "a row takes the new contents whole";
    EXPECT_EQ(FindConfig<CPetDataConfig>(8), nullptr);
    // Row 8 can no longer be found, but its object stays alive with the old contents for those who
    // still point to it.
    EXPECT_EQ(owl->petName, "Owl");

    // When the uid returns, the same object is filled again and its old pointers see the new name.
    test::AddRows(CONFIG_PET, {"petUid|petName", "8|Barn owl"});
    EXPECT_EQ(FindConfig<CPetDataConfig>(8), owl);
    EXPECT_EQ(owl->petName, "Barn owl");
}
