// The older cup-and-shield PvP mode as the game server last described it: the shield, the attempts, the season and the
// opponent found. It hears the replies to the mode's commands whoever sent them. Times are by the device clock.
#pragma once

#include "campaign/progress/TeamExperience.h"
#include "core/net/NetworkDelegate.h"
#include "core/player/OtherPlayerData.h"
#include "pvp/cup/Protocol.h"

class CPvpData : public CNetworkDelegate
{
public:
    static CPvpData* SharedPvpData();
    ~CPvpData() override;

    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    virtual void ClearData() {}
    // Always true.
    bool RequestData();

    // Each is 0 once its moment has passed.
    int ShieldSecondsLeft() const { return SecondsUntil(shieldEndTime); }
    int RecoverySecondsLeft() const { return SecondsUntil(recoveryTime); }
    int SeasonSecondsLeft() const { return SecondsUntil(seasonEndTime); }

    long shieldEndTime = 0;
    long recoveryTime = 0; // of the next attempt
    long seasonEndTime = 0;
    int seasonCups = 0;
    int attackWins = 0;
    int attackLosses = 0;
    int defenceWins = 0;
    int defenceLosses = 0;
    int attacksLeftToRank = 0;
    int top100Rank = 0;
    int worldRank = 0;
    // What is at stake against the opponent, without a sign.
    int cupsForWin = 0;
    int cupsForLoss = 0;
    int cupsForGivingUp = 0;
    // Until the next one is found, or a result is answered.
    std::unique_ptr<COtherPlayerData> opponent;
    TeamExperience expAdded{};
    int attemptsLeft = 0;

private:
    CPvpData();

    static int SecondsUntil(long moment);
    bool ReadOwnInfo(const ISFSObject& info);
    bool ReadOpponent(const ISFSObject& reply);

    void OnInfo(const ISFSObject& reply);
    void OnInfoChecked(const ISFSObject& reply);
    void OnOpponent(const ISFSObject& reply);
    void OnCooldownCleared(const ISFSObject& reply);
    void OnShieldBought(const ISFSObject& reply);
    void OnTeamSet(const ISFSObject& reply);
    void OnResult(const ISFSObject& reply);
};

inline CPvpData& CupPvp()
{
    return *CPvpData::SharedPvpData();
}
