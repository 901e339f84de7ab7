// The older cup-and-shield PvP mode. Its cups are the honour of division PvP, whose attempts, season, ranking and
// scoring it shares; its own are the price of a search and the shield.
#include "core/config/PvpTables.h"
#include "core/player/Protocol.h"
#include "pvp/cup/Protocol.h"
#include "server/features/Divisions.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

// Serves the cup mode as a thin layer over the division code: attempts, season record, ranking and
// match results come from there, and replies are reshaped to this mode's keys. The one thing it
// stores for itself is the end of the shield, an absolute time in the player's "pvp" state. Search
// clears it, BuyShield extends it, and replies give it as seconds left. A search opens the match
// whose result TakeCupResult later passes on to the division code.
constexpr int kAttacksToRank = 3;

std::int64_t ShieldSecondsLeft(const Player& player)
{
    // A shield never bought and one that has run out both give 0, so callers need only compare
    // with 0.
    return std::max<std::int64_t>(player.State("pvp").get("shield_end", 0).asInt64() - player.world.Now(), 0);
}

Object DescribeShield(const Player& player)
{
    return {{"shield_end_time", sfs::Long(ShieldSecondsLeft(player))}};
}

Object DescribeAttempts(Player& player, const Object&)
{
    const RefillingCounter attempts = PvpChances(player);
    return {{"my_info", DescribeShield(player).PutAll(
                            {{"recovery_time", attempts.SecondsToNextPoint()}, {"pvp_count", attempts.Value()}})}};
}

Object DescribeStanding(Player& player, const Object& request)
{
    // This call may start a new season and clear the counts, so it comes before they are read.
    // Counts that the new record lacks then read as 0.
    const Json::Value& record = SeasonRecord(player);
    const auto count = [&](const char* key) { return record[key].asInt(); };
    const int rank = WorldRank(player);
    // Builds on the shorter reply, so both commands give "my_info" in the same form.
    return DescribeAttempts(player, request)
        .PutAll({
            {"season_info", Object{{"end_time", sfs::Long(SeasonEnd(player.world) - player.world.Now())}}},
            {"attack_win_cnt", sfs::Long(count("attack_win"))},
            {"attack_lose_cnt", sfs::Long(count("attack_lose"))},
            {"defend_win_cnt", sfs::Long(count("defend_win"))},
            {"defend_lose_cnt", sfs::Long(count("defend_lose"))},
            {"attack_left2rank", std::max(kAttacksToRank - count("attack_win") - count("attack_lose"), 0)},
            {"season_cup_got", count("cups")},
            {"my_world_rank", rank},
            {"my_100_rank", rank <= kTopRanks ? rank : 0},
        });
}

// A search drops the player's own shield, and passes over those of others.
Object Search(Player& player, const Object& request)
{
    // Paying with diamonds replaces both the attempt and the gold, so such a search works with no
    // attempts left.
    if (request.GetInt("type") == CUP_SEARCH_WITH_DIAMONDS)
        PayDiamonds(player, Global(player.world, "iGlobalPVPColddownCost"));
    else
    {
        PvpChances(player).Spend(1, kStatusNoPvpAttemptLeft);
        PayGolds(player, Global(player.world, "iGlobalPVPCost"));
    }
    player.State("pvp")["shield_end"] = 0;

    const Player& opponent =
        ChooseOpponent(player.world, NearestPeers(player, kOpponentCandidates,
                                                  [](const Player& other) { return ShieldSecondsLeft(other) == 0; }));
    OpenMatchWithoutId(player, opponent.uid);
    // The points at stake follow the searcher's division, not the opponent's, and a retreat costs
    // as much as a defeat.
    const CDivisionConfig& division = Division(player);
    return {{"peer", DescribePlayer(opponent)},
            {"win_cup_got", division.WinPoint},
            {"lose_cup_lost", division.LosePoint},
            {"retreat_cup_lost", division.LosePoint}};
}

Object TakeCupResult(Player& player, const Object& request)
{
    return TakePvpResult(player, request).PutAll(DescribeShield(player));
}

// The hours add up, as far as the end of the season.
Object BuyShield(Player& player, const Object& request)
{
    const World& world = player.world;
    const int hours = request.GetInt("hours");
    const auto* offer =
        std::ranges::find(kShieldOffers, hours, [&](const stShieldOffer& each) { return Global(world, each.hours); });
    // Must come before the offer is used, since a search without a match gives the end of the
    // array.
    Require(offer != std::end(kShieldOffers), kStatusBadRequest);
    PayDiamonds(player, Global(world, offer->price));
    // With 1800 seconds left, 8 more hours make a shield of 30600 seconds, or less if the season
    // ends sooner. No shield thus outlasts the season in which it was bought.
    player.State("pvp")["shield_end"] =
        std::min<Json::Int64>(world.Now() + ShieldSecondsLeft(player) + hours * kSecondsPerHour, SeasonEnd(world));
    return DescribeShield(player);
}

Object ChooseTeam(Player& player, const Object& request)
{
    const int number = request.GetInt("pvp_troop_id");
    Require(number >= 1 && number <= TeamCount(player.world, TeamKind::Pvp), kStatusBadRequest);
    player.SetVar("pvp_troop_id", number);
    return {};
}

Object ListWorldRanks(Player& player, const Object&)
{
    return {{"list", DescribeRanks(player.world, 1, kTopRanks)}};
}

Object ListTopRanks(Player& player, const Object& request)
{
    // Capped at the same limit as DescribeRanks, so the total never promises ranks that the list
    // would leave out.
    return {{"total_cnt", sfs::Long(std::min<int>(Ranking(player.world).size(), kTopRanks))},
            {"list", DescribeRanks(player.world, request.GetInt("rank_start"), request.GetInt("rank_end"))}};
}

} // namespace

void AddCupPvp(Registry& registry)
{
    registry.Command(kCmdGetCupInfo, DescribeStanding);
    registry.Command(kCmdCheckCupInfo, DescribeAttempts);
    registry.Command(kCmdGetCupOpponent, Search);
    registry.Command(kCmdCupResult, TakeCupResult, {"peer_uid", "is_win", "ts_sec", "ts_nano"});
    registry.Command(kCmdBuyShield, BuyShield);
    registry.Command(kCmdSetPvpTeam, ChooseTeam);
    registry.Command(kCmdGetCupWorldRanking, ListWorldRanks);
    registry.Command(kCmdGetCupTeamRanking, ListTopRanks);
}

} // namespace server
