// What the two halves of division PvP share: Divisions.cpp has the matches, and DivisionSeason.cpp all around them.
// The cup mode builds on both.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "server/Feature.h"

class CDivisionConfig;

namespace server
{

// The "PVPRewardType" column.
constexpr int kPvpRewardsOfBattle = 1;
constexpr int kPvpRewardsOfSeason = 3;
constexpr int kPvpRewardsOfRanking = 4;

// What a row of that type gives, counted from the best, which has the highest uid; nothing beyond the last.
std::vector<CItemNeeded> PvpPrize(const World& world, int type, std::size_t position);

std::time_t SeasonStart(const World& world);
std::time_t SeasonEnd(const World& world);
// Everybody who has any honour, the best first.
std::vector<Player*> Ranking(World& world);
// 0 when unranked.
int WorldRank(const Player& player);
// The ranking shows no place below this one.
constexpr int kTopRanks = 100;
// The entries of a ranking's "list"; both ranks are included. Nobody below the top is listed, so that the reply stays
// of one size however many are ranked.
Array DescribeRanks(World& world, int first, int last);

const CDivisionConfig& Division(const Player& player);
// An opponent is drawn from so many players, the nearest in level.
constexpr std::size_t kOpponentCandidates = 4;
// One of the first few; refuses the command when there is none.
Player& ChooseOpponent(World& world, const std::vector<Player*>& candidates);
// Lets the player report a revenge or a cup match against that opponent, whatever its "pvp_id".
void OpenMatchWithoutId(const Player& player, int opponentUid);
// Scores and pays the open match.
Object TakePvpResult(Player& player, const Object& request);
// Others with a name and a team, up to `count` of those that `fits` takes, the nearest to this one's level first.
std::vector<Player*> NearestPeers(
    const Player& player, std::size_t count,
    const std::function<bool(const Player&)>& fits = [](const Player&) { return true; });
// Whether the other has a name and a team, so that it may be offered as an opponent or an assistant.
bool IsPeer(const Player& other);

// This season's "attack_win", "attack_lose", "defend_win", "defend_lose" and "cups". The last one is settled first.
Json::Value& SeasonRecord(Player& player);
// "pvp_level", "win_cnt" and "all_cnt".
Object DescribeDivision(Player& player);
// Keeps the message for the PvP page's banner, and pushes it to everybody.
void Broadcast(World& world, const std::string& message);

// A series is kept as the client reads it, one decimal digit a game. This first digit stands for no game, and keeps
// the zeros of early losses from vanishing.
constexpr int kEmptySeries = 2;
int Series(const Player& player);
void SetSeries(Player& player, int digits);

} // namespace server
