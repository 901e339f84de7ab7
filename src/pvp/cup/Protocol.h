// The commands and fixed values of the older cup-and-shield PvP mode. Its refusal codes are those of division PvP.
#pragma once

#include "pvp/division/Protocol.h"

constexpr const char* kCmdGetCupInfo = "get_my_pvp_info";
constexpr const char* kCmdCheckCupInfo = "pvp_info_check";
constexpr const char* kCmdGetCupOpponent = "get_pvp_opponent";
constexpr const char* kCmdCupResult = "sync_pvp_result";
constexpr const char* kCmdSetPvpTeam = "set_pvp_troop_id";
constexpr const char* kCmdBuyShield = "buy_pvp_shiled_time";
constexpr const char* kCmdClearCupCooldown = "clear_pvp_cd";
constexpr const char* kCmdGetCupWorldRanking = "get_pvp_world_rank";
constexpr const char* kCmdGetCupTeamRanking = "get_pvp_100_rank";

// The "type" of a search.
enum eCupSearch : int
{
    CUP_SEARCH_WITH_ATTEMPT = 0, // also costs gold
    CUP_SEARCH_WITH_DIAMONDS = 1,
};

// The shields on sale, as the names of two global values.
struct stShieldOffer
{
    const char* hours;
    const char* price;
};

constexpr stShieldOffer kShieldOffers[] = {
    {"iGlobalPVPBuyDefence01", "iGlobalPVPBuyDefence01cost"},
    {"iGlobalPVPBuyDefence02", "iGlobalPVPBuyDefence02cost"},
};
