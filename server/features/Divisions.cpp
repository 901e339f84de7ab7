// The matches of division PvP: the search, honour, and the promotion series.
#include "server/features/Divisions.h"

#include "core/config/PvpTables.h"
#include "platform/host/Text.h"
#include "pvp/division/Protocol.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Rewards.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

// An outcome of PVP_GIVEN_UP earns neither amount: TakePvpResult leaves the experience at 0 then.
constexpr int kPetExperienceOfWin = 60;
constexpr int kPetExperienceOfLoss = 20;
// The tables' caches do not hold the divisions' names.
constexpr std::array kDivisionNames{"青铜", "白银", "黄金", "王者"};

bool IsTopTier(const Player& player)
{
    return DivisionLevel(player) >= Global(player.world, "iGlobalPVPDivisionMax");
}

// ChangeHonour holds honour at exactly AdvancePoint below the top tier, so a player who reaches it
// stays here until a series is decided.
bool IsInSeries(const Player& player)
{
    return !IsTopTier(player) && player.Var("honor") >= Division(player).AdvancePoint;
}

// Nobody drops out of a division, and only a series leads beyond its threshold. Returns the change made.
int ChangeHonour(Player& player, int points)
{
    const int level = DivisionLevel(player);
    const int before = player.Var("honor");
    // The floor of the current level bounds a loss: with 1005 honour, a floor of 1000 and -20
    // points, the result is 1000.
    int honour = std::max(before + points, DivisionFloor(player.world, level));
    if (!IsTopTier(player))
        honour = std::min(honour, Division(player).AdvancePoint);
    SetDivision(player, level, honour);
    // The difference after both bounds, so in the example above -5 and not -20. The client and the
    // season's record get this number.
    return honour - before;
}

// Both points are added as the table has them, so a loss lowers honour just as far as LosePoint is
// negative.
int ScoreMatch(Player& player, bool won)
{
    return ChangeHonour(player, won ? Division(player).WinPoint : Division(player).LosePoint);
}

void Promote(Player& player)
{
    // The client adds these to its stock by itself, so no reply lists them.
    Rewards(player).Grant(Division(player).LvUpItemUidForDisplay);
    // The grant above reads the row of the division being left, so it has to come before
    // SetDivision. The honour is carried over unchanged.
    const int level = DivisionLevel(player) + 1;
    SetDivision(player, level, player.Var("honor"));
    player.Announce(kDivisionReached, {.count = level});
    // Levels beyond the names share the last one: level 5 takes index 3.
    const char* name = kDivisionNames[std::min<std::size_t>(level, kDivisionNames.size() - 1)];
    Broadcast(player.world, host::format("%s晋级到了%s段位！", player.TextVar("nick").c_str(), name));
}

// The games of a series do not move the honour; losing it costs what one win brings. Returns that change.
int PlaySeriesGame(Player& player, bool won)
{
    // Appends the game as a digit: from the empty 2, a win gives 21, then a loss 210, then a win
    // 2101.
    const int series = Series(player) * 10 + won;
    // Counts the digits equal to this game's result, which is enough since no other result can
    // have just been completed. The leading 2 matches neither.
    const bool isDecided = std::ranges::count(std::to_string(series), won ? '1' : '0') >= kSeriesDecidingGames;
    SetSeries(player, isDecided ? kEmptySeries : series);
    if (isDecided && won)
        Promote(player);
    // Taking WinPoint off brings the honour back under AdvancePoint, unless the floor stops it, so
    // the player must earn the next series. A won or undecided series reports 0.
    return isDecided && !won ? ChangeHonour(player, -Division(player).WinPoint) : 0;
}

// Only the top tier chooses its defence, so only there is honour at stake in it.
void ScoreDefence(Player& defender, const Player& attacker, bool held)
{
    // The record counts defences in every tier, while the honour below changes in the top one
    // alone. Elsewhere the defender is told of a change of 0.
    Add(SeasonRecord(defender)[held ? "defend_win" : "defend_lose"], 1);
    const int change = IsTopTier(defender) ? ScoreMatch(defender, held) : 0;
    defender.Announce(held ? kPvpDefenceHeld : kPvpDefenceFell, {.count = change, .subject = attacker.uid});
}

Object Search(Player& player, const Object&)
{
    PvpChances(player).Spend(1, kStatusNoPvpAttemptLeft);
    const Player& opponent = ChooseOpponent(player.world, NearestPeers(player, kOpponentCandidates));
    // There is one slot for the open match. A new search overwrites both the id and the opponent,
    // so a match left unreported can no longer be closed.
    Json::Value& match = player.State("pvp")["match"];
    match["id"] = player.world.NextId("pvp match");
    match["opponent"] = opponent.uid;
    return {{"pvp_id", match["id"].asInt()},
            {"peer", DescribePlayer(opponent).Put("pvp_level", DivisionLevel(opponent))}};
}

