/*
 * Fills the one shared set of tables that the game reads, either row by row or from the baked
 * files.
 */
#include "support/Tables.h"

#include "core/config/ConfigReader.h"
#include "core/config/EconomyTables.h"
#include "platform/host/Disk.h"

#include <stdexcept>

namespace test
{
void AddRows(eConfigDataType table, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    CConfigReader reader;
    reader.LoadText(text);
    CConfigDataMgr::SharedPetDataConfigMgr()->StoreTextRows(table, reader);
}

void SetGlobal(const std::string& name, float value)
{
    // Static, so that two new names in one process do not get the same uid.
    static int nextUid = 99000001;
    const auto* old = FindConfigIf<CGlobarDataConfig>([&](const auto& row) { return row.configName == name; });
    // Reusing the old row's uid replaces that row instead of adding a second one of the same name.
    CGlobarDataConfig& row = AddRow<CGlobarDataConfig>(old ? old->uid : nextUid++);
    row.configName = name;
    row.configValue = value;
}

void LoadSampleTables()
{
    CConfigDataMgr& tables = *CConfigDataMgr::SharedPetDataConfigMgr();
    // Throws before the tables are marked loaded, so no test goes on with missing content.
    if (!tables.LoadCaches(host::installFolder() / "served"))
        throw std::runtime_error("the sample tables have not been baked");
    tables.MarkLoaded();
}
} // namespace test
