/*
 * Answers questions about pets, rooms, shops and gifts by scanning the table rows it is handed.
 * Nothing is remembered between calls, so a changed table counts at once. The pet lookups share
 * one test for the pet's stage, and the opening checks share DateNumber and IsWeekday. A search
 * without a match yields null, 0, false or an empty list, so callers must test returned rows
 * before using them.
 */
#include "core/player/TableRules.h"

#include "core/Utility.h"
#include "core/config/ConfigTables.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/PetData.h"

#include <algorithm>

namespace
{
constexpr int kSunday = 7;
constexpr int kEveryDay = 0;

bool IsCurrentStage(const CRebornConfig& row, const CPetData& pet)
{
    return static_cast<unsigned>(row.petUid) == pet.petUid && row.curRebornCount == pet.rebirthCount;
}
} // namespace

const CRebornConfig* FindRebornRow(const CConfigTables& tables, const CPetData& pet)
{
    return tables.FindIf<CRebornConfig>([&](const CRebornConfig& row) { return IsCurrentStage(row, pet); });
}

const CRebornConfig* FindRebornRow(const CConfigTables& tables, const CPetData& pet, int grade)
{
    return tables.FindIf<CRebornConfig>(
        [&](const CRebornConfig& row) { return IsCurrentStage(row, pet) && row.equipLv == grade; });
}

int TopEquipGrade(const CConfigTables& tables, const CPetData& pet)
{
    int top = 0;
    // Looks at every row of the stage and keeps the greatest grade, so the order of the rows does
    // not matter.
    for (const CRebornConfig& row : tables.Rows<CRebornConfig>())
        if (IsCurrentStage(row, pet))
            top = std::max(top, row.equipLv);
    return top;
}

const CPetEquipUpConfig* FindEquipUpRow(const CConfigTables& tables, int size, int level)
{
    return tables.FindIf<CPetEquipUpConfig>(
        [&](const CPetEquipUpConfig& row) { return row.petSize == size && row.equipLv == level; });
}

const CComposeConfig* FindComposeRow(const CConfigTables& tables, int petUid)
{
    return tables.FindIf<CComposeConfig>([&](const CComposeConfig& row) { return row.petUid == petUid; });
}

const std::vector<CItemNeeded>& NextStarItems(const CComposeConfig& row, const CPetData* pet)
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<CItemNeeded> none;
    if (!pet)
        return row.itemNeeded;
    // The array holds pointers, so the returned reference leads into the row and not into this
    // local array. Index star - 1 prices the next step: star 1 takes itemNeeded4TwoStar.
    // kPetMaxStar must not exceed the five entries.
    const std::array byStar{&row.itemNeeded4TwoStar, &row.itemNeeded4ThreeStar, &row.itemNeeded4FourStar,
                            &row.itemNeeded4FiveStar, &row.itemNeeded1};
    return pet->star >= 1 && pet->star <= kPetMaxStar ? *byStar[pet->star - 1] : none;
}

int NextStarGolds(const CComposeConfig& row, const CPetData* pet)
{
    if (!pet)
        return row.MoneyNeeded1;
    const std::array byStar{row.MoneyNeeded4TwoStar, row.MoneyNeeded4ThreeStar, row.MoneyNeeded4FourStar,
                            row.MoneyNeeded4FiveStar};
    // At the highest star no gold is due, hence "<" here where the items use "<=".
    return pet->star >= 1 && pet->star < kPetMaxStar ? byStar[pet->star - 1] : 0;
}

const CRoomConfig* FindRoomRow(const CConfigTables& tables, int roomUid, int level)
{
    return tables.FindIf<CRoomConfig>(
        [&](const CRoomConfig& row) { return row.roomUid == roomUid && row.roomLevel == level; });
}

int RoomValue(const CConfigTables& tables, int roomUid, int level)
{
    const CRoomConfig* row = FindRoomRow(tables, roomUid, level);
    return row ? CUtility::ToInt(row->roomInfluenceValues) : 0;
}

int TopRoomLevel(const CConfigTables& tables, int roomUid)
{
    int top = 0;
    for (const CRoomConfig& row : tables.Rows<CRoomConfig>())
        if (row.roomUid == roomUid)
            top = row.roomLevel;
    return top;
}

int CountSubRooms(const CConfigTables& tables, int type)
{
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const CSubRoom& row : tables.Rows<CSubRoom>())
        count += row.subRoomType == type;
    return count;
}

bool IsSpecialShopOpen(const CConfigTables& tables, int functionType, const std::tm& now)
{
    const int today = DateNumber(now);
    return tables.FindIf<SpecialShopConfig>([&](const SpecialShopConfig& row) {
        // Both days are included, but the end hour is not: a row from 12 to 14 is open from 12:00
        // to 13:59.
        return row.FunctionType == functionType && row.StartDay <= today && today <= row.EndDay &&
               row.StartTime <= now.tm_hour && now.tm_hour < row.EndTime;
    });
}

int DateNumber(const std::tm& time)
{
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 (124, 2, 5) becomes 20240305.
    // Such numbers compare in date order.
    return static_cast<int>((time.tm_year + 1900L) * 10000 + (time.tm_mon + 1) * 100 + time.tm_mday);
}

bool IsWeekday(int day, const std::tm& time)
{
    return day == time.tm_wday || (day == kSunday && time.tm_wday == 0);
}

bool IsGiftWeekday(const CSweetGiftConfig& gift, const std::tm& now)
{
    // Here 0 means every day and is tested first, so a gift for Sundays alone must say 7. An empty
    // list fits no day.
    return std::ranges::any_of(gift.SweetGetDay, [&](int day) { return day == kEveryDay || IsWeekday(day, now); });
}

bool IsGiftOpen(const CSweetGiftConfig& gift, const std::tm& now)
{
    if (now.tm_hour < gift.SweetGiftStartTime || now.tm_hour >= gift.SweetGiftEndTime || !IsGiftWeekday(gift, now))
        return false;
    // One missing date is enough to lift the whole date limit, even if the other is set.
    if (gift.SweetBeginTime <= 0 || gift.SweetEndTime <= 0)
        return true;
    return gift.SweetBeginTime <= DateNumber(now) && DateNumber(now) <= gift.SweetEndTime;
}
