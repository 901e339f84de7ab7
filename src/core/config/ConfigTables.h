// One set of the 27 tables, with its lookups and its cache files. Sets share no state, so the local server keeps one
// on its own thread; the game's set is CConfigDataMgr.
#pragma once

#include "core/config/ConfigDataInterface.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>

class CConfigReader;

using ConfigDataMap = std::map<unsigned, std::unique_ptr<IConfigDataInterface>>;

constexpr std::array<eConfigDataType, CONFIG_TABLE_COUNT> AllTables()
{
    std::array<eConfigDataType, CONFIG_TABLE_COUNT> all{};
    for (int number = 0; number < CONFIG_TABLE_COUNT; ++number)
        all[number] = static_cast<eConfigDataType>(number);
    return all;
}

// The rows of one table in ascending uid order, for a range-based for loop.
template <typename Row>
class CRowRange
{
public:
    struct Iterator
    {
        const Row& operator*() const { return static_cast<const Row&>(*position->second); }
        void operator++() { ++position; }
        bool operator==(const Iterator&) const = default;

        ConfigDataMap::const_iterator position;
    };

    explicit CRowRange(const ConfigDataMap& rows) : rows(&rows) {}

    Iterator begin() const { return {rows->begin()}; }
    Iterator end() const { return {rows->end()}; }
    std::size_t size() const { return rows->size(); }
    bool empty() const { return rows->empty(); }

private:
    const ConfigDataMap* rows;
};

// One entry of the MD5 list.
struct CFileMD5
{
    std::string name;
    std::string md5;
};

class CConfigTables
{
public:
    // An empty row of the table's class, or null when there is no such table.
    static std::unique_ptr<IConfigDataInterface> NewDataByType(eConfigDataType table);
    // "petConfig.txt" and "petConfig.aps"; empty when there is no such table.
    static std::string TextFileName(eConfigDataType table);
    static std::string CacheFileName(eConfigDataType table);

    // CONFIG_ANY_TABLE searches the tables in order. A table number out of range finds nothing.
    const IConfigDataInterface* FindDataByUid(unsigned uid, eConfigDataType table) const;
    const ConfigDataMap& FindDataMapByType(eConfigDataType table) const;

    template <typename Row>
    const Row* Find(unsigned uid) const
    {
        return static_cast<const Row*>(FindDataByUid(uid, Row::kTable));
    }

    template <typename Row>
    CRowRange<Row> Rows() const
    {
        return CRowRange<Row>(FindDataMapByType(Row::kTable));
    }

    // The matching row with the smallest uid, or null.
    template <typename Row, typename Predicate>
    const Row* FindIf(Predicate matches) const
    {
        for (const Row& row : Rows<Row>())
            if (matches(row))
                return &row;
        return nullptr;
    }

    // The global value of that name, or 0.
    float GlobalValue(std::string_view name) const;

    // Files the row under its uid, in place of any earlier one, and gives the row as stored: a row already filed
    // under that uid, or dropped from it, takes the new contents and keeps its address.
    IConfigDataInterface& Store(eConfigDataType table, std::unique_ptr<IConfigDataInterface> row);
    // Parses and stores every row that the reader holds.
    void StoreTextRows(eConfigDataType table, CConfigReader& reader);
    // Drops every row from the lookups. The rows themselves stay, as below.
    void ClearData();
    // Grows with every change, so that an index built from the rows can tell when to build itself anew.
    std::uint64_t Revision() const { return revision; }

    // Replaces all rows by those of the folder's caches, each checked against the folder's MD5 list. On failure the
    // tables before the bad one stay filled.
    bool LoadCaches(const std::string& folder);
    // Writes every cache and then the MD5 list.
    bool SaveCaches(const std::string& folder);

protected:
    bool ReadMD5List(const std::string& folder);
    bool WriteMD5List(const std::string& folder) const;

private:
    bool LoadCache(eConfigDataType table, const std::string& folder);

    std::array<ConfigDataMap, CONFIG_TABLE_COUNT> tables;
    // A row lives as long as its tables, since pages, battles and the player's records point at rows: a reload that
    // drops a row keeps it here, unchanged, until a later one files its uid again.
    std::array<ConfigDataMap, CONFIG_TABLE_COUNT> dropped;
    std::uint64_t revision = 0;
    std::string md5ListHeader;
    // Entry i belongs to table i.
    std::vector<CFileMD5> md5List;
};
