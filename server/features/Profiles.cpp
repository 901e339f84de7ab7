// The user variables with which each kind of player starts. The features that follow seed the rest, and may read these.
#include "core/config/CampaignTables.h"
#include "core/config/PetTables.h"
#include "server/Feature.h"

namespace server
{
namespace
{

// Writes the user variables of a newly seeded player. StartOf chooses nickname, level and money by
// the kind of player, and SeedVariables stores them together with values that are the same for all
// or come from the tables.
struct Start
{
    std::string nick;
    int level;
    int golds;
    int diamonds;
};

constexpr std::size_t kGuideFinished = 100; // one "1" for each step done

constexpr const char* kOtherNicks[kOtherPlayers] = {"小雪球", "晨星",     "薄荷糖", "北极光",  "流浪彗星", "月下狐",
                                                    "青柠",   "铁皮罐头", "云中鲸", "霜叶",    "夜航船",   "银河旅人",
                                                    "赤焰",   "风之子",   "极夜",   "星海霸主"};

Start StartOf(const Player& player)
{
    if (player.IsVeteran())
        return {"老舰长" + std::to_string(player.uid - kFirstAccountUid + 1), 25, 500'000, 20'000};
    if (!player.IsOther())
        return {"", 1, 2000, 100};
    const int index = player.uid - kFirstOtherUid;
    constexpr int kWeakest = 6;
    constexpr int kStrongest = 30;
    // Levels rise evenly with the index, from 6 to 30. With 16 players, index 5 gets 6 + 5 * 24 /
    // 15 = 14.
    return {kOtherNicks[index], kWeakest + index * (kStrongest - kWeakest) / (kOtherPlayers - 1), 50'000, 1000};
}

void SeedVariables(Player& player)
{
    const Start start = StartOf(player);
    player.SetVar("uid", player.uid);
    player.SetVar("nick", start.nick);
    player.SetVar("level", start.level);
    // Experience starts at the threshold that ends the previous level. Level 1 has no row before
    // it and starts at 0.
    const CLevelConfig* levelBefore = player.world.tables.Find<CLevelConfig>(start.level - 1);
    player.SetVar("exp", levelBefore ? levelBefore->levelUpExp : 0);
    player.SetVar("golds", start.golds);
    player.SetVar("diamonds", start.diamonds);
    // A new player gets an empty string, so no step counts as done.
    player.SetVar("nbstep", std::string(player.GetProfile() == Profile::New ? 0 : kGuideFinished, '1'));
    for (const char* name : {"star", "honor", "dan_honor"})
        player.SetVar(name, 0);
    int starsToWin = 0;
    for (const CChapterConfig& section : player.world.tables.Rows<CChapterConfig>())
        starsToWin += section.sectionStarCount;
    player.SetVar("all_star", starsToWin);
    for (const char* name : {"pve_troop_id", "pvp_troop_id"})
        player.SetVar(name, 1);
}

} // namespace

void AddProfiles(Registry& registry)
{
    registry.OnSeed(SeedVariables);
}

} // namespace server
