// The base of all table rows, and the numbers of the 27 tables.
// A row's members are named after its columns, except for the key column, which is always `uid`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBinaryReader;
class CBinaryWriter;
class CReaderRow;
class CRowFields;

// The order is that of the MD5 list.
enum eConfigDataType : int
{
    CONFIG_PET,
    CONFIG_LEVEL,
    CONFIG_ROOM,
    CONFIG_CHAPTER,
    CONFIG_STORY,
    CONFIG_STAR_CONDITION,
    CONFIG_SKILL,
    CONFIG_BUFF,
    CONFIG_TIPS,
    CONFIG_ITEM,
    CONFIG_GLOBAL_DATA,
    CONFIG_SUB_ROOM,
    CONFIG_REBORN,
    CONFIG_MISSION,
    CONFIG_COMPOSE,
    CONFIG_REFRESH_PET,
    CONFIG_SPECIAL_CELL,
    CONFIG_ACTIVITY,
    CONFIG_BATTLE_GUIDE,
    CONFIG_PET_EQUIP_UP,
    CONFIG_SWEET_GIFT,
    CONFIG_CHEST,
    CONFIG_DIVISION,
    CONFIG_PVP_REWARD,
    CONFIG_SPECIAL_SHOP,
    CONFIG_WORLD_BOSS,
    CONFIG_WORLD_BOSS_REWARD,
    CONFIG_TABLE_COUNT,
    // Asks a lookup to search every table.
    CONFIG_ANY_TABLE = 28
};

// An item and an amount of it: one line of a cost or a reward.
struct CItemNeeded
{
    int itemUid = 0;
    int count = 0;

    bool operator==(const CItemNeeded&) const = default;
};

// In reward lists the two currencies appear as these items.
inline constexpr int kGoldItemUid = 4301001;
inline constexpr int kDiamondItemUid = 4301002;

class IConfigDataInterface
{
public:
    virtual ~IConfigDataInterface() = default;

    void ParseItem(const CReaderRow& row);
    void LoadFromBinary(CBinaryReader& in);
    void SaveToBinary(CBinaryWriter& out) const;

    // Names each field with its column, in the order of the cache record. The three operations above all follow it.
    virtual void Describe(CRowFields& fields) = 0;

    int uid = 0;
};

// Ties a row class to its table, for the typed lookups.
template <eConfigDataType Table>
class CConfigRow : public IConfigDataInterface
{
public:
    static constexpr eConfigDataType kTable = Table;
};
