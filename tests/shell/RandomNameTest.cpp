/*
 * Checks that a random name joins one entry from the first column of a text file to one from the
 * second, by fixing the two draws behind it.
 */
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "platform/host/Random.h"
#include "shell/login/RandomNameConfig.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
TEST(RandomName, JoinsADrawFromEachColumn)
{
    const TempFolder folder;
    engine::files::addSearchPath(folder.Path().string() + "/");
    constexpr int kLast = host::kRandomMax; // rounds up to the length of the list
    // A row counts once a carriage return ends it. The fourth text leaves its C and D row unended,
    // so even the highest draws give "AB".
    const struct
    {
        const char* file;
        int first;
        int second;
        const char* name;
    } cases[] = {
        {"A\tB\rC\tD\r", 0, kLast, "AD"},
        {"A\tB\rC\tD\r", 1 << 30, 1 << 29, "CB"},
        {"A\tB\r\nC\tD\r\n", kLast, 0, "\nCB"},
        {"A\tB\rC\tD", kLast, kLast, "AB"},
        {"\rE\r", 0, 0, "EE"},
        {"A\tB\r\tF\tG\r", kLast, kLast, "AF\tG"},
        {"", 0, 0, ""},
    };
    for (const auto& each : cases)
    {
        ASSERT_TRUE(host::writeFile(folder / "RandomName.txt", each.file));
        host::setRandomSource([each, draws = 0]() mutable { return draws++ == 0 ? each.first : each.second; });
        CRandomNameConfig names;
        names.LoadData();
        EXPECT_EQ(names.GetRandomName(), each.name);
    }
}
} // namespace