// A match is reported once, and only against the opponent who was found for it. Not every match has an id.
Player& CloseMatch(const Player& player, const Object& request)
{
    // The slot is emptied while it is read, so a second report of the same match finds null and
    // fails the isObject test. Whoever closes a match must therefore score it in the same command.
    const Json::Value match = std::exchange(player.State("pvp")["match"], Json::Value());
    Require(match.isObject() && (!match.isMember("id") || match["id"].asInt() == request.GetInt("pvp_id")) &&
                match["opponent"].asInt() == request.GetInt("peer_uid"),
            kStatusSystemError);
    return player.world.GetPlayer(match["opponent"].asInt());
}

} // namespace

// Looks the row up by the player's level at the time of the call, so a row fetched before Promote
// still describes the old division. A level without a row refuses the command.
const CDivisionConfig& Division(const Player& player)
{
    const int level = DivisionLevel(player);
    return Found(player.world.tables.FindIf<CDivisionConfig>(
                     [&](const CDivisionConfig& row) { return row.DivisionLv == level; }),
                 kStatusSystemError);
}

Player& ChooseOpponent(World& world, const std::vector<Player*>& candidates)
{
    Require(!candidates.empty(), kStatusNoOpponent);
    // Relies on the candidates coming nearest first. With 2 of them the draw is between both, with
    // 10 it is among the first 4.
    return *candidates[world.Random(static_cast<int>(std::min(kOpponentCandidates, candidates.size())))];
}

Object TakePvpResult(Player& player, const Object& request)
{
    const int outcome = request.GetInt("is_win");
    // The range test depends on PVP_LOST being the lowest outcome and PVP_GIVEN_UP the highest. A
    // new outcome must lie between them or change this line.
    Require(outcome >= PVP_LOST && outcome <= PVP_GIVEN_UP, kStatusSystemError);
    // Closed before anything is scored, so that a report for the wrong opponent or id changes no
    // record.
    Player& opponent = CloseMatch(player, request);
    const bool won = outcome == PVP_WON;
    Add(SeasonRecord(player)[won ? "attack_win" : "attack_lose"], 1);
    // The series is tested before the score changes. A win that lifts the honour to AdvancePoint
    // is thus still an ordinary match, and the next one is the first of the series. Giving up
    // counts as a loss in both.
    const int honourGained = IsInSeries(player) ? PlaySeriesGame(player, won) : ScoreMatch(player, won);
    Add(SeasonRecord(player)["cups"], honourGained);

    Rewards rewards(player);
    int petExperience = 0;
    // A match given up leaves the opponent's record alone and pays no prize; the attacker still
    // has the loss recorded above.
    if (outcome != PVP_GIVEN_UP)
    {
        ScoreDefence(opponent, player, !won);
        // Position 0 is the best row of the type and goes to the winner, position 1 to the loser.
        rewards.Grant(PvpPrize(player.world, kPvpRewardsOfBattle, won ? 0 : 1));
        petExperience = won ? kPetExperienceOfWin : kPetExperienceOfLoss;
        player.Announce(kPvpFought, {.subject = opponent.uid});
    }
    if (won)
        player.Announce(kPvpWon, {.subject = opponent.uid});
    // Described after the scoring, so a promotion by this match already shows in the reply.
    return rewards.Describe()
        .PutAll(DescribeDivision(player))
        .Put("cups_got", honourGained)
        .Put("pvp_pet_info", GrantTeamExperience(player, CurrentTeam(player, TeamKind::Pvp), petExperience));
}

void OpenMatchWithoutId(const Player& player, int opponentUid)
{
    (player.State("pvp")["match"] = Json::Value())["opponent"] = opponentUid;
}

bool IsPeer(const Player& other)
{
    return !other.TextVar("nick").empty() && AvatarPet(other) != 0;
}

std::vector<Player*> NearestPeers(const Player& player, std::size_t count,
                                  const std::function<bool(const Player&)>& fits)
{
    std::vector<Player*> peers;
    // The visitor compares the size after adding, so without this test a count of 0 would still
    // collect one player.
    if (count > 0)
        player.world.VisitByLevel(Level(player), [&](Player& other) {
            // The caller's `fits` runs last and sees neither the player nor anyone without a name
            // or a team.
            if (other.uid != player.uid && IsPeer(other) && fits(other))
                peers.push_back(&other);
            return peers.size() < count;
        });
    return peers;
}

void AddDivisions(Registry& registry)
{
    registry.Command(kCmdGetPvpOpponent, Search);
    registry.Command(kCmdPvpResult, TakePvpResult, {"peer_uid", "is_win", "ts_sec", "ts_nano", "pvp_id"});
}

} // namespace server
