/*
 * Checks how CConfigReader cuts a text table into a title row and data rows, how cells are found
 * and converted, and how the row cursor moves. Most cases are irregular on purpose: blank lines,
 * byte order marks, missing cells and a file that is not there. The titles come from the first
 * line that is not empty, and only the rows after it are counted.
 */
#include "core/config/ConfigReader.h"

#include "platform/host/Disk.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// Each row as its cells in brackets.
std::vector<std::string> RowsOf(const std::string& text)
{
    CConfigReader reader;
    reader.LoadText(text);
    std::vector<std::string> rows;
    while (const CReaderRow* row = reader.EnumNextRow())
    {
        rows.emplace_back();
        // GetCellByIndex returns null past the last cell, which ends the row. A row without cells
        // gives an empty string.
        for (int i = 0; row->GetCellByIndex(i); ++i)
            rows.back() += '[' + row->GetCellByIndex(i)->StringValue() + ']';
    }
    return rows;
}
} // namespace

TEST(ConfigReader, SplitsLinesAndCells)
{
    const std::string longCell(5000, 'x');
    // Both the bar and the tab part cells, and a tab at the end of a line adds no empty cell. The
    // carriage return ends a line, while a line feed within one parts cells, as in "1\n2". A byte
    // order mark is skipped at the start of each line, not only of the text.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"t\r\n1|a\tb\r\n2\t\tc\t\r\n", {"[1][a][b]", "[2][][c]"}},
        {"\r\n\r\nt\r\r\n \t1\n2", {"[1][2]"}},
        {"\xEF\xBB\xBFt\r\xEF\xBB\xBF"
         "1\r\xEF",
         {"[1]", ""}},
        {"\xEF\xBB\xBF\rt\r1", {"[1]"}}, // an empty title row gives way to the next line
        {"t\n1\n2\n", {}},               // line feeds alone end no line
        {"t\r1|" + longCell, {"[1][" + longCell + "]"}},
        {"", {}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(RowsOf(text), rows) << text;
}

TEST(ConfigReader, FindsCellsByTitleAndReadsMissingOnesAsEmpty)
{
    CConfigReader reader;
    // The title a comes twice and the later column wins, so the cell is "2.5x" and reads as 2 or
    // 2.5. The row ends before the column short, which is then treated like an unknown title.
    reader.LoadText("a|list|a|short\r\n1|0.5, 2,,3|2.5x\r\n");
    const CReaderRow& row = *reader.GetRowByIndex(0);
    EXPECT_EQ(row.Cell("a").IntValue(), 2);
    EXPECT_EQ(row.Cell("a").FloatValue(), 2.5f);

    std::vector<float> numbers;
    row.Cell("list").VecFloat(numbers);
    for (const char* missing : {"short", "unknown"})
    {
        EXPECT_EQ(row.GetCellByTitle(missing), nullptr);
        EXPECT_EQ(row.Cell(missing).IntValue(), 0);
        // Reading a missing cell adds nothing to the numbers and does not clear them.
        row.Cell(missing).VecFloat(numbers);
    }
    EXPECT_THAT(numbers, ElementsAre(0.5f, 2, 3));
}

TEST(ConfigReader, TheCursorWrapsAndAFailedLoadHoldsNoRows)
{
    const TempFolder folder;
    ASSERT_TRUE(host::writeFile(folder / "t.txt", "uid\r\n1\r\n2\r\n"));
    CConfigReader reader;
    ASSERT_TRUE(reader.LoadFile(folder / "t.txt"));
    const auto next = [&] {
        const CReaderRow* row = reader.EnumNextRow();
        return row ? row->Cell("uid").IntValue() : 0;
    };
    // The 0 marks the null after the last row, after which the cursor begins again. Values in
    // braces are evaluated from left to right, so the four calls happen in the order written.
    EXPECT_THAT((std::vector{next(), next(), next(), next()}), ElementsAre(1, 2, 0, 1));
    // After the 1 above, the next row would be 2. Asking for a row that does not exist puts the
    // cursor back to the start, so 1 comes again.
    EXPECT_EQ(reader.GetRowByIndex(2), nullptr);
    EXPECT_EQ(next(), 1);

    EXPECT_FALSE(reader.LoadFile(folder / "none.txt"));
    // The two rows of the earlier file must be gone, not left in place by the failed load.
    EXPECT_EQ(reader.GetRowCount(), 0);
}
