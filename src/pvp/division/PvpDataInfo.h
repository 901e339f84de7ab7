// Division PvP as the game server last described it: the player's division and attempts, the season, the opponent
// found, and the broadcasts. None of it is forgotten on the way back to the login page; the next replies replace it.
#pragma once

#include "campaign/progress/TeamExperience.h"
#include "core/net/NetworkDelegate.h"
#include "core/player/OtherPlayerData.h"
#include "pvp/division/Protocol.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Attempts refill by themselves up to this many.
constexpr int kFullPvpAttempts = 10;
constexpr int kTipsNoPvpAttemptLeft = 16310059;

struct PvpMsg
{
    int id = 0; // higher is newer
    std::string msg;
};

class CPvpDataInfo : public CNetworkDelegate
{
public:
    static CPvpDataInfo* SharedPvpDataInfo();
    ~CPvpDataInfo() override;

    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() {}

    void RequestData();
    // Lets the server settle what is due, and then asks for the data.
    void RequestPvpInfoBefore();
    // Without `more`, only while no broadcast is held.
    void RequestPvpMsg(bool more);
    void RequestOpponent();
    // Adds the outcome to seriesResults and uploads it. `micros` is when the battle began or was given up, by the
    // device clock. Ends in EVENT_BATTLE_RESULT_SYNCED or in EVENT_SERVER_REQUEST_FAILED.
    void RequestBattleResult(unsigned peerUid, ePvpOutcome outcome, std::int64_t micros);
    void AddPvpCounts(int price);

    // The games of a record such as all_cnt, oldest first.
    static std::vector<int> ResultsOfSeries(int record);
    void LoadSeriesResults() { seriesResults = ResultsOfSeries(all_cnt); }
    // Moves the pushed broadcasts to the front of msgList.
    void SortList();
    static bool listCompare(const PvpMsg& a, const PvpMsg& b) { return a.id > b.id; }

    // The honour gained since reaching that division.
    static int HonourInDivision(int honour, int level);
    int OwnHonourInDivision() const;
    bool IsTopTier() const;

    int win_cnt = 0;
    // The games of the promotion series as decimal digits, oldest first: 1 won, 0 lost, any other no game.
    int all_cnt = 0;
    int pvp_level = 1;
    long recoveryTime = 0; // of the next attempt, by the device clock
    int pvp_count = 0;     // attempts left
    int my_world_rank = 0; // below 1 when unranked
    int cups_got = 0;
    int attack_win = 0;
    int attack_lose = 0;
    int defend_win = 0;
    int defend_lose = 0;
    long start_time = 0; // of the season, as is the next
    long end_time = 0;
    std::unique_ptr<COtherPlayerData> curOpponent;
    TeamExperience expAdded{};
    int honourBeforeBattle = 0;
    int pvpId = 0;
    std::vector<int> seriesResults;
    long nextRewardTime = 0;          // by the device clock
    std::list<PvpMsg> msgList;        // the newest first
    std::list<PvpMsg> pendingMsgList; // in order of arrival

private:
    CPvpDataInfo();

    void ScheduleRefillReminder(int secondsToNextAttempt) const;
    void ReadOpponent(const ISFSObject& reply);
    void ReadStanding(const ISFSObject& object);

    void OnInfo(const ISFSObject& reply);
    void OnInfoBefore(const ISFSObject& reply);
    void OnMessages(const ISFSObject& reply);
    void OnMessagePushed(const ISFSObject& push);
    void OnOpponent(const ISFSObject& reply);
    void OnResult(const ISFSObject& reply);
};

inline CPvpDataInfo& DivisionPvp()
{
    return *CPvpDataInfo::SharedPvpDataInfo();
}
