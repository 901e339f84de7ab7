#include "tools/bake/tables/Sources.h"

#include "core/Utility.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigTables.h"
#include "core/config/RowFields.h"
#include "platform/host/Disk.h"
#include "platform/host/Text.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace bake
{
namespace
{
using Cells = std::map<std::string, std::string>;

constexpr std::string_view kRepeatWord = "for ";
constexpr std::string_view kRangeDots = "..";
constexpr int kMostSubstitutions = 100;

std::string Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first));
}

std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream stream(line + '|');
    for (std::string cell; std::getline(stream, cell, '|');)
        cells.push_back(Trim(cell));
    return cells;
}

std::vector<std::string> TitlesOf(eConfigDataType table)
{
    std::vector<std::string> titles;
    CRowFields fields(titles);
    CConfigTables::NewDataByType(table)->Describe(fields);
    return titles;
}

// "a,b,c", or a range such as "08..11", whose numbers are as wide as the first.
std::vector<std::string> RepeatValues(const std::string& text)
{
    const std::size_t dots = text.find(kRangeDots);
    if (dots == text.npos)
        return CUtility::Split(text);
    std::vector<std::string> values;
    const int last = CUtility::ToInt(text.substr(dots + kRangeDots.size()));
    for (int number = CUtility::ToInt(text); number <= last; ++number)
        values.push_back(host::format("%0*d", static_cast<int>(dots), number));
    return values;
}

// Replaces each "{name}" by that cell. False when a name is unknown or refers to itself.
bool Substitute(std::string& text, const Cells& cells)
{
    for (int count = 0; count < kMostSubstitutions; ++count)
    {
        const std::size_t open = text.find('{');
        const std::size_t close = text.find('}', open);
        if (close == text.npos)
            return true;
        const auto cell = cells.find(text.substr(open + 1, close - open - 1));
        if (cell == cells.end())
            return false;
        text.replace(open, close + 1 - open, cell->second);
    }
    return false;
}

std::string TextLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells)
        line += cell + '\t';
    line.pop_back();
    return line + "\r\n";
}

std::string TextLine(const SourceRow& row, const std::vector<std::string>& titles)
{
    std::vector<std::string> cells;
    cells.reserve(titles.size());
    for (const std::string& title : titles)
        cells.push_back(row.cells.contains(title) ? row.cells.at(title) : "");
    // The reader would skip an empty first cell as white space, and shift the row.
    if (cells.front().empty())
        cells.front() = "0";
    return TextLine(cells);
}

class FileParser
{
public:
    FileParser(std::vector<SourceRow>& rows, Problems& problems) : rows(rows), problems(problems) {}

    void Parse(const std::filesystem::path& file)
    {
        std::istringstream text(host::readFile(file).value_or(""));
        int number = 0;
        for (std::string line; std::getline(text, line);)
        {
            origin = file.string() + ':' + std::to_string(++number);
            ParseLine(Trim(line));
        }
    }

private:
    struct Block
    {
        eConfigDataType table;
        std::vector<std::string> columns;
        Cells shared{};
        std::string repeatName = "_";
        std::vector<std::string> repeatValues{""};
        std::vector<std::string> titles{};
    };

    void ParseLine(const std::string& line)
    {
        if (line.empty() || line.starts_with('#'))
            return;
        if (line.find('\t') != line.npos)
            Complain("cells are separated by \"|\", not by tabs");
        else if (line.starts_with('[') && line.ends_with(']'))
            StartBlock(line.substr(1, line.size() - 2));
        else if (!block)
            Complain("this line follows no known [table]");
        else if (!block->titles.empty())
            AddRows(SplitCells(line));
        else if (const std::size_t equals = line.find('='); equals != line.npos)
            AddShared(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
        else
            SetTitles(SplitCells(line));
    }

    void StartBlock(const std::string& name)
    {
        block.reset();
        for (const eConfigDataType table : AllTables())
            if (CConfigTables::TextFileName(table) == name + ".txt")
                block = Block{table, TitlesOf(table)};
        if (!block)
            Complain("there is no table " + name);
    }

    void AddShared(const std::string& name, const std::string& value)
    {
        if (value.find('|') != value.npos)
            Complain("a cell cannot hold \"|\"");
        else if (name.starts_with(kRepeatWord))
        {
            block->repeatName = Checked(Trim(name.substr(kRepeatWord.size())));
            block->repeatValues = RepeatValues(value);
        }
        else
            block->shared[Checked(name)] = value;
    }

    void SetTitles(const std::vector<std::string>& titles)
    {
        for (const std::string& title : titles)
            block->titles.push_back(Checked(title));
    }

    void AddRows(const std::vector<std::string>& values)
    {
        if (values.size() != block->titles.size())
            return Complain(host::format("%zu cells under %zu titles", values.size(), block->titles.size()));
        Cells cells = block->shared;
        for (std::size_t i = 0; i < values.size(); ++i)
            cells[block->titles[i]] = values[i];
        for (const std::string& value : block->repeatValues)
        {
            cells[block->repeatName] = value;
            SourceRow row{block->table, origin, cells};
            for (auto& [title, text] : row.cells)
                if (!Substitute(text, cells))
                    return Complain("cannot fill in " + title + " = " + cells[title]);
            rows.push_back(std::move(row));
        }
    }

    std::string Checked(const std::string& title)
    {
        if (!title.starts_with('_') && std::ranges::count(block->columns, title) == 0)
            Complain(CConfigTables::TextFileName(block->table) + " has no column " + title);
        return title;
    }

    void Complain(const std::string& message) { problems.push_back(origin + ": " + message); }

    std::vector<SourceRow>& rows;
    Problems& problems;
    std::string origin;
    std::optional<Block> block;
};
} // namespace

std::vector<SourceRow> ReadSources(const std::filesystem::path& folder, Problems& problems)
{
    std::set<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".txt")
            files.insert(entry.path());
    if (files.empty())
        problems.push_back(folder.string() + ": no table sources here");

    std::vector<SourceRow> rows;
    for (const std::filesystem::path& file : files)
        FileParser(rows, problems).Parse(file);
    return rows;
}

std::string ToTextTable(eConfigDataType table, const std::vector<SourceRow>& rows)
{
    const std::vector<std::string> titles = TitlesOf(table);
    std::string text = TextLine(titles);
    for (const SourceRow& row : rows)
        if (row.table == table)
            text += TextLine(row, titles);
    return text;
}

int KeyOf(const SourceRow& row)
{
    CConfigReader reader;
    reader.LoadText(ToTextTable(row.table, {row}));
    const auto parsed = CConfigTables::NewDataByType(row.table);
    parsed->ParseItem(*reader.GetRowByIndex(0));
    return parsed->uid;
}
} // namespace bake
