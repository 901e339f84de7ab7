// The capsule machine and the wishing pool.
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/MaterialList.h"
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "platform/host/Clock.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "server/player/Rewards.h"
#include "server/player/Vip.h"

#include <algorithm>

namespace server
{
namespace
{

// The draw buttons' pictures show these prices too.
constexpr int kGoldDrawPrice = 1000;
constexpr int kDiamondDrawPrice = 100;
// A tenth off ten single draws, which would cost 1000.
constexpr int kTenDrawPrice = 900;

constexpr int kFreeGoldDrawSeconds = 600;
constexpr int kFreeDiamondDrawSeconds = kSecondsPerDay;
constexpr int kTenDrawPrizes = 10;
constexpr int kWishPrizes = 3;
constexpr int kDaysPerWeek = 7;
constexpr std::array kDayHotKeys{"day_hot1", "day_hot2", "day_hot3"};

// In percent. What is neither a pet nor fragments is some other item.
struct Odds
{
    // Both are shares of one roll from 0 to 99, and fragments follow directly after pets, so their
    // sum must not exceed 100.
    int pet;
    int fragments;
};
// Rolls 0 to 4 give a pet, 5 to 39 fragments, and 40 to 99 another item.
constexpr Odds kPlainOdds{5, 35};
constexpr Odds kRichOdds{20, 50};
// For the wishing pool: rolls 0 to 4 bring the pet of the week, 5 to 54 fragments of the day, and
// the other 45 in 100 fall through to a plain draw.
constexpr int kWeekHotPercent = 5;
constexpr int kDayHotPercent = 50;

// A reference into the stored state, so writing to it changes the player even through a const
// Player. It holds the times of the next free draws, the count of free ten-draws and the mark of
// the guide's pet.
Json::Value& Draws(const Player& player)
{
    return player.State("draws");
}

// The pets that a draw can bring, whole or as fragments.
std::vector<const CComposeConfig*> DrawablePets(const World& world)
{
    // A row needs an ingredient because FragmentOf reads the first one, and a known pet because
    // its uid may be granted whole. The pointers lead into the tables themselves.
    std::vector<const CComposeConfig*> rows;
    for (const CComposeConfig& row : world.tables.Rows<CComposeConfig>())
        if (!row.itemNeeded.empty() && world.tables.Find<CPetDataConfig>(row.petUid))
            rows.push_back(&row);
    // Also protects WeekHotPet and DayHotFragment, which divide by the size of this list.
    Require(!rows.empty(), kStatusDrawClosed);
    return rows;
}

template <class T>
T PickOne(World& world, const std::vector<T>& choices)
{
    // An empty choice refuses the draw rather than index into nothing. This matters for the plain
    // items, whose list has no check of its own.
    Require(!choices.empty(), kStatusDrawClosed);
    return choices[world.Random(static_cast<int>(choices.size()))];
}

// Takes rows from DrawablePets, which has dropped those with no ingredients; front() on an empty
// list would be undefined.
int FragmentOf(const CComposeConfig* row)
{
    return row->itemNeeded.front().itemUid;
}

// The featured pets go round in the order of the table.
int WeekHotPet(const World& world)
{
    const auto pets = DrawablePets(world);
    // Whole weeks are counted first, then wrapped. With 10 pets, day 100 is in week 14 and gives
    // index 4, until day 105 moves on to index 5.
    return pets[world.Today() / kDaysPerWeek % pets.size()]->petUid;
}

int DayHotFragment(const World& world, std::size_t place)
{
    const auto pets = DrawablePets(world);
    // Each day takes the next three rows. With 10 pets, day 100 gives indexes 0, 1 and 2, and day
    // 101 gives 3, 4 and 5. With fewer than three pets, places repeat.
    return FragmentOf(pets[(world.Today() * kDayHotKeys.size() + place) % pets.size()]);
}

void DrawPrize(World& world, Rewards& rewards, const Odds& odds)
{
    const int roll = world.Random(100);
    // One to three pieces, for fragments and other items. A whole pet ignores it.
    const int count = 1 + world.Random(3);
    if (roll < odds.pet)
    {
        rewards.GrantDrawnPet(PickOne(world, DrawablePets(world))->petUid);
    }
    else if (roll < odds.pet + odds.fragments)
    {
        rewards.Grant(FragmentOf(PickOne(world, DrawablePets(world))), count);
    }
    else
    {
        std::vector<int> items;
        // Items with a price in coins or diamonds never come from a draw, and fragments have their
        // own share above.
        for (const CItemConfig& item : world.tables.Rows<CItemConfig>())
            if (item.itemPriceType != ITEM_FRAGMENT && item.coin == 0 && item.diamond == 0)
                items.push_back(item.uid);
        rewards.Grant(PickOne(world, items), count);
    }
}

// The guide has the player make this draw and admire the pet. It is a small one, unlike the first pet still to come.
bool DrawGuidePet(Player& player, Rewards& rewards)
{
    // The profile is tested first, so the mark is set for new players alone. It is set even when
    // no pet fits below, which makes this a single chance, at the first diamond draw.
    if (player.GetProfile() != Profile::New || std::exchange(Draws(player)["guide pet drawn"], true).asBool())
        return false;
    std::vector<int> kinds;
    // A pet is made here just to read its size. Those the player already has are left out, so the
    // guide shows a new one.
    for (const CComposeConfig* row : DrawablePets(player.world))
        if (MakePet(player.world, row->petUid).config->petSize == kPetSizeSmall && !FindPet(player, row->petUid))
            kinds.push_back(row->petUid);
    if (!kinds.empty())
        rewards.GrantDrawnPet(PickOne(player.world, kinds));
    // False sends Draw on to an ordinary prize, so the player who paid never leaves with nothing.
    return !kinds.empty();
}

// The last prize is always a pet.
void DrawTen(Player& player, Rewards& rewards)
{
    // A free ten-draw is used up before any diamonds are asked for.
    if (Json::Value& free = Draws(player)["free ten-draws"]; free.asInt() > 0)
        Add(free, -1);
    else
        PayDiamonds(player, kTenDrawPrice);
    // Odds of 100 and 0 make every roll from 0 to 99 a pet. The nine prizes before it use the rich
    // odds and may bring pets too.
    for (int prize = 1; prize <= kTenDrawPrizes; ++prize)
        DrawPrize(player.world, rewards, prize == kTenDrawPrizes ? Odds{100, 0} : kRichOdds);
}

// The three prizes are rolled independently, so one wish can bring the same pet or fragment more
// than once. The pool's opening hours are checked before the first of them.
void Wish(World& world, Rewards& rewards)
{
    Require(IsSpecialShopOpen(world.tables, kSpecialShopWishingPool, host::localTime(world.Now())), kStatusDrawClosed);
    for (int prize = 0; prize < kWishPrizes; ++prize)
    {
        const int roll = world.Random(100);
        if (roll < kWeekHotPercent)
            rewards.GrantDrawnPet(WeekHotPet(world));
        else if (roll < kWeekHotPercent + kDayHotPercent)
            rewards.Grant(DayHotFragment(world, world.Random(kDayHotKeys.size())), 2 + world.Random(3));
        else
            DrawPrize(world, rewards, kPlainOdds);
    }
}

int SecondsUntilFree(const Player& player, const char* kind)
{
    // The state keeps the moment at which the draw becomes free. A player who never drew has
    // nothing stored, which reads as 0 and so is free at once.
    return static_cast<int>(std::max<std::time_t>(0, Draws(player)[kind].asInt64() - player.world.Now()));
}

// Takes the free draw if it is due, and starts the wait for the next.
bool TakeFreeDraw(Player& player, const char* kind, int waitSeconds)
{
    if (SecondsUntilFree(player, kind) > 0)
        return false;
    // The wait runs from now and not from when the draw became due, so free draws that are left
    // unused do not pile up.
    Draws(player)[kind] = player.world.Now() + waitSeconds;
    return true;
}

Object Draw(Player& player, const Object& request)
{
    World& world = player.world;
    Rewards rewards(player);
    // Filled in by the two draws paid with items; the reply repeats it for the client.
    CItemNeeded tickets;
    switch (request.GetInt("type"))
    {
    case EGG_DRAW_TICKET:
        tickets = {kItemDrawTicket, 1};
        SpendItems(player, {tickets}, kStatusNoTicket);
        DrawPrize(world, rewards, kRichOdds);
        break;
    case EGG_DRAW_DIAMOND:
        // TakeFreeDraw has restarted the wait by the time it returns true. A paid draw leaves the
        // running wait as it was.
        PayDiamonds(player, TakeFreeDraw(player, "diamond", kFreeDiamondDrawSeconds) ? 0 : kDiamondDrawPrice);
        if (!DrawGuidePet(player, rewards))
            DrawPrize(world, rewards, kRichOdds);
        break;
    case EGG_DRAW_GOLD:
        PayGolds(player, TakeFreeDraw(player, "gold", kFreeGoldDrawSeconds) ? 0 : kGoldDrawPrice);
        DrawPrize(world, rewards, kPlainOdds);
        break;
    case EGG_DRAW_TEN:
        DrawTen(player, rewards);
        break;
    case EGG_DRAW_WISH_DIAMOND:
        // The VIP level is asked of wishes paid in diamonds; those paid in coins below need just
        // the coins.
        Require(VipLevel(player) >= Global(world, "iGlobalSpecialToyDiamondShowVIP"), kStatusDrawClosed);
        Wish(world, rewards);
        PayDiamonds(player, Global(world, "iGlobalSpecialToyCost"));
        break;
    case EGG_DRAW_WISH_COIN:
        tickets = {kItemWishCoin, Global(world, "iGlobalSpecialToyItemCost")};
        SpendItems(player, {tickets}, kStatusNoTicket);
        Wish(world, rewards);
        break;
    default:
        throw Refusal{kStatusSystemError};
    }
    return rewards.Describe().PutAll(
        {{"type", request.GetInt("type")}, {"tick_id", tickets.itemUid}, {"tick_cnt", tickets.count}});
}

Object DescribeFreeDraws(Player& player, const Object&)
{
    return {{"gold_ts", SecondsUntilFree(player, "gold")},
            {"diamond_ts", SecondsUntilFree(player, "diamond")},
            {"free_egg_cnt", Draws(player)["free ten-draws"].asInt()}};
}

Object DescribeHotPets(Player& player, const Object&)
{
    // Uses the same functions as Wish, so the pets on show are the ones that can be won. The week
    // has the uid of a pet, the days those of fragment items.
    Object reply{{"week_hot", WeekHotPet(player.world)}};
    for (std::size_t place = 0; place < kDayHotKeys.size(); ++place)
        reply.Put(kDayHotKeys[place], DayHotFragment(player.world, place));
    return reply;
}

} // namespace

void AddDraws(Registry& registry)
{
    registry.OnSeed([](Player& player) { Draws(player)["free ten-draws"] = player.IsVeteran() ? 1 : 0; });
    registry.Command(kCmdDraw, Draw);
    registry.Command(kCmdGetFreeDrawTimes, DescribeFreeDraws);
    registry.Command(kCmdGetHotPets, DescribeHotPets);
}

} // namespace server
