// Reads a text table: lines end with a carriage return, cells are separated by a tab, "|" or a line feed, and the
// first line holds the column titles. Only tools read text tables; the game reads their caches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CReaderCell
{
public:
    explicit CReaderCell(std::string_view text = {}) : text(text) {}

    int IntValue() const;
    float FloatValue() const;
    const std::string& StringValue() const { return text; }

    // These append to the list.
    void VecString(std::vector<std::string>& list, char separator = ',') const;
    void VecInt(std::vector<int>& list, char separator = ',') const;
    void VecFloat(std::vector<float>& list, char separator = ',') const;

private:
    std::string text;
};

class CReaderRow
{
public:
    explicit CReaderRow(std::vector<CReaderCell> cells) : cells(std::move(cells)) {}

    // -1 for an unknown title.
    static int GetIndexByTitle(const std::string& title);
    // Null when the row has no such cell.
    const CReaderCell* GetCellByIndex(int index) const;
    const CReaderCell* GetCellByTitle(const std::string& title) const;
    // A missing cell reads as an empty one.
    const CReaderCell& Cell(const std::string& title) const;

private:
    friend class CConfigReader;

    // The titles of the file that was loaded last.
    static inline std::map<std::string, std::uint16_t> m_vStrToIdx;

    std::vector<CReaderCell> cells;
};

class CConfigReader
{
public:
    static CConfigReader* SharedConfigReader();

    bool LoadFile(const std::string& path);
    void LoadText(std::string_view text);
    void UnLoadFile();

    int GetRowCount() const { return static_cast<int>(rows.size()); }
    // Gives null once after the last row, and then starts again.
    const CReaderRow* EnumNextRow();
    // Also takes EnumNextRow back to the first row.
    const CReaderRow* GetRowByIndex(int index);

    // Lines to skip before the title row.
    static inline int s_SkillRow = 0;

private:
    static void SetTitles(const std::vector<CReaderCell>& cells);

    std::vector<CReaderRow> rows;
    std::size_t cursor = 0;
};
