// Achievements and daily missions. Their words and rewards are in the mission table; what they count is here.
#include "core/config/EconomyTables.h"
#include "core/player/Protocol.h"
#include "economy/EconomyProtocol.h"
#include "server/features/Activities.h"
#include "server/features/Friends.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "server/player/Rewards.h"
#include "social/SocialProtocol.h"

#include <algorithm>
#include <set>

namespace server
{
namespace
{

// Tracks each player's progress towards a fixed table of goals and pays out the finished ones. A
// happening reaches Count, which raises the progress of the goals that name it and pushes those
// just finished; the list and claim commands then read the same state. Mission objects are
// short-lived views, built anew by AllMissions for each call, that write straight into the
// player's state. Daily missions and achievements differ in where that state lives, in how claimed
// ones are listed and in the experience paid.
constexpr int kExperiencePerDailyMission = 10;

struct Goal
{
    int missionUid;
    // Progress is stored up to this number and no further, and reaching it finishes the mission.
    int needed;
    std::string_view happening;
    // Reads the progress from the player's state after each happening. Without it, the happenings are added up.
    int (*measure)(const Player&) = nullptr;
};

int PetsOwned(const Player& player)
{
    return static_cast<int>(AllPets(player).size());
}

// The first two goals measure the same total against 3 and 10, so a total of 5 finishes one and
// leaves the other halfway. The later goal on kSectionCleared has no measure and adds up the
// clears themselves.
constexpr Goal kGoals[] = {
    {200101001, 3, kSectionCleared, SectionsCleared},
    {200101002, 10, kSectionCleared, SectionsCleared},
    {200102001, 8, kPetGained, PetsOwned},
    {200103001, 1, kCmdEvolvePet},
    {200104001, 3, kPvpWon},
    {200105001, 3, kFriendGained, FriendCount},
    {200201001, 3, kSectionCleared},
    {200202001, 1, kPvpFought},
    {200203001, 1, kCmdDraw},
    {200204001, 1, kCmdEquipLevelUp},
    {200205001, 1, kCmdGiftAllFriends},
    {200207001, 1, kCmdCollectFactory},
};

// One goal of one player. A daily mission's state is gone the next day.
class Mission
{
public:
    // Members are initialised in the order of their declaration, so row must stay declared above
    // state, whose initialiser reads it.
    Mission(const Player& player, const Goal& itsGoal, const CMissionConfig& itsRow)
        : goal(itsGoal), row(itsRow),
          state(
              At(row.missionType == MISSION_DAILY ? player.DailyState("missions") : player.State("missions"), row.uid))
    {
    }

    int Progress() const { return state.get("progress", 0).asInt(); }
    bool IsFinished() const { return Progress() >= goal.needed; }
    bool IsClaimed() const { return state.get("claimed", false).asBool(); }

    // Progress is never lost, say with a friend who leaves.
    void Reach(std::int64_t progress) const
    {
        // Only a higher value is stored, capped at the goal. With 3 needed and 2 stored, a measure
        // of 1 changes nothing and one of 7 stores 3. The cap is applied in 64 bits, before the
        // cast to int.
        if (progress > Progress())
            state["progress"] = static_cast<int>(std::min<std::int64_t>(progress, goal.needed));
    }
    void Claim() const { state["claimed"] = true; }

