/*
 * Runs the table baker as a separate program over a copy of the sample sources plus one extra
 * file, then checks either the tables it baked or the complaints it printed. Each test works in
 * its own folder, so it can add or delete sources without touching the installed ones. Bake does
 * the run, and ExpectRefusal builds on it for input that must be turned down.
 */
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "platform/host/Disk.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
// Runs the baker over the sample sources and one more file, "extra.txt".
class TableBaker : public testing::Test
{
protected:
    TableBaker() { std::filesystem::copy(host::installFolder() / "table-sources", folder / "sources"); }

    // True when the program exits with status 0. Its messages land in the file "errors", which
    // ExpectRefusal reads afterwards.
    bool Bake(const std::string& extra)
    {
        EXPECT_TRUE(host::writeFile(folder / "sources/extra.txt", extra));
        const std::string command = "cd '" + folder.Path().string() + "' && '" + host::installFolder().string() +
                                    "/bin/frostmoor-bake-tables' sources out 2>errors";
        return std::system(command.c_str()) == 0;
    }

    void ExpectRefusal(const std::string& extra, const std::vector<std::string>& messages)
    {
        EXPECT_FALSE(Bake(extra));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/checkfiles.aps"));
        for (const std::string& message : messages)
            EXPECT_THAT(host::readFile(folder / "errors").value_or(""), HasSubstr(message));
    }

    TempFolder folder;
};
} // namespace

TEST_F(TableBaker, ExpandsSharedValuesAndRepeats)
{
    // The range keeps its leading zero, so kind 1 with 09 gives 88109 and kind 2 with 10 gives
    // 88210. The exp column overrides the shared exp = 1, and the "=" inside a cell is plain text.
    ASSERT_TRUE(Bake("[itemConfig]\r\n"
                     "for _n = 09..10\n"
                     "itemUid = 88{_kind}{_n}\n"
                     "icon = item_{itemUid}.png\n"
                     "exp = 1\n"
                     "_kind | exp | itemName\n"
                     "1 | 5 | a = b\n"
                     "2 | 6 |\n"));
    CConfigTables tables;
    ASSERT_TRUE(tables.LoadCaches(folder / "out"));
    for (const int uid : {88109, 88110, 88209, 88210})
        ASSERT_NE(tables.Find<CItemConfig>(uid), nullptr) << uid;
    EXPECT_EQ(tables.Find<CItemConfig>(88109)->itemName, "a = b");
    EXPECT_EQ(tables.Find<CItemConfig>(88210)->icon, "item_88210.png");
    EXPECT_EQ(tables.Find<CItemConfig>(88210)->exp, 6);
}

TEST_F(TableBaker, NamesTheLineOfEachSlip)
{
    ExpectRefusal("[itemConfig]\n"
                  "icon = {icon}\n"
                  "itemUid | colour\n"
                  "1\n"
                  "2 | red\n"
                  "[nothing]\n",
                  {"extra.txt:3: itemConfig.txt has no column colour", "extra.txt:4: 1 cells under 2 titles",
                   "extra.txt:5: cannot fill in icon", "extra.txt:6: there is no table nothing"});
}

TEST_F(TableBaker, RefusesRowsThatTheGameWouldMisread)
{
    // Without this file the last message below, about iGlobalSweetMax, would not appear.
    std::filesystem::remove(folder / "sources/globals.txt");
    ExpectRefusal("[tipsConfig]\n"
                  "tipsUid | tipsType | petUid | tipsDesc\n"
                  "4301001 | 1 | 0 | 好\n"
                  "88001 | 1 | 4301001 | 好吗？\n"
                  "[petConfig]\n"
                  "petUid | petDisplayUid\n"
                  "88002 | 1\n",
                  {"uid 4301001 is also used at sources/extra.txt:3", "extra.txt:4: 4301001 is not in petConfig.txt",
                   "extra.txt:4: a question must be of kind 2", "extra.txt:7: the pet has no compose row",
                   "iGlobalSweetMax is missing"});
}
