// What the tables say about growth steps, room values and opening hours. These take the set of tables and know no
// player, so that the game and the local server read prices and windows in the same way.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "core/player/RoomUids.h"

#include <ctime>
#include <vector>

class CComposeConfig;
class CConfigTables;
class CPetData;
class CPetEquipUpConfig;
class CRebornConfig;
class CRoomConfig;
class CSweetGiftConfig;

// The first row of the pet's current rebirth count: any, or the one that prices the raise from `grade`.
const CRebornConfig* FindRebornRow(const CConfigTables& tables, const CPetData& pet);
const CRebornConfig* FindRebornRow(const CConfigTables& tables, const CPetData& pet, int grade);
// The grade that all four slots need before the pet can evolve; 0 without rows.
int TopEquipGrade(const CConfigTables& tables, const CPetData& pet);

const CPetEquipUpConfig* FindEquipUpRow(const CConfigTables& tables, int size, int level);

const CComposeConfig* FindComposeRow(const CConfigTables& tables, int petUid);
// What the next star costs; with no pet, what composing one costs.
const std::vector<CItemNeeded>& NextStarItems(const CComposeConfig& row, const CPetData* pet);
int NextStarGolds(const CComposeConfig& row, const CPetData* pet);

const CRoomConfig* FindRoomRow(const CConfigTables& tables, int roomUid, int level);
// The room's "roomInfluenceValues" at that level; 0 without a row.
int RoomValue(const CConfigTables& tables, int roomUid, int level);
// The level of the room's last row; 0 without rows.
int TopRoomLevel(const CConfigTables& tables, int roomUid);

// The "subRoomType" column; there are as many teams of a kind as rows.
constexpr int kSubRoomPveTeam = 2;
constexpr int kSubRoomPvpTeam = 3;
int CountSubRooms(const CConfigTables& tables, int type);

// The "FunctionType" column.
constexpr int kSpecialShopWishingPool = 1;
constexpr int kSpecialShopBlackMarket = 2;
bool IsSpecialShopOpen(const CConfigTables& tables, int functionType, const std::tm& now);

// The date as the number YYYYMMDD.
int DateNumber(const std::tm& time);
// In tables both 0 and 7 name Sunday.
bool IsWeekday(int day, const std::tm& time);
bool IsGiftWeekday(const CSweetGiftConfig& gift, const std::tm& now);
// Hour, weekday and date all fit.
bool IsGiftOpen(const CSweetGiftConfig& gift, const std::tm& now);
