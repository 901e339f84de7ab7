/*
 * Holds the rows of all tables and moves them between text, cache files and memory. Rows come in
 * through Store, from StoreTextRows or LoadCache, and SaveCaches writes them out and lists their
 * digests. LoadCaches reads that MD5 list first, and LoadCache accepts a file if its digest
 * matches the entry. A reload does not free stored rows: ClearData parks them in dropped, and
 * Store revives the one with the same uid, so a pointer to a row stays valid. Within a table, a
 * uid is in tables or in dropped, never in both.
 */
#include "core/config/ConfigTables.h"

#include "core/BinaryStream.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigReader.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/config/PvpTables.h"
#include "core/config/TipsConfig.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"

namespace
{
constexpr const char* kMD5ListName = "checkfiles.aps";

// What the code needs to know of a row class when it has just the table's number. assign expects
// both rows to be of that class.
struct TableKind
{
    eConfigDataType table;
    const char* name;
    std::unique_ptr<IConfigDataInterface> (*newRow)();
    void (*assign)(IConfigDataInterface& to, IConfigDataInterface&& from);
};

template <typename Row>
constexpr TableKind Kind(const char* name)
{
    return {Row::kTable, name, []() -> std::unique_ptr<IConfigDataInterface> { return std::make_unique<Row>(); },
            [](IConfigDataInterface& to, IConfigDataInterface&& from) {
                static_cast<Row&>(to) = std::move(static_cast<Row&>(from));
            }};
}

constexpr TableKind kKinds[] = {
    Kind<CPetDataConfig>("petConfig.txt"),
    Kind<CLevelConfig>("levelConfig.txt"),
    Kind<CRoomConfig>("roomConfig.txt"),
    Kind<CChapterConfig>("chapterConfig.txt"),
    Kind<CStoryConfig>("storyConfig.txt"),
    Kind<CStarConditionConfig>("starConditionConfig.txt"),
    Kind<CSkillConfig>("skillConfig.txt"),
    Kind<CBuffConfig>("buffConfig.txt"),
    Kind<CTipsConfig>("tipsConfig.txt"),
    Kind<CItemConfig>("itemConfig.txt"),
    Kind<CGlobarDataConfig>("globalDataConfig.txt"),
    Kind<CSubRoom>("subRoom.txt"),
    Kind<CRebornConfig>("rebornConfig.txt"),
    Kind<CMissionConfig>("missionConfig.txt"),
    Kind<CComposeConfig>("composeConfig.txt"),
    Kind<CRefreshPetConfig>("refreshPetConfig.txt"),
    Kind<CSpecialCellConfig>("specialCellConfig.txt"),
    Kind<CActivityConfig>("activityConfig.txt"),
    Kind<CBattleGuideConfig>("battleGuideConfig.txt"),
    Kind<CPetEquipUpConfig>("petEquipUpConfig.txt"),
    Kind<CSweetGiftConfig>("sweetGiftConfig.txt"),
    Kind<CChestConfig>("chestConfig.txt"),
    Kind<CDivisionConfig>("divisionConfig.txt"),
    Kind<CPvpRewardConfig>("pvpRewardConfig.txt"),
    Kind<SpecialShopConfig>("specialShopConfig.txt"),
    Kind<WorldBossConfig>("worldBossConfig.txt"),
    Kind<WorldBossRewardConfig>("worldBossRewardConfig.txt"),
};
// Catches a table added to the enum without an entry, for which FindKind would give null.
static_assert(std::size(kKinds) == CONFIG_TABLE_COUNT);

const TableKind* FindKind(eConfigDataType table)
{
    for (const TableKind& kind : kKinds)
        if (kind.table == table)
            return &kind;
    return nullptr;
}

bool IsTable(eConfigDataType table)
{
    // Also turns away CONFIG_ANY_TABLE, which is 28 while the tables run from 0 to 26.
    return table >= 0 && table < CONFIG_TABLE_COUNT;
}

std::filesystem::path PathIn(const std::string& folder, const std::string& name)
{
    return std::filesystem::path(folder) / name;
}
} // namespace

std::unique_ptr<IConfigDataInterface> CConfigTables::NewDataByType(eConfigDataType table)
{
    const TableKind* kind = FindKind(table);
    return kind ? kind->newRow() : nullptr;
}

std::string CConfigTables::TextFileName(eConfigDataType table)
{
    const TableKind* kind = FindKind(table);
    return kind ? kind->name : "";
}

std::string CConfigTables::CacheFileName(eConfigDataType table)
{
    const std::string name = TextFileName(table);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot + 1) + "aps";
}

const IConfigDataInterface* CConfigTables::FindDataByUid(unsigned uid, eConfigDataType table) const
{
    if (table == CONFIG_ANY_TABLE)
    {
        // If several tables have the uid, the first in the order of AllTables wins.
        for (const eConfigDataType each : AllTables())
            if (const IConfigDataInterface* row = FindDataByUid(uid, each))
                return row;
        return nullptr;
    }
    const ConfigDataMap& rows = FindDataMapByType(table);
    const auto found = rows.find(uid);
    return found == rows.end() ? nullptr : found->second.get();
}

const ConfigDataMap& CConfigTables::FindDataMapByType(eConfigDataType table) const
{
    static const ConfigDataMap none;
    return IsTable(table) ? tables[table] : none;
}

