// frostmoor-bake-tables SOURCES OUT: turns the table sources into the 27 caches and their MD5 list in OUT. The text
// tables that the caches are built from are left in "table-text" beside OUT.
#include "core/config/ConfigDataMgr.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "tools/bake/tables/Checks.h"

#include <cstdio>

namespace
{
void Bake(const std::filesystem::path& sources, const std::filesystem::path& out, bake::Problems& problems)
{
    const std::vector<bake::SourceRow> rows = bake::ReadSources(sources, problems);
    const std::filesystem::path textFolder = (out / ".." / "table-text").lexically_normal();
    for (const eConfigDataType table : AllTables())
        if (!host::writeFile(textFolder / CConfigTables::TextFileName(table), bake::ToTextTable(table, rows)))
            return problems.push_back(textFolder.string() + ": cannot be written");
    if (!problems.empty())
        return;

    engine::files::addSearchPath(textFolder.string());
    engine::files::setWritableFolder(out);
    CConfigDataMgr& tables = *CConfigDataMgr::SharedPetDataConfigMgr();
    tables.LoadConfig();
    bake::CheckTables(tables, rows, problems);
    if (problems.empty() && !tables.SaveToBinary())
        problems.push_back(out.string() + ": cannot be written, or a cell is too long for its cache");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: frostmoor-bake-tables SOURCES OUT\n", stderr);
        return 2;
    }
    bake::Problems problems;
    Bake(argv[1], std::filesystem::absolute(argv[2]), problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "error: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
