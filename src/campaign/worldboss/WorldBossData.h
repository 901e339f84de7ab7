// The world boss, whom all players fight in turn: the player's challenges and damage, and the damage ranking.
#pragma once

#include "core/net/NetworkDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

class CChapterConfig;
class WorldBossConfig;
class WorldBossRewardConfig;

// One row of the damage ranking.
struct WorldSortData
{
    std::int64_t damage = 0;
    int rank = 0;
    std::string nick;
};

class WorldBossData : public CNetworkDelegate
{
public:
    static WorldBossData* SharedWorldData();
    ~WorldBossData() override;

    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    // Empties the ranking.
    void ClearData();

    // Sends nothing within a minute of the last time that it did.
    void RequestWorldBossInfo();
    void RequestBossOpponent();
    // Ends in EVENT_BATTLE_RESULT_SYNCED or in EVENT_BATTLE_CLOSED.
    void RequestBossResult(std::int64_t damage);

    // The first boss whose section exists: that section, and the boss's own row. The date plays no part.
    static const CChapterConfig* GetChapterConfigBySystemTime();
    static const WorldBossConfig* GetWordBossConfigByChapterUid();
    // The largest uid first.
    static std::vector<const WorldBossRewardConfig*> GetWorldBossRewardConfig();
    // By rank.
    const std::vector<WorldSortData>& GetSortDataList() const { return ranking; }

    int challengesLeft = 0;
    int myRank = 0; // 0 when unranked
    int dayToken = 0;
    int bossLife = 0;
    bool newReward = false; // the last battle earned the damage reward; the result screen clears this
    bool rewardReceivable = false;
    std::int64_t myDamage = 0;

private:
    WorldBossData();

    // With `tellingAll`, a status without a text of its own shows the system-error tip too.
    bool IsChallengeAccepted(const ISFSObject& reply, bool tellingAll);
    void OnInfo(const ISFSObject& reply);
    void OnOpponent(const ISFSObject& reply);
    void OnResult(const ISFSObject& reply);

    long lastInfoRequest = 0; // by the server clock
    std::vector<WorldSortData> ranking;
};
