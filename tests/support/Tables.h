// Fills the game's tables for a test: with a few rows of its own, or with the sample content.
#pragma once

#include "core/config/ConfigDataMgr.h"

namespace test
{
// Adds an empty row, to be filled in: `AddRow<CPetDataConfig>(101).petSize = 2`.
template <typename Row>
Row& AddRow(int uid)
{
    auto row = std::make_unique<Row>();
    row->uid = uid;
    return static_cast<Row&>(CConfigDataMgr::SharedPetDataConfigMgr()->Store(Row::kTable, std::move(row)));
}

// Adds rows from a title line and data lines: `AddRows(CONFIG_PET, {"petUid|petSize", "101|1", "102|2"})`.
void AddRows(eConfigDataType table, const std::vector<std::string>& lines);

// Adds or changes a global value.
void SetGlobal(const std::string& name, float value);

// Replaces all rows by the baked sample tables, and marks the tables loaded.
void LoadSampleTables();
} // namespace test
