// Loading and checking the tables should cost at most four times as much as reading and hashing their bytes.
#include "core/BinaryStream.h"
#include "core/config/ConfigTables.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kRows = 50'000;

// The sample rows over and over under new uids, so that the tables keep their proportions.
void WriteLargeCaches(const std::string& folder)
{
    CConfigTables sample;
    if (!sample.LoadCaches(host::installFolder() / "served"))
        throw std::runtime_error("the sample tables are not baked");
    CConfigTables large;
    for (int count = 0; count < kRows;)
        for (const eConfigDataType table : AllTables())
            for (const auto& [uid, row] : sample.FindDataMapByType(table))
            {
                CBinaryWriter out;
                row->SaveToBinary(out);
                CBinaryReader in(out.Bytes());
                auto copy = CConfigTables::NewDataByType(table);
                copy->LoadFromBinary(in);
                copy->uid = ++count;
                if (count <= kRows)
                    large.Store(table, std::move(copy));
            }
    if (!large.SaveCaches(folder))
        throw std::runtime_error("the large tables cannot be written");
}

const std::string& LargeCaches()
{
    static const TempFolder folder;
    static const std::string path = (WriteLargeCaches(folder.Path()), folder.Path());
    return path;
}

void ReadAndHashTheTableBytes(benchmark::State& state)
{
    const std::filesystem::path folder = LargeCaches();
    for (auto _ : state)
        for (const eConfigDataType table : AllTables())
            benchmark::DoNotOptimize(host::md5Hex(*host::readFile(folder / CConfigTables::CacheFileName(table))));
}
BENCHMARK(ReadAndHashTheTableBytes)->Unit(benchmark::kMillisecond);

void LoadAndCheckTheTables(benchmark::State& state)
{
    const std::string& folder = LargeCaches();
    CConfigTables tables;
    for (auto _ : state)
    {
        if (!tables.LoadCaches(folder))
            return state.SkipWithError("the tables did not load");
        // The game loads them once, into nothing.
        state.PauseTiming();
        tables.ClearData();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadAndCheckTheTables)->Unit(benchmark::kMillisecond);
} // namespace
