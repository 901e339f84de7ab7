// The commands and refusal codes of the campaign and the world boss.
#pragma once

constexpr const char* kCmdGetStageList = "get_pve_stage_list";
constexpr const char* kCmdGetExploreExtraCount = "get_explore_extra_count";
constexpr const char* kCmdBeginPveBattle = "sync_pve_into_battle";
constexpr const char* kCmdPveResult = "sync_pve_battle_result";
constexpr const char* kCmdQuickClear = "induce_battle";
constexpr const char* kCmdGetChests = "get_chest_info";
constexpr const char* kCmdReceiveChest = "receive_chest";

constexpr const char* kCmdGetBossInfo = "get_boss_battle_info";
constexpr const char* kCmdGetBossOpponent = "get_boss_opponent";
constexpr const char* kCmdBossResult = "sync_boss_battle_result";

constexpr int kStatusNotEnoughSweet = 1047;
constexpr int kStatusNoAttemptLeft = 1066;
constexpr int kStatusSectionNotCleared = 1072;
constexpr int kStatusChestTaken = 1097;
constexpr int kStatusTooFewStars = 1098;
constexpr int kStatusBossExpired = 1114;
constexpr int kStatusNoBossChallengeLeft = 1115;

// The row of the tips table that says what kStatusNoAttemptLeft means.
constexpr int kTipsNoAttemptLeft = 16310045;

// The "get_star" of a result. It reads the wrong way round: 0 is the win that earns the next star.
constexpr int kGainStar = 0;
constexpr int kKeepStars = 1;