float CConfigTables::GlobalValue(std::string_view name) const
{
    const auto* row = FindIf<CGlobarDataConfig>([name](const auto& value) { return value.configName == name; });
    return row ? row->configValue : 0;
}

// Puts a row in its table and returns the one that is kept, which need not be the object passed
// in. A uid that exists gets the new contents at its old address, so of two rows with one uid the
// later counts.
IConfigDataInterface& CConfigTables::Store(eConfigDataType table, std::unique_ptr<IConfigDataInterface> row)
{
    const auto uid = static_cast<unsigned>(row->uid);
    ++revision;
    ConfigDataMap& rows = tables.at(table);
    // Caches hold their rows in ascending order, which spares the search.
    auto place = rows.empty() || rows.rbegin()->first < uid ? rows.end() : rows.lower_bound(uid);
    if (place != rows.end() && place->first == uid)
    {
        FindKind(table)->assign(*place->second, std::move(*row));
        return *place->second;
    }
    // extract takes the whole map node, so the parked row returns at the same address. place
    // belongs to the other map and remains valid as the hint.
    if (auto kept = dropped.at(table).extract(uid))
    {
        FindKind(table)->assign(*kept.mapped(), std::move(*row));
        place = rows.insert(place, std::move(kept));
    }
    else
        place = rows.emplace_hint(place, uid, std::move(row));
    return *place->second;
}

void CConfigTables::StoreTextRows(eConfigDataType table, CConfigReader& reader)
{
    while (const CReaderRow* text = reader.EnumNextRow())
    {
        auto row = NewDataByType(table);
        row->ParseItem(*text);
        Store(table, std::move(row));
    }
}

void CConfigTables::ClearData()
{
    ++revision;
    // merge relinks the nodes without copying. It would leave behind a uid that dropped already
    // has, but Store takes a uid out of dropped when it puts it in tables, so the table ends up
    // empty.
    for (const eConfigDataType table : AllTables())
        dropped[table].merge(tables[table]);
}

bool CConfigTables::LoadCaches(const std::string& folder)
{
    ClearData();
    if (!ReadMD5List(folder))
        return false;
    // Entries are matched to tables by position. A list with 20 entries loads tables 0 to 19 and
    // leaves the rest empty without failing.
    for (const eConfigDataType table : AllTables())
        if (table < std::ssize(md5List) && !LoadCache(table, folder))
            return false;
    return true;
}

bool CConfigTables::LoadCache(eConfigDataType table, const std::string& folder)
{
    const CFileMD5& entry = md5List[table];
    const auto bytes = host::readFile(PathIn(folder, entry.name));
    if (!bytes || host::md5Hex(*bytes) != entry.md5)
        return false;

    CBinaryReader in(*bytes);
    for (std::size_t left = in.ReadCount(eLengthWidth::Long); left > 0 && !in.Failed(); --left)
    {
        auto row = NewDataByType(table);
        row->LoadFromBinary(in);
        Store(table, std::move(row));
    }
    // Bytes left over also count as a failure, for instance when the file was written with more
    // columns than Describe names now.
    if (!in.Failed() && in.AtEnd())
        return true;
    ++revision;
    // Rows stored before the failure are parked too, so lookups do not see a half-read table.
    dropped[table].merge(tables[table]);
    return false;
}

bool CConfigTables::SaveCaches(const std::string& folder)
{
    md5List.clear();
    for (const eConfigDataType table : AllTables())
    {
        CBinaryWriter out;
        out.WriteCount(eLengthWidth::Long, tables[table].size());
        for (const auto& [uid, row] : tables[table])
            row->SaveToBinary(out);

        const std::string name = CacheFileName(table);
        if (out.Failed() || !host::writeFile(PathIn(folder, name), out.Bytes()))
            return false;
        md5List.push_back({name, host::md5Hex(out.Bytes())});
    }
    // The list goes last, once each cache has been written and its digest is known.
    return WriteMD5List(folder);
}

bool CConfigTables::ReadMD5List(const std::string& folder)
{
    const std::string bytes = host::readFile(PathIn(folder, kMD5ListName)).value_or("");
    CBinaryReader in(bytes);
    md5ListHeader = in.ReadText(eLengthWidth::Short);
    // The second argument is the least an entry takes up: two empty texts with a length of two
    // bytes each.
    md5List.assign(in.ReadCount(eLengthWidth::Long, 2 * sizeof(std::uint16_t)), {});
    for (CFileMD5& entry : md5List)
    {
        entry.name = in.ReadText(eLengthWidth::Short);
        entry.md5 = in.ReadText(eLengthWidth::Short);
        // PathIn joins the name to the folder, and there an absolute path would replace the
        // folder.
        if (!host::isBareFileName(entry.name))
            in.Fail();
    }
    if (!in.Failed() && in.AtEnd())
        return true;
    md5List.clear();
    return false;
}

bool CConfigTables::WriteMD5List(const std::string& folder) const
{
    CBinaryWriter out;
    // The header goes back as ReadMD5List found it; SaveCaches rebuilds the entries and leaves it
    // alone.
    out.WriteText(eLengthWidth::Short, md5ListHeader);
    out.WriteCount(eLengthWidth::Long, md5List.size());
    for (const CFileMD5& entry : md5List)
    {
        out.WriteText(eLengthWidth::Short, entry.name);
        out.WriteText(eLengthWidth::Short, entry.md5);
    }
    return !out.Failed() && host::writeFile(PathIn(folder, kMD5ListName), out.Bytes());
}
