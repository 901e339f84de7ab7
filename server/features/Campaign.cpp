// The campaign: stars and daily attempts by section, battle results, quick-clears and star chests.
#include "campaign/progress/Protocol.h"
#include "campaign/progress/SectionRules.h"
#include "core/Utility.h"
#include "core/player/TableRules.h"
#include "platform/host/Clock.h"
#include "server/features/Friends.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Rewards.h"
#include "server/player/Teams.h"
#include "server/player/Vip.h"

#include <algorithm>

namespace server
{
namespace
{

constexpr int kExperiencePerSweet = 5;
constexpr int kPetExperiencePerSweet = 10;
constexpr int kWeekendExploreAttempts = 1;

// Every so many clears of a day bring the black market for a while.
constexpr int kClearsPerBlackMarket = 10;
constexpr int kBlackMarketLevel = 10;
constexpr int kBlackMarketSeconds = 1800;

const CChapterConfig& RequestedSection(const Player& player, const Object& request)
{
    const auto& section =
        Found(player.world.tables.Find<CChapterConfig>(request.GetInt("stage_id")), kStatusSystemError);
    // Leans on the order of the section types in their enum. A row of a type outside this range is
    // treated like one that does not exist.
    Require(section.sectionType >= SECTION_SINGLE && section.sectionType <= SECTION_EXPLORE, kStatusSystemError);
    return section;
}

const CChapterConfig& FirstSectionOfChapter(const World& world, const CChapterConfig& section)
{
    // Always finds a row when `section` comes from the table, since that row itself matches. The
    // first in table order carries the requirement of the whole chapter.
    return *world.tables.FindIf<CChapterConfig>(
        [&](const CChapterConfig& row) { return row.chapterUid == section.chapterUid; });
}

// `count` is called with a section's uid. Explore limits add up clears this way, and chests add up
// stars.
template <class Count>
int SumOverChapter(const World& world, int chapterUid, int type, Count count)
{
    int sum = 0;
    for (const CChapterConfig& row : world.tables.Rows<CChapterConfig>())
        if (row.chapterUid == chapterUid && row.sectionType == type)
            sum += count(row.uid);
    return sum;
}

bool IsOpenToday(const World& world, const CChapterConfig& section)
{
    // Only explore sections depend on the day, which here begins at the daily reset and not at
    // midnight.
    return section.sectionType != SECTION_EXPLORE || IsOpenOnDayOf(section, world.Now(), kDailyResetHour);
}

bool IsUnlocked(const Player& player, const CChapterConfig& section)
{
    const auto isCleared = [&](int uid) {
        // A required section that is not in the table counts as cleared, so a requirement of 0 or
        // of a missing row locks nothing. Otherwise a single star is enough.
        return !player.world.tables.Find<CChapterConfig>(uid) || SectionStars(player, uid) > 0;
    };
    return Level(player) >= section.rankLimit && IsOpenToday(player.world, section) &&
           isCleared(FirstSectionOfChapter(player.world, section).neededSectionUid) &&
           std::ranges::all_of(section.parentSection, isCleared);
}

// Only wins use up attempts.
int ClearsToday(const Player& player, int sectionUid)
{
    // Uses get, which returns 0 for a section not cleared today without adding an entry for it.
    return player.DailyState("campaign")["clears"].get(std::to_string(sectionUid), 0).asInt();
}

int BonusExploreAttempts(const World& world)
{
    // Days are numbered here with Sunday as 7, unlike tm_wday, where it is 0.
    constexpr int kSaturday = 6;
    constexpr int kSunday = 7;
    // Moves the clock back so that the hours before the reset belong to the day before. With a
    // reset at 5, Monday 03:00 is still Sunday and has the bonus.
    const std::tm day = host::localTime(world.Now() - kDailyResetHour * kSecondsPerHour);
    return IsWeekday(kSaturday, day) || IsWeekday(kSunday, day) ? kWeekendExploreAttempts : 0;
}

// The sections of an explore chapter share one limit.
bool HasAttempts(const Player& player, const CChapterConfig& section, int times)
{
    const int limit = section.sectionDailyCountLimit;
    // A limit of 0 in the table means that there is none.
    if (limit == 0)
        return true;
    if (section.sectionType == SECTION_EXPLORE)
    {
        // With a limit of 2 and a weekend bonus of 1, one clear in each of two sections leaves one
        // more for the whole chapter, not one for each section.
        const int used = SumOverChapter(player.world, section.chapterUid, SECTION_EXPLORE,
                                        [&](int uid) { return ClearsToday(player, uid); });
        return used + times <= limit + ExtraExploreAttempts(player) + BonusExploreAttempts(player.world);
    }
    // Extra attempts apply to single sections alone, while bought ones are looked up for whichever
    // section is asked about.
    const int bonus = section.sectionType == SECTION_SINGLE ? ExtraSectionAttempts(player) : 0;
    const int bought = kChallengePurchases.Used(player, section.uid) * kAttemptsPerPurchase;
    return ClearsToday(player, section.uid) + times <= limit + bonus + bought;
}

void RequirePlayable(const Player& player, const CChapterConfig& section, int times)
{
    Require(IsUnlocked(player, section), kStatusSystemError);
    Require(HasAttempts(player, section, times), kStatusNoAttemptLeft);
    // Asks for the full price of all the clears, although a loss costs less. Settle does the
    // actual spending.
    Require(Stamina(player).Value() >= SweetCostOf(section) * times, kStatusNotEnoughSweet);
}

Object ListStages(Player& player, const Object& request)
{
    const int type = request.GetInt("type");
    Require(IsSectionType(type), kStatusSystemError);
    Array stars, clears, offers;
    for (const CChapterConfig& section : player.world.tables.Rows<CChapterConfig>())
    {
        if (section.sectionType != type || !IsOpenToday(player.world, section))
            continue;
        // Sections without a star are listed too, with 0, while the clears below name just those
        // cleared today.
        stars.Add(Object{{"stage_id", section.uid}, {"stars", sfs::Byte(SectionStars(player, section.uid))}});
        if (const int times = ClearsToday(player, section.uid))
            clears.Add(Object{{"stage_id", section.uid}, {"times", times}});
        if (type == SECTION_HARD)
            offers.Add(Object{{"stage_id", section.uid},
                              {"cnt", kChallengePurchases.Left(player, section.uid)},
                              {"price", kChallengePurchases.Price(player, section.uid)}});
    }
    return {{"type", type}, {"list", stars}, {"today_ts_list", clears}, {"buyChallengeChanceUsed", offers}};
}

Object ListExploreBonuses(Player& player, const Object&)
{
    Array list;
    // Comparing addresses lets one row through for each chapter, its first, so no chapter is
    // listed twice.
    for (const CChapterConfig& section : player.world.tables.Rows<CChapterConfig>())
        if (section.sectionType == SECTION_EXPLORE && &section == &FirstSectionOfChapter(player.world, section))
            list.Add(Object{{"chapter_id", section.chapterUid}, {"count", BonusExploreAttempts(player.world)}});
    return {{"list", list}};
}

// Nothing is paid yet, since this reply could not tell the client so.
Object BeginBattle(Player& player, const Object& request)
{
    // Leaves no trace of the battle, which is why TakeResult has to make the same checks again.
    RequirePlayable(player, RequestedSection(player, request), 1);
    return {};
}

// Returns the seconds that the black market gains.
int CountClears(Player& player, const CChapterConfig& section, int times)
{
    Json::Value& today = player.DailyState("campaign");
    // Counted by section for the attempts and in total for the black market. Losses never come
    // here, as Settle calls this only for clears.
    Add(At(today["clears"], section.uid), times);
    const int total = Add(today["total"], times);
    player.Announce(kSectionCleared, {.count = times, .subject = section.uid});
    // Whole tens are compared, so a batch may step over a multiple of ten. Going from 9 to 12
    // crosses one and extends the market, going from 10 to 13 does not, and 25 clears at once from
    // 0 extend it only once. Below the level, clears still count towards the total.
    if (Level(player) < kBlackMarketLevel || total / kClearsPerBlackMarket == (total - times) / kClearsPerBlackMarket)
        return 0;
    ExtendBlackMarket(player, kBlackMarketSeconds);
    return kBlackMarketSeconds;
}

// The last piece of a section's cost is the fee for trying, and all that a loss costs.
int CostOfLoss(const CChapterConfig& section)
{
    const std::vector<int> pieces = CUtility::SplitInts(section.SweetCost);
    // Pieces of 5 and 1 make a loss cost 1. A section with no cost listed costs nothing to lose.
    return pieces.empty() ? 0 : pieces.back();
}

// Pays for and rewards so many clears, or with none a loss. Gives the keys that results and quick-clears share.
Object Settle(Player& player, const CChapterConfig& section, int clears, const std::vector<CItemNeeded>& prizes)
{
    // Has to be read before the experience is granted, as the reply shows the old and the new
    // level side by side.
    const int levelBefore = Level(player);
    // A cost of 6 and three clears make 18 sweets, hence 90 experience for the player and 180 for
    // the pets. After a loss this is 0, so neither gains any.
    const int sweet = SweetCostOf(section) * clears;
    Stamina(player).Spend(clears > 0 ? sweet : CostOfLoss(section), kStatusNotEnoughSweet);
    GrantExperience(player, sweet * kExperiencePerSweet);

    Rewards rewards(player);
    // Each prize is multiplied by the clears, which makes it nothing after a loss. The list is
    // therefore the same for a win and a loss, and callers need not empty it.
    for (const auto& [uid, count] : prizes)
        rewards.Grant(uid, count * clears);
    Object reply = rewards.Describe();
    reply.Put("pve_pet_info",
              GrantTeamExperience(player, CurrentTeam(player, TeamKind::Pve), sweet * kPetExperiencePerSweet));
    // Must come before today_times is read below, so that the number sent includes these clears.
    reply.Put("high_shop_add_time", sfs::Long(clears > 0 ? CountClears(player, section, clears) : 0));
    return reply.PutAll({{"stage_id", section.uid},
                         {"today_times", ClearsToday(player, section.uid)},
                         {"user_old_lvl", levelBefore},
                         {"user_new_lvl", Level(player)},
                         {"sweet", DescribeStamina(player)}});
}

Object TakeResult(Player& player, const Object& request)
{
    const CChapterConfig& section = RequestedSection(player, request);
    RequirePlayable(player, section, 1);
    // An int of 0 or 1, because Settle takes it as the number of clears.
    const int isWin = request.GetInt("is_win") != 0;
    // The stars from before this battle. The rewards below depend on this value, so it is not read
    // again after a star is added.
    const int stars = SectionStars(player, section.uid);
    // A win adds one star at most, and only when the client asks for it. The cap is the lower of
    // the section's own count and the general maximum.
    const bool gainsStar = isWin && request.GetInt("get_star") == kGainStar &&
                           stars < std::min(section.sectionStarCount, kMaxSectionStars);
    if (gainsStar)
    {
        SetSectionStars(player, section.uid, stars + 1);
        player.Announce(kStarGained, {.subject = section.uid});
    }
    // Only an assistant that this player was offered counts, and helping in a lost battle earns nothing.
    const int named = request.GetInt("assist_uid");
    // The offer is checked as well as the player's existence. Any other uid becomes 0, and that is
    // what the reply names, not what the client sent.
    const int assistant = WasOfferedAssistant(player, named) && player.world.FindPlayer(named) ? named : 0;
    if (isWin && assistant != 0)
        player.Announce(kAssistantUsed, {.subject = assistant});

    // A new star is paid by the number held before it, 0 for the first. A win without one passes
    // the maximum, as QuickClear does, and so pays the same as a quick-clear.
    Object reply = Settle(player, section, isWin, RewardsOf(section, gainsStar ? stars : kMaxSectionStars));
    reply.Put("assist_uid", assistant);
    // Sent back just as the client gave them. In particular, get_star does not tell whether a star
    // was really added.
    for (const char* key : {"get_star", "user_int"})
        reply.Put(key, request.GetInt(key));
    return reply.Put("is_win", isWin);
}

Object QuickClear(Player& player, const Object& request)
{
    const CChapterConfig& section = RequestedSection(player, request);
    const int times = request.GetInt("induce_cnt");
    // Comes before any arithmetic with `times`: a negative number would turn the cost and the
    // count of clears around.
    Require(times >= 1 && times <= Global(player.world, "iGlobalInduceBattleMax"), kStatusBadRequest);
    Require(section.sectionType != SECTION_EXPLORE, kStatusBadRequest);
    // A quick-clear repeats a win, so the section must have been won with a star first.
    Require(SectionStars(player, section.uid) > 0, kStatusSectionNotCleared);
    RequirePlayable(player, section, times);
    // A daily allowance of its own, used up on top of the section's attempts, which CountClears
    // records later.
    kQuickClears.Use(player, kStatusNoneLeftToday, times);
    player.Announce(kQuickCleared, {.count = times, .subject = section.uid});
    return Settle(player, section, times, RewardsOf(section, kMaxSectionStars)).Put("induce_cnt", times);
}

Json::Value& ChestsTaken(const Player& player)
{
    return player.State("campaign")["chests"];
}

Object ListChests(Player& player, const Object&)
{
    Array list;
    // The opened chests are the member names of the object, so they are turned back into numbers.
    // A player who has opened none has null here, which gives an empty list.
    for (const std::string& uid : ChestsTaken(player).getMemberNames())
        list.Add(CUtility::ToInt(uid));
    return {{"list", list}};
}

Object OpenChest(Player& player, const Object& request)
{
    const auto& chest = Found(player.world.tables.Find<CChestConfig>(request.GetInt("chest_id")), kStatusSystemError);
    // Set before the stars are checked, which counts on a failed Require undoing the command's
    // changes. Otherwise, asking too early would use up the chest.
    Require(!std::exchange(At(ChestsTaken(player), chest.uid), true).asBool(), kStatusChestTaken);
    // Only the chapter's single sections count; stars from its hard ones do not help to open a
    // chest.
    const int stars = SumOverChapter(player.world, chest.chapterUid, SECTION_SINGLE,
                                     [&](int uid) { return SectionStars(player, uid); });
    Require(stars >= chest.needStarCount, kStatusTooFewStars);
    return Rewards(player).Grant(chest.contents).Describe().Put("chest_id", chest.uid);
}

// The veteran has something of everything still to do: stars to add, sections to clear and chests to open.
void SeedVeteran(Player& player)
{
    struct Stretch
    {
        int firstSection;
        int lastSection;
        int stars;
    };
    // Both ends of a stretch are included. The first gives 10 sections of 3 stars, and all five
    // together 22 sections with 48 stars.
    constexpr Stretch kCleared[] = {
        {5000001, 5000010, 3}, {5000101, 5000106, 2}, {5000201, 5000203, 1},
        {5001001, 5001002, 1}, {5002001, 5002001, 1},
    };
    if (!player.IsVeteran())
        return;
    for (const auto& [first, last, stars] : kCleared)
        for (int uid = first; uid <= last; ++uid)
            SetSectionStars(player, uid, stars);
}

} // namespace

void AddCampaign(Registry& registry)
{
    registry.OnSeed(SeedVeteran);
    registry.Command(kCmdGetStageList, ListStages);
    registry.Command(kCmdGetExploreExtraCount, ListExploreBonuses);
    registry.Command(kCmdBeginPveBattle, BeginBattle);
    registry.Command(kCmdPveResult, TakeResult, {"stage_id", "is_win", "ts_sec", "ts_nano", "get_star"});
    registry.Command(kCmdQuickClear, QuickClear, {"induce_cnt", "stage_id", "ts_sec", "ts_nano"});
    registry.Command(kCmdGetChests, ListChests);
    registry.Command(kCmdReceiveChest, OpenChest);
}

} // namespace server
