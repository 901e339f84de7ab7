// All around the matches of division PvP: seasons, the world ranking, their prizes, and the broadcasts.
#include "core/config/PvpTables.h"
#include "platform/host/Text.h"
#include "pvp/division/Protocol.h"
#include "server/features/Divisions.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Mail.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

// Runs seasons and daily prizes without a timer: what is due is settled when a player's command or
// a ranking list touches it. SettleDay pays the daily ranking prizes, while SeasonRecord pays a
// player's past season and starts a fresh record. Code that reads or writes season counts goes
// through SeasonRecord, so it never sees those of an old season. The ranking is not stored but
// rebuilt from the players' division and honour at each call. The cup mode uses the same
// functions.
constexpr int kSeasonDays = 28;

int CurrentSeason(const World& world)
{
    // Days 140 to 167 all give season 5.
    return world.Today() / kSeasonDays;
}

// Each new day pays the best of the ranking once, as it stands when the first player comes.
void SettleDay(World& world)
{
    // Stores today's number and compares the one it replaces, so the day is marked before any
    // prize goes out and a second call does nothing. After several days without a visit there is
    // still just one payment.
    if (std::exchange(world.Shared("pvp")["day"], world.Today()).asInt() == world.Today())
        return;
    int rank = 0;
    for (Player* player : Ranking(world))
    {
        const std::vector<CItemNeeded> prize = PvpPrize(world, kPvpRewardsOfRanking, PrizeBand(++rank));
        // The other players keep their ranks but get no mail: if one of them is first, the player
        // behind is still paid as second.
        if (!prize.empty() && !player->IsOther())
            MailGift(*player, "竞技场排名奖励", host::format("你在世界排名中位列第%d。", rank), prize);
    }
}

Object SettleWhatIsDue(Player& player, const Object&)
{
    SettleDay(player.world);
    // Called for its side effect: it pays and closes a past season.
    SeasonRecord(player);
    return {};
}

Object DescribeSeason(Player& player, const Object&)
{
    World& world = player.world;
    SettleDay(world);
    Object info = DescribeDivision(player);
    for (const char* key : {"attack_win", "attack_lose", "defend_win", "defend_lose"})
        info.Put(key, SeasonRecord(player).get(key, 0).asInt());
    const RefillingCounter attempts = PvpChances(player);
    info.PutAll({{"pvp_count", attempts.Value()}, {"recovery_time", attempts.SecondsToNextPoint()}});

    // The season's start and end are sent as points in time, but the next reward as seconds left
    // until the day ends.
    return {{"my_world_rank", WorldRank(player)},
            {"pvp_info", info},
            {"start_time", sfs::Long(SeasonStart(world))},
            {"end_time", sfs::Long(SeasonEnd(world))},
            {"next_reward", sfs::Long(world.EndOfToday() - world.Now())}};
}

double WinRatio(const Json::Value& record, const char* winKey, const char* lossKey)
{
    const double games = record[winKey].asDouble() + record[lossKey].asDouble();
    // Three wins and one loss give 0.75; without games the result is 0 instead of a division by
    // zero.
    return games > 0 ? record[winKey].asDouble() / games : 0;
}

Object ListRanks(Player& player, const Object& request)
{
    return {{"list", DescribeRanks(player.world, request.GetInt("begin"), request.GetInt("end"))}};
}

// A "last_id" above 0 asks for the messages older than that one.
Object ListBroadcasts(Player& player, const Object& request)
{
    const int lastId = request.GetInt("last_id");
    Array list;
    for (const Json::Value& message : player.world.Shared("pvp")["broadcasts"])
        if (const int id = message["id"].asInt(); lastId <= 0 || id < lastId)
            list.Add(Object{{"id", sfs::Long(id)}, {"msg", message["msg"].asString()}});
    // New messages are appended, so the first entry is the oldest one sent. Its id is what the
    // client sends back to ask for the messages before it.
    return {{"last_id", list.GetSFSObject(0).GetInt("id")}, {"list", list}};
}

// The other players are spread over all divisions by their level; the veteran is half-way through the second.
void SeedStanding(Player& player)
{
    constexpr int kVeteranHonour = 175;
    constexpr int kHonourPerPlace = 36;
    if (player.GetProfile() == Profile::New)
        return;
    const int place = player.uid - kFirstOtherUid + 1;
    const int honour = player.IsVeteran() ? kVeteranHonour : place * kHonourPerPlace;
    int level = 0;
    // The comparison is strict: honour exactly at a division's floor leaves the player in the one
    // below.
    while (level < Global(player.world, "iGlobalPVPDivisionMax") && honour > DivisionFloor(player.world, level + 1))
        ++level;
    SetDivision(player, level, honour);

    // At this point no attacks are recorded, so starting the record sends no season prize. The
    // veteran's 175 honour then gives 11 attack wins and 4 defence wins.
    Json::Value& record = SeasonRecord(player);
    record["attack_win"] = honour / 15;
    record["attack_lose"] = 6;
    record["defend_win"] = honour / 40;
    record["defend_lose"] = 5;
}

void SeedSeason(World& world)
{
    // Marks today as settled, so the first daily prizes come with the next day and not with the
    // first visit.
    world.Shared("pvp")["day"] = world.Today();
    Broadcast(world, "竞技场开放中，每天的世界前十名都有奖励！");
}

} // namespace

