// Reads the table sources of content/tables (docs/TABLES.md) and turns them into the game's text tables.
#pragma once

#include "core/config/ConfigDataInterface.h"

#include <filesystem>
#include <map>

namespace bake
{
// Messages of the form "file:line: what is wrong".
using Problems = std::vector<std::string>;

struct SourceRow
{
    eConfigDataType table;
    std::string origin; // "file:line"
    std::map<std::string, std::string> cells;
};

// The rows of every ".txt" file of the folder, in the order of the file names.
std::vector<SourceRow> ReadSources(const std::filesystem::path& folder, Problems& problems);

// One table as the game's text reader takes it: every column, tabs between cells, CR LF after each line.
std::string ToTextTable(eConfigDataType table, const std::vector<SourceRow>& rows);

// The uid under which the row will be filed.
int KeyOf(const SourceRow& row);
} // namespace bake
