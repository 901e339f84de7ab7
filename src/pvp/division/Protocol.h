// The commands, refusal codes and fixed values of division PvP.
#pragma once

constexpr const char* kCmdGetPvpInfo = "get_dan_pvp_info";
constexpr const char* kCmdGetPvpInfoBefore = "get_dan_pvp_info_before";
constexpr const char* kCmdGetPvpMessages = "get_dan_pvp_msg";
constexpr const char* kCmdGetPvpOpponent = "get_dan_pvp_opponent";
constexpr const char* kCmdPvpResult = "sync_dan_pvp_battle_result";
constexpr const char* kCmdGetPvpRanking = "get_dan_pvp_rank";
constexpr const char* kPushPvpMessage = "on_dan_pvp_msg_notify";

constexpr int kStatusSeasonEnding = 1056;
constexpr int kStatusSeasonSettling = 1057;
constexpr int kStatusNoOpponent = 1058;
constexpr int kStatusNoPvpAttemptLeft = 1059;
constexpr int kStatusSeasonNotBegun = 1099;
constexpr int kStatusSeasonOver = 1100;

// What the player is told of 1056 and 1057, except in a search.
constexpr const char* kTipSeasonSettling = "赛季正处于结算阶段！";

// The "is_win" of a result.
enum ePvpOutcome : int
{
    PVP_LOST = 0,
    PVP_WON = 1,
    PVP_GIVEN_UP = 2,
};

// A promotion series ends with this many wins, or as many losses.
constexpr int kSeriesDecidingGames = 3;
// The broadcasts that are kept.
constexpr unsigned kPvpMessagesKept = 10;