std::vector<Player*> Ranking(World& world)
{
    std::vector<Player*> players = world.AllPlayers();
    // Players without honour have no rank at all, which WorldRank reports as 0.
    std::erase_if(players, [](const Player* player) { return player->Var("honor") <= 0; });
    // The division counts before honour, so a higher division ranks first even with less honour.
    // Equal players keep their order from AllPlayers, so their ranks do not change between calls.
    std::ranges::stable_sort(players, std::greater(), [](const Player* player) {
        return std::pair(DivisionLevel(*player), player->Var("honor"));
    });
    return players;
}

int WorldRank(const Player& player)
{
    const std::vector<Player*> ranking = Ranking(player.world);
    const auto found = std::ranges::find(ranking, player.uid, &Player::uid);
    return found == ranking.end() ? 0 : static_cast<int>(found - ranking.begin()) + 1;
}

// Ranks start at 1 and both ends are included: 11 to 20 skips ten players and lists the next ten.
// A first below 1 works like 1, and nothing beyond kTopRanks is listed.
Array DescribeRanks(World& world, int first, int last)
{
    Array list;
    int rank = 0;
    for (Player* ranked : Ranking(world))
    {
        if (++rank > std::min(last, kTopRanks))
            break;
        if (rank < first)
            continue;
        // For a listed player whose season is over, this also settles it, so showing the ranking
        // can send that player a season prize.
        const Json::Value& record = SeasonRecord(*ranked);
        const Object info = DescribePlayer(*ranked).PutAll({
            {"pvp_level", DivisionLevel(*ranked)},
            {"attack_win_ratio", WinRatio(record, "attack_win", "attack_lose")},
            {"defend_win_ratio", WinRatio(record, "defend_win", "defend_lose")},
        });
        list.Add(Object{{"rank", rank}, {"user_info", info}});
    }
    return list;
}

std::vector<CItemNeeded> PvpPrize(const World& world, int type, std::size_t position)
{
    std::vector<std::vector<CItemNeeded>> prizes;
    for (const CPvpRewardConfig& row : world.tables.Rows<CPvpRewardConfig>())
        if (row.PVPRewardType == type)
            prizes.insert(prizes.begin(), row.PVPRewardForDisplay);
    return position < prizes.size() ? prizes[position] : std::vector<CItemNeeded>{};
}

std::time_t SeasonStart(const World& world)
{
    // Counts back from the end of today: on day 30, 30 % 28 + 1 = 3 days back is the start of day
    // 28, the season's first.
    return world.EndOfToday() - (world.Today() % kSeasonDays + 1) * kSecondsPerDay;
}

std::time_t SeasonEnd(const World& world)
{
    return SeasonStart(world) + kSeasonDays * kSecondsPerDay;
}

// A season in which the player attacked pays by the division reached. The division and the honour carry over.
Json::Value& SeasonRecord(Player& player)
{
    Json::Value& record = player.State("pvp")["season"];
    // A player without a record gets -1, which matches no season, and so goes on to a fresh one.
    if (record.get("number", -1).asInt() == CurrentSeason(player.world))
        return record;
    // Only the player's own attacks count; having been attacked does not earn the prize.
    const bool tookPart = record.get("attack_win", 0).asInt() > 0 || record.get("attack_lose", 0).asInt() > 0;
    if (tookPart && !player.IsOther())
        MailGift(player, "赛季奖励", "上个赛季结束了，这是你所在段位的奖励。",
                 PvpPrize(player.world, kPvpRewardsOfSeason,
                          Global(player.world, "iGlobalPVPDivisionMax") - DivisionLevel(player)));
    // The counts are wiped only after the prize was decided from them. The new number then makes
    // further calls return early, so a season is paid once.
    record = Json::Value();
    record["number"] = CurrentSeason(player.world);
    return record;
}

int Series(const Player& player)
{
    return player.State("pvp").get("series", kEmptySeries).asInt();
}

void SetSeries(Player& player, int digits)
{
    player.State("pvp")["series"] = digits;
}

Object DescribeDivision(Player& player)
{
    // The series is a decimal number whose digits are the results, with 1 for a win: 121 holds two
    // wins. "all_cnt" carries this number itself, not a count.
    return {{"pvp_level", DivisionLevel(player)},
            {"all_cnt", Series(player)},
            {"win_cnt", sfs::Int(std::ranges::count(std::to_string(Series(player)), '1'))}};
}

void Broadcast(World& world, const std::string& message)
{
    Json::Value entry;
    entry["id"] = world.NextId("pvp broadcast");
    entry["msg"] = message;
    Json::Value& kept = world.Shared("pvp")["broadcasts"];
    kept.append(entry);
    // Each call adds one message, so removing one is enough to stay within the limit.
    if (Json::Value oldest; kept.size() > kPvpMessagesKept)
        kept.removeIndex(0, &oldest);
    for (Player* player : world.AllPlayers())
        player->Push(kPushPvpMessage, {{"msg_id", entry["id"].asInt()}, {"msg", message}});
}

void AddDivisionSeason(Registry& registry)
{
    registry.OnSeed(SeedStanding);
    registry.OnWorldSeed(SeedSeason);
    registry.Command(kCmdGetPvpInfoBefore, SettleWhatIsDue);
    registry.Command(kCmdGetPvpInfo, DescribeSeason);
    registry.Command(kCmdGetPvpRanking, ListRanks);
    registry.Command(kCmdGetPvpMessages, ListBroadcasts);
}

} // namespace server
