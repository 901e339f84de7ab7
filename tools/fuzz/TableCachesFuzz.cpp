// A table cache whose MD5 is right but whose records are not: the resource host may serve anything under a matching
// list. Byte 0 picks the table, the rest is its cache. The other caches are empty. A table that loads must save as
// records that load again to the same bytes.
#include "core/BinaryStream.h"
#include "core/config/ConfigTables.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "support/TempFolder.h"

#include <cstdlib>

namespace
{
std::string Records(const CConfigTables& tables, eConfigDataType table)
{
    CBinaryWriter out;
    out.WriteCount(eLengthWidth::Long, tables.FindDataMapByType(table).size());
    for (const auto& [uid, row] : tables.FindDataMapByType(table))
        row->SaveToBinary(out);
    return out.Bytes();
}

// An empty cache for every table, and its list, from which each input changes one cache and its MD5.
class Folder
{
public:
    Folder()
    {
        CConfigTables empty;
        if (!empty.SaveCaches(folder.Path()))
            std::abort();
    }

    // The table replaced before is emptied again.
    void Replace(eConfigDataType table, std::string_view bytes)
    {
        if (replaced != table && !host::writeFile(folder / CConfigTables::CacheFileName(replaced), kEmpty))
            std::abort();
        replaced = table;
        CBinaryWriter list;
        list.WriteText(eLengthWidth::Short, "");
        list.WriteCount(eLengthWidth::Long, CONFIG_TABLE_COUNT);
        for (const eConfigDataType each : AllTables())
        {
            list.WriteText(eLengthWidth::Short, CConfigTables::CacheFileName(each));
            list.WriteText(eLengthWidth::Short, host::md5Hex(each == table ? bytes : kEmpty));
        }
        if (!host::writeFile(folder / CConfigTables::CacheFileName(table), bytes) ||
            !host::writeFile(folder / "checkfiles.aps", list.Bytes()))
            std::abort();
    }

    std::string Path() const { return folder.Path(); }

private:
    static constexpr std::string_view kEmpty{"\0\0\0\0", 4};

    TempFolder folder;
    eConfigDataType replaced = CONFIG_PET;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Folder folder;
    if (size == 0)
        return 0;
    const auto table = static_cast<eConfigDataType>(data[0] % CONFIG_TABLE_COUNT);
    folder.Replace(table, {reinterpret_cast<const char*>(data) + 1, size - 1});
    CConfigTables tables;
    if (!tables.LoadCaches(folder.Path()))
        return 0;

    // Through the rows' own reading and writing once more.
    const std::string saved = Records(tables, table);
    CBinaryReader in(saved);
    CConfigTables again;
    for (std::size_t left = in.ReadCount(eLengthWidth::Long); left > 0; --left)
    {
        auto row = CConfigTables::NewDataByType(table);
        row->LoadFromBinary(in);
        again.Store(table, std::move(row));
    }
    if (in.Failed() || !in.AtEnd() || Records(again, table) != saved)
        std::abort();
    return 0;
}
