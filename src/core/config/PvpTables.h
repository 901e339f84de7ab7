// Rows of the tables about PvP divisions, the world boss and their rewards.
#pragma once

#include "core/config/ConfigDataInterface.h"

using CDivisionReward = CItemNeeded;
using CPvpReward = CItemNeeded;
using CDamageReward = CItemNeeded;
using CWorldReward = CItemNeeded;

// divisionConfig: one PvP division.
class CDivisionConfig : public CConfigRow<CONFIG_DIVISION>
{
public:
    void Describe(CRowFields& fields) override;

    std::string DivisionName; // not cached, so empty in the game
    int DivisionLv = 0;
    int AdvancePoint = 0; // the honour at which the next division is reached
    int WinPoint = 0;
    int LosePoint = 0;
    std::vector<CDivisionReward> LvUpItemUidForDisplay;
    std::string DivisionBack; // a picture or "0", as is the next
    std::string DivisionCharacter;
};

// pvpRewardConfig: one line of the PvP reward box.
class CPvpRewardConfig : public CConfigRow<CONFIG_PVP_REWARD>
{
public:
    void Describe(CRowFields& fields) override;

    int PVPRewardType = 0; // the tab: 1 battle, 2 division advance, 3 season, 4 ranking
    std::string PVPRewardDesc;
    std::string BackSprite;
    std::string DuanAdvance;
    std::string DanLv;
    std::vector<CPvpReward> PVPRewardForDisplay;
};

// worldBossConfig: one world boss.
class WorldBossConfig : public CConfigRow<CONFIG_WORLD_BOSS>
{
public:
    void Describe(CRowFields& fields) override;

    int BossDamageBase = 0;
    int BossChapterUid = 0; // a section
    std::vector<int> RecommendPetUid;
    std::vector<int> BossPet; // the boss's team by slot, with the next two
    std::vector<int> BossLevel;
    std::vector<int> BossRank;
    std::vector<CDamageReward> BossDamageRewardShowItem;
    std::string BossInfo;
    std::string BossDesc;
    std::string BossRecommend;
};

// worldBossRewardConfig: one line of the world-boss rewards.
class WorldBossRewardConfig : public CConfigRow<CONFIG_WORLD_BOSS_REWARD>
{
public:
    void Describe(CRowFields& fields) override;

    std::vector<CWorldReward> BossRewardForDisplay;
    std::string BossRewardDesc;
};
