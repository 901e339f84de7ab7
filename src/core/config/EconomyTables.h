// Rows of the tables about the home base, items, global values, missions and activities.
#pragma once

#include "core/config/ConfigDataInterface.h"

using CMaterialDetail = CItemNeeded;

// roomConfig: one room at one level. Its uid is roomUid + roomLevel.
class CRoomConfig : public CConfigRow<CONFIG_ROOM>
{
public:
    void Describe(CRowFields& fields) override;

    int roomUid = 0;
    std::uint8_t roomLevel = 0;
    std::string roomName;
    std::string roomDetail;
    std::string roomInfluenceValues; // read as an integer
    std::string levelUpDesc;
    std::vector<CMaterialDetail> materialNeed; // to reach this level
    std::string roomCcbi;
    int roomUnlockLevel = 0;
    float influenceFactor = 0;
};

// One place to get an item. Page ids 1 to 15 are feature pages, any other is a section.
struct CItemPageJump
{
    std::string text;
    int pageId = 0;
};

// itemConfig: one item.
class CItemConfig : public CConfigRow<CONFIG_ITEM>
{
public:
    void Describe(CRowFields& fields) override;

    std::string itemName;
    int itemPriceType = 0; // the warehouse category
    std::string itemStarLimited;
    int coin = 0;
    int diamond = 0;
    int exp = 0;
    int sweet = 0;
    int attack = 0;
    int strong = 0;
    int defend = 0;
    int lives = 0;
    std::string icon;
    std::string itemDesc;
    std::string BuyTimeline;
    std::vector<CItemPageJump> pageJump;
};

// globalDataConfig: one named number that tunes the rules.
class CGlobarDataConfig : public CConfigRow<CONFIG_GLOBAL_DATA>
{
public:
    void Describe(CRowFields& fields) override;

    float configValue = 0;
    std::string configName;
};

// subRoom: one team room.
class CSubRoom : public CConfigRow<CONFIG_SUB_ROOM>
{
public:
    void Describe(CRowFields& fields) override;

    std::uint8_t subRoomType = 0; // 2 PvE, 3 PvP
    int subRoomSeqNo = 0;
    int subRoomFirstDuration = 0;
    int subRoomSecondDuration = 0;
    int subRoomThirdDuratuion = 0;
    std::string subRoomName;
    int subRoomUnlockLevel = 0;
};

using CRewardsInMission = CItemNeeded;

// missionConfig: one mission or achievement.
class CMissionConfig : public CConfigRow<CONFIG_MISSION>
{
public:
    void Describe(CRowFields& fields) override;

    int missionType = 0;
    std::string missionName;
    std::string missionDesc;
    std::string missionIcon;
    std::vector<CRewardsInMission> itemUidForDisplay;
    int pageJump = 0;
};

using CRewardsInActivity = CItemNeeded;

// One reward step of an activity.
struct CPriseInActivity
{
    std::string text;
    int rewardUid = 0;
    int pageJump = 0;
    std::vector<CRewardsInActivity> rewards;
    int factorId = 0; // the server's name for the step
};

// activityConfig: one activity.
class CActivityConfig : public CConfigRow<CONFIG_ACTIVITY>
{
public:
    void Describe(CRowFields& fields) override;

    int activityType = 0;
    std::string activityIcon;
    int activityStartTime = 0;
    int activityEndTime = 0;
    std::vector<CPriseInActivity> priseForDisplay;
};

// sweetGiftConfig: a stamina gift offered at certain hours.
class CSweetGiftConfig : public CConfigRow<CONFIG_SWEET_GIFT>
{
public:
    void Describe(CRowFields& fields) override;

    int SweetBeginTime = 0; // YYYYMMDD, as is the next. No date limit unless both are above 0
    int SweetEndTime = 0;
    int SweetGiftStartTime = 0; // hour, inclusive
    int SweetGiftEndTime = 0;   // hour, exclusive
    int SweetValue = 0;
    std::string CcbiString;
    std::vector<int> SweetGetDay; // 1 Monday to 7 Sunday, 0 any day
};

// specialShopConfig: one opening window of a special shop.
class SpecialShopConfig : public CConfigRow<CONFIG_SPECIAL_SHOP>
{
public:
    void Describe(CRowFields& fields) override;

    int FunctionType = 0; // 1 the wishing pool, 2 the black market
    int StartDay = 0;     // YYYYMMDD
    int StartTime = 0;    // hour, inclusive
    int EndDay = 0;       // YYYYMMDD, inclusive
    int EndTime = 0;      // hour, exclusive
};