    const Goal& goal;
    const CMissionConfig& row;

private:
    // The reference lets const methods such as Reach and Claim change the stored state. A Mission
    // must not outlive that state.
    Json::Value& state;
};

std::vector<Mission> AllMissions(const Player& player)
{
    std::vector<Mission> missions;
    for (const Goal& goal : kGoals)
        if (const CMissionConfig* row = player.world.tables.Find<CMissionConfig>(goal.missionUid))
            missions.emplace_back(player, goal, *row);
    return missions;
}

// One push names all that a happening finished, since the client's banner drops the rest of an earlier one.
void Count(Player& player, std::string_view happening, int count)
{
    if (player.IsOther())
        return;
    std::vector<int> finished;
    for (const Mission& mission : AllMissions(player))
    {
        // Skipping finished missions means a mission is announced only by the happening that
        // finishes it.
        if (mission.goal.happening != happening || mission.IsFinished())
            continue;
        // A measured goal ignores the count and takes the fresh total. Otherwise the count is
        // added to the stored progress, 1 + 1 = 2, in 64 bits so that a large count cannot
        // overflow.
        mission.Reach(mission.goal.measure ? mission.goal.measure(player) : std::int64_t{count} + mission.Progress());
        if (mission.IsFinished())
            finished.push_back(mission.row.uid);
    }
    if (!finished.empty())
        player.Push(kPushMissionsComplete, {{"list", sfs::IntArray(finished)}});
}

// What the player starts with counts.
void SeedMissions(Player& player)
{
    if (player.IsOther())
        return;
    // Goals without a measure start at 0, as they have no total to read. Nothing is pushed for
    // goals that are already met here.
    for (const Mission& mission : AllMissions(player))
        if (mission.goal.measure)
            mission.Reach(mission.goal.measure(player));
}

// A claimed achievement leaves its list; a claimed daily mission stays, ticked.
template <eMissionType type>
Object ListMissions(Player& player, const Object&)
{
    Array list;
    for (const Mission& mission : AllMissions(player))
        if (mission.row.missionType == type && (type == MISSION_DAILY || !mission.IsClaimed()))
            list.Add(Object{{"mission_id", mission.row.uid},
                            {"fin_cnt", mission.Progress()},
                            {"need_cnt", mission.goal.needed},
                            {"is_received", mission.IsClaimed() ? 1 : 0}});
    return {{"list", list}};
}

Object CountClaimable(Player& player, const Object&)
{
    std::map<int, int> byType;
    // Each mission adds 0 or 1 to its type. A type without missions reads as 0, because the map
    // creates the entry.
    for (const Mission& mission : AllMissions(player))
        byType[mission.row.missionType] += mission.IsFinished() && !mission.IsClaimed();
    return {{"ach_fin_cnt", byType[MISSION_ACHIEVEMENT]},
            {"daymis_fin_cnt", byType[MISSION_DAILY]},
            {"activity_fin_cnt", ClaimableActivityRewards(player)}};
}

template <eMissionType type>
Object ClaimMission(Player& player, const Object& request)
{
    const std::vector<Mission> missions = AllMissions(player);
    // The type must match too, so a daily mission's id sent with the achievement command is not
    // found and is refused as unfinished.
    const auto mission = std::ranges::find_if(missions, [&](const Mission& each) {
        return each.row.uid == request.GetInt("achieve_id") && each.row.missionType == type;
    });
    Require(mission != missions.end() && mission->IsFinished(), kStatusMissionUnfinished);
    Require(!mission->IsClaimed(), kStatusMissionClaimed);
    // Marked before anything is paid, so the checks above refuse a repeated claim.
    mission->Claim();

    // Read before the experience is granted; the new level in the reply is read after both grants,
    // so the client can compare the two.
    const int oldLevel = Level(player);
    if (type == MISSION_DAILY)
        GrantExperience(player, kExperiencePerDailyMission);
    return Rewards(player)
        .Grant(mission->row.itemUidForDisplay)
        .Describe()
        .PutAll({{"achieve_id", mission->row.uid}, {"user_old_lvl", oldLevel}, {"user_new_lvl", Level(player)}});
}

} // namespace

void AddMissions(Registry& registry)
{
    // The set registers each happening once. Count already covers all goals of a happening, so
    // registering per goal would run it three times for kSectionCleared and add 3 for a single
    // clear.
    std::set<std::string_view> happenings;
    for (const Goal& goal : kGoals)
        happenings.insert(goal.happening);
    for (const std::string_view name : happenings)
        registry.On(std::string(name),
                    [name](Player& player, const Happening& what) { Count(player, name, what.count); });

    registry.OnSeed(SeedMissions);
    registry.Command(kCmdGetAchievements, ListMissions<MISSION_ACHIEVEMENT>);
    registry.Command(kCmdGetDailyMissions, ListMissions<MISSION_DAILY>);
    registry.Command(kCmdGetMissionCounts, CountClaimable);
    registry.Command(kCmdClaimAchievement, ClaimMission<MISSION_ACHIEVEMENT>);
    registry.Command(kCmdClaimDailyMission, ClaimMission<MISSION_DAILY>);
}

} // namespace server
