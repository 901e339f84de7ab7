/*
 * Answers questions about the player from three sources: the logged-in user's variables, the
 * configuration tables and the server clock. Profile values are not copied; each getter reads them
 * afresh, so they follow the connection's user. The object's own fields hold flags and counters,
 * which ClearData puts back to their starting values.
 */
#include "core/player/BaseData.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/PetTables.h"
#include "core/config/PvpTables.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "core/player/TableRules.h"
#include "platform/host/Clock.h"

#include <algorithm>

namespace
{
// Longer than the guide, so every step counts as done.
constexpr std::size_t kFinishedGuideLength = 100;

// Static, so the returned reference stays valid when nobody is logged in; the getters then find no
// variables and fall back to their defaults.
const ISFSObject& UserVariables()
{
    static const ISFSObject none;
    const sfs::User* myself = CNetworkMgr::SharedNetWorkMgr()->GetMyself();
    return myself ? myself->variables : none;
}
} // namespace

CBaseData::CBaseData() : IClientDataInterface(DATA_BASE)
{
    // Named with its class because a virtual call in a constructor does not reach a derived
    // override.
    CBaseData::ClearData();
}

// What is not named here keeps its value until the next reply overwrites it.
void CBaseData::ClearData()
{
    newbeePetId = 0;
    // These flags start as true, unlike the ones cleared below.
    challengeFlag = bigBossFlag = factoryFlag = activityFlag = preBattleFlag = pvpFlag = true;
    highShopTimeLeft = 0;

    battleRelivesUsed = 0;
    curBattleSpeed = 1;
    showItemJumps = true;
    autoBattleOn = battleShown = blackMarketIntroDeferred = false;
    drawInProgress = drawnWeekHot = drawnDayHot = false;

    sweetGifts.clear();
    workshopLevel = factoryGolds = speedTime = goldsGained = 0;
    ClearVipData();
}

int CBaseData::GetUserId() const
{
    return UserVariables().GetInt("uid");
}

std::string CBaseData::GetAccount() const
{
    return UserVariables().GetUtfString("account");
}

std::string CBaseData::GetUserName() const
{
    return UserVariables().GetUtfString("nick");
}

int CBaseData::GetDiamond() const
{
    return UserVariables().GetInt("diamonds");
}

int CBaseData::GetCoins() const
{
    return UserVariables().GetInt("golds");
}

int CBaseData::GetUserCurExp() const
{
    return UserVariables().GetInt("exp");
}

int CBaseData::GetUserLevel() const
{
    // Defaults to 1, so without a user the level lookup asks for row 1, not 0.
    return UserVariables().GetInt("level", 1);
}

int CBaseData::GetCurStar() const
{
    return UserVariables().GetInt("star", 1);
}

int CBaseData::GetAllStar() const
{
    return UserVariables().GetInt("all_star", 1);
}

int CBaseData::GetHonour() const
{
    return UserVariables().GetInt("honor");
}

int CBaseData::GetDanHonor() const
{
    return UserVariables().GetInt("dan_honor", 1);
}

int CBaseData::GetCurPVETeam() const
{
    return UserVariables().GetInt("pve_troop_id", 1);
}

int CBaseData::GetCurPVPTeam() const
{
    return UserVariables().GetInt("pvp_troop_id", 1);
}

std::string CBaseData::GetNewGuidFlag() const
{
    const ISFSObject& variables = UserVariables();
    // An "nbstep" that is present is returned as it is, even when empty; only its absence means a
    // finished guide.
    return variables.Has("nbstep") ? variables.GetUtfString("nbstep") : std::string(kFinishedGuideLength, '1');
}

const CLevelConfig* CBaseData::GetLevelDataByLevel(unsigned char level)
{
    return FindConfig<CLevelConfig>(level);
}

const CLevelConfig* CBaseData::GetLevelDataByLevel() const
{
    // The key is one byte, so levels must stay within 0 to 255: 256 would wrap to 0.
    return GetLevelDataByLevel(static_cast<unsigned char>(GetUserLevel()));
}

const CDivisionConfig* CBaseData::GetDivisionConfigByLv(int level)
{
    // Matches the DivisionLv column, not the row's key.
    return FindConfigIf<CDivisionConfig>([&](const CDivisionConfig& row) { return row.DivisionLv == level; });
}

int CBaseData::GetDivisionMaxLv()
{
    // Also the answer when the table has no rows.
    int highest = 0;
    for (const CDivisionConfig& row : ConfigRows<CDivisionConfig>())
        highest = std::max(highest, row.DivisionLv);
    return highest;
}

std::vector<const CPvpRewardConfig*> CBaseData::GetPvpRewardByType(int type)
{
    std::vector<const CPvpRewardConfig*> rewards;
    for (const CPvpRewardConfig& row : ConfigRows<CPvpRewardConfig>())
        if (row.PVPRewardType == type)
            rewards.push_back(&row);
    // Table rows A, B, C come back as C, B, A. The pointers refer to the table's own rows.
    std::ranges::reverse(rewards);
    return rewards;
}

long CBaseData::GetSystemTime() const
{
    // The login data holds the only copy, so SetSystemTime changes the time for its other readers
    // too.
    return CLoginData::ShareLoginData()->serverClock;
}

void CBaseData::SetSystemTime(long seconds)
{
    CLoginData::ShareLoginData()->serverClock = seconds;
}

// One minute past the hour, so that the server has surely seen the hour begin.
long CBaseData::GetTodayInHour(int hour, int dayOffset) const
{
    std::tm time = host::localTime(GetSystemTime());
    time.tm_hour = hour;
    time.tm_min = 1;
    time.tm_sec = 0;
    // The day may leave the month's range, as mktime normalises it: on 31 January at 15:20, hour
    // 12 with offset 1 gives 1 February, 12:01:00.
    time.tm_mday += dayOffset;
    // Lets mktime work out daylight saving for the target day; today's flag could shift the result
    // by an hour.
    time.tm_isdst = -1;
    return std::mktime(&time);
}

bool CBaseData::IsBlackMarketOpen() const
{
    // Judged by the server's time, so changing the device's clock does not open the shop.
    return IsSpecialShopOpen(GameTables(), kSpecialShopBlackMarket, host::localTime(GetSystemTime()));
}

bool CBaseData::IsWishingPoolOpen() const
{
    return IsSpecialShopOpen(GameTables(), kSpecialShopWishingPool, host::localTime(GetSystemTime()));
}
