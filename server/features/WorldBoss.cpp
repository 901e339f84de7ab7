// The world boss. A round lasts until 22:01 each day; then the ranking's prizes are mailed and all damage is forgotten.
#include "campaign/progress/Protocol.h"
#include "core/config/PvpTables.h"
#include "platform/host/Clock.h"
#include "platform/host/Text.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Mail.h"

#include <algorithm>
#include <limits>

namespace server
{
namespace
{

constexpr int kRoundEndSecondOfDay = 22 * kSecondsPerHour + 60;
constexpr int kBossLife = 500'000;
constexpr int kRanksListed = 10;
// What each of the other players deals in a round, times the square of its level.
constexpr int kOtherPlayersDamage = 8;

struct Score
{
    int uid;
    int damage;
};

// Numbers the rounds by local days shifted to begin at 22:01. On local day D, 22:00:59 still gives
// D - 1 and 22:01:00 gives D. The offset from UTC is added first, so that the boundary falls at
// local time.
int CurrentRound(const World& world)
{
    const std::time_t localSeconds = world.Now() + host::localTime(world.Now()).tm_gmtoff;
    return static_cast<int>((localSeconds - kRoundEndSecondOfDay) / kSecondsPerDay);
}

// Those who have dealt damage, the best first.
std::vector<Score> Ranking(const Json::Value& round)
{
    std::vector<Score> scores;
    for (const std::string& uid : round["damage"].getMemberNames())
        if (const int damage = round["damage"][uid].asInt(); damage > 0)
            scores.push_back({std::stoi(uid), damage});
    // Stable, so players with equal damage keep the order of the member names and the ranking
    // comes out the same on each call.
    std::ranges::stable_sort(scores, std::greater(), &Score::damage);
    return scores;
}

// The rows are the prizes of the ranking's bands, and after them the one for taking part.
void MailRankingPrizes(World& world, const Json::Value& round)
{
    std::vector<const WorldBossRewardConfig*> prizes;
    for (const WorldBossRewardConfig& row : world.tables.Rows<WorldBossRewardConfig>())
        prizes.push_back(&row);
    int rank = 0;
    for (const Score& score : Ranking(round))
    {
        Player& player = world.GetPlayer(score.uid);
        // The rank goes up for every score, before the other conditions are looked at. The other
        // players therefore hold their places in the ranking without getting mail: a player behind
        // two of them is third and gets the prize for third place.
        if (const std::size_t band = PrizeBand(++rank); band < prizes.size() && !player.IsOther())
            MailGift(player, "世界首领排名奖励", host::format("你在上一轮挑战中排名第%d。", rank),
                     prizes[band]->BossRewardForDisplay);
    }
}

// The round under way. The one before it is settled by whoever comes first.
Json::Value& Round(World& world)
{
    // Shared by all players. Before the very first round there is no number, so the default of -1
    // makes one start, and the settling finds no scores.
    Json::Value& round = world.Shared("world boss");
    if (round.get("number", -1).asInt() == CurrentRound(world))
        return round;
    // Must come before the reset, which wipes the damage it ranks by. If nobody comes for several
    // days, the stored round is settled once, and the days between have no ranking.
    MailRankingPrizes(world, round);
    round = Json::Value();
    round["number"] = CurrentRound(world);
    for (const Player* player : world.AllPlayers())
        if (player->IsOther())
            At(round["damage"], player->uid) = kOtherPlayersDamage * Level(*player) * Level(*player);
    return round;
}

// Goes through Round each time, so any access can settle the old round and begin a new one. The
// values of all players live in that round and vanish with it, which is what renews challenges and
// rewards daily.
Json::Value& Mine(const Player& player, const char* what)
{
    return At(Round(player.world)[what], player.uid);
}

// Takes the first row of the table; an empty table refuses the request.
const WorldBossConfig& Boss(const World& world)
{
    return Found(world.tables.FindIf<WorldBossConfig>([](const WorldBossConfig&) { return true; }), kStatusSystemError);
}

int ChallengesLeft(const Player& player)
{
    return Global(player.world, "iGlobalBOSSChance") - Mine(player, "challenges").asInt();
}

// "my_rank" is 0 for a player who has dealt no damage.
Object DescribeStanding(const Player& player)
{
    const std::vector<Score> ranking = Ranking(Round(player.world));
    const auto mine = std::ranges::find(ranking, player.uid, &Score::uid);
    return {{"my_rank", sfs::Int(mine == ranking.end() ? 0 : mine - ranking.begin() + 1)},
            {"my_hp", Mine(player, "damage").asInt()},
            {"my_count", ChallengesLeft(player)},
            {"is_receive", Mine(player, "rewarded").asInt()}};
}

Object DescribeBoss(Player& player, const Object&)
{
    Array list;
    int life = kBossLife;
    for (const auto& [uid, damage] : Ranking(Round(player.world)))
    {
        // Taking no more than what is left stops the life at 0. The loop runs on past the listed
        // ranks, because everybody's damage counts against the boss.
        life -= std::min(life, damage);
        if (list.Size() < kRanksListed)
            list.Add(Object{{"rank", sfs::Int(list.Size() + 1)},
                            {"nick", player.world.GetPlayer(uid).TextVar("nick")},
                            {"hp", sfs::Long(damage)}});
    }
    return DescribeStanding(player).PutAll({{"rank_list", list}, {"alive_hp", life}});
}

Object BeginChallenge(Player& player, const Object&)
{
    Require(ChallengesLeft(player) > 0, kStatusNoBossChallengeLeft);
    // The challenge is used up at the start, so one that is abandoned still counts. The flag set
    // next lets TakeDamage accept one result, and "day" is the round that the client must send
    // back with it.
    Add(Mine(player, "challenges"), 1);
    Mine(player, "fighting") = true;
    return DescribeStanding(player).Put("day", CurrentRound(player.world));
}

Object TakeDamage(Player& player, const Object& request)
{
    // A fight begun before 22:01 and reported after it belongs to a settled round, and is refused.
    Require(request.GetInt("day") == CurrentRound(player.world), kStatusBossExpired);
    // Takes the flag down as it reads it, so a result sent twice is counted once.
    Require(std::exchange(Mine(player, "fighting"), false).asBool(), kStatusNoBossChallengeLeft);
    // Clamped while still 64 bits wide: -5 becomes 0, and 3000000000 becomes 2147483647 instead of
    // wrapping round.
    const int total = Add(Mine(player, "damage"),
                          std::clamp<std::int64_t>(request.GetLong("hp"), 0, std::numeric_limits<int>::max()));
    const WorldBossConfig& boss = Boss(player.world);
    // The order of the conditions matters: the reward is marked as given only once the total
    // reaches the threshold, and then just once a round.
    if (total >= boss.BossDamageBase && std::exchange(Mine(player, "rewarded"), 1).asInt() == 0)
        MailGift(player, "踢馆奖励", "你对世界首领造成了足够的伤害。", boss.BossDamageRewardShowItem);
    player.Announce(kBossFought);
    return DescribeStanding(player).Put("my_hp", sfs::Long(total));
}

} // namespace

void AddWorldBoss(Registry& registry)
{
    // Any login settles a finished round, so the prizes are mailed even if nobody opens the boss.
    registry.OnLogin([](Player& player, Object&) { Round(player.world); });
    registry.Command(kCmdGetBossInfo, DescribeBoss);
    registry.Command(kCmdGetBossOpponent, BeginChallenge);
    registry.Command(kCmdBossResult, TakeDamage);
}

} // namespace server
