/*
 * Turns the text of a table into rows of cells that are found by column title. LoadFile reads the
 * file and hands it to LoadText, which takes lines off the front, makes the first one the titles
 * and the rest rows. The titles are static in CReaderRow and shared by all rows, so a row has to
 * be used before the next load. EnumNextRow and GetRowByIndex give pointers into the reader, valid
 * until UnLoadFile or another load.
 */
#include "core/config/ConfigReader.h"

#include "core/Utility.h"
#include "platform/host/Fresh.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kWhiteSpace = "\r\n \t";
constexpr std::string_view kCellSeparators = "\t|\n";

void Skip(std::string_view& text, std::size_t count)
{
    text.remove_prefix(std::min(count, text.size()));
}

std::string_view TakeLine(std::string_view& text)
{
    std::string_view line = text.substr(0, text.find('\r'));
    Skip(text, line.size());
    // Skips the line feed, blank lines and also any blanks and tabs that open the next line, so a
    // row's first cell must hold text. At the end of the text nothing is found, and Skip clamps
    // the huge count.
    Skip(text, text.find_first_not_of(kWhiteSpace));
    if (line.starts_with(kByteOrderMark.front()))
        Skip(line, kByteOrderMark.size());
    return line;
}

std::vector<CReaderCell> SplitCells(std::string_view line)
{
    std::vector<CReaderCell> cells;
    while (!line.empty())
    {
        const std::string_view cell = line.substr(0, line.find_first_of(kCellSeparators));
        cells.emplace_back(cell);
        // One more than the cell steps over the separator. "a||b" gives three cells with an empty
        // one in the middle, while "a|" gives one.
        Skip(line, cell.size() + 1);
    }
    return cells;
}
} // namespace

int CReaderCell::IntValue() const
{
    return CUtility::ToInt(text);
}

float CReaderCell::FloatValue() const
{
    return CUtility::ToFloat(text);
}

void CReaderCell::VecString(std::vector<std::string>& list, char separator) const
{
    CUtility::StringSplit(text, separator, list);
}

void CReaderCell::VecInt(std::vector<int>& list, char separator) const
{
    for (const int number : CUtility::SplitInts(text, separator))
        list.push_back(number);
}

void CReaderCell::VecFloat(std::vector<float>& list, char separator) const
{
    for (const std::string& piece : CUtility::Split(text, separator))
        list.push_back(CUtility::ToFloat(piece));
}

int CReaderRow::GetIndexByTitle(const std::string& title)
{
    const auto found = m_vStrToIdx.find(title);
    return found == m_vStrToIdx.end() ? -1 : found->second;
}

const CReaderCell* CReaderRow::GetCellByIndex(int index) const
{
    return index >= 0 && index < std::ssize(cells) ? &cells[index] : nullptr;
}

const CReaderCell* CReaderRow::GetCellByTitle(const std::string& title) const
{
    return GetCellByIndex(GetIndexByTitle(title));
}

const CReaderCell& CReaderRow::Cell(const std::string& title) const
{
    // Static, since the returned reference must outlive the call.
    static const CReaderCell missing;
    const CReaderCell* cell = GetCellByTitle(title);
    return cell ? *cell : missing;
}

CConfigReader* CConfigReader::SharedConfigReader()
{
    static CConfigReader* const reader = [] {
        auto* made = new CConfigReader;
        fresh::OnReset([made] { made->UnLoadFile(); });
        return made;
    }();
    return reader;
}

bool CConfigReader::LoadFile(const std::string& path)
{
    UnLoadFile();
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    LoadText(text.str());
    return true;
}

void CConfigReader::LoadText(std::string_view text)
{
    UnLoadFile();
    if (text.starts_with('\r'))
        TakeLine(text);
    for (int skipped = 0; skipped < s_SkillRow; ++skipped)
        TakeLine(text);

    SetTitles(SplitCells(TakeLine(text)));
    while (!text.empty())
    {
        std::vector<CReaderCell> cells = SplitCells(TakeLine(text));
        // No titles yet means that the first line had no cells, for instance just a byte order
        // mark; the next line then supplies them.
        if (CReaderRow::m_vStrToIdx.empty())
            SetTitles(cells);
        else
            rows.emplace_back(std::move(cells));
    }
}

void CConfigReader::UnLoadFile()
{
    rows.clear();
    cursor = 0;
}

const CReaderRow* CConfigReader::EnumNextRow()
{
    if (cursor < rows.size())
        return &rows[cursor++];
    cursor = 0;
    return nullptr;
}

const CReaderRow* CConfigReader::GetRowByIndex(int index)
{
    cursor = 0;
    return index >= 0 && index < GetRowCount() ? &rows[index] : nullptr;
}

void CConfigReader::SetTitles(const std::vector<CReaderCell>& cells)
{
    CReaderRow::m_vStrToIdx.clear();
    // With a repeated title the last column wins: "uid|name|uid" maps uid to 2.
    for (std::size_t column = 0; column < cells.size(); ++column)
        CReaderRow::m_vStrToIdx[cells[column].StringValue()] = static_cast<std::uint16_t>(column);
}
