// The five shops. Their offers never change; what a player has bought of them is forgotten at each restocking.
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "economy/EconomyProtocol.h"
#include "platform/host/Clock.h"
#include "server/player/Belongings.h"
#include "server/player/Rewards.h"
#include "server/player/Vip.h"

#include <algorithm>

namespace server
{
namespace
{

// Counted from the player's creation. It bounds both the sale of Newcomer offers and the
// left_time_register sent at login.
constexpr int kRegistrationDays = 7;
// As an offer's limit, 0 means that no count is checked, and the client gets the same 0 as
// limit_buy_cnt.
constexpr int kNoLimit = 0;
// Bounds the multiplications in BuyOffer as well as the purchase: the largest pack of goods, 12000
// golds, taken 99 times gives 1188000, which fits easily in an int.
constexpr int kMostAtOnce = 99;
constexpr int kFullPrice = 100;

enum class Flag
{
    None,
    Popular,
    Newcomer, // sold only during the registration window, and never restocked
};

// An offer's storeId is the key of its purchase count and the only thing by which Buy finds it, so
// it must be unique across all the shops. The limit counts purchases, not items: offer 102 gives 5
// items each time and can be bought twice between restockings, which makes 10 items.
struct Offer
{
    int storeId;
    CItemNeeded goods;
    eShopPriceType priceType;
    int price;
    int limit;
    Flag flag = Flag::None;
};

// The type must differ from shop to shop, because Stock keeps the counts under it and Refresh
// looks the shop up by it. The restocking hours must not be empty, because LastRestock falls back
// on the last of them.
struct Shop
{
    const char* listCommand;
    eShopRefreshType type;
    eShopPriceType refreshCurrency;
    // In ascending order. The client asks for the list a minute after each.
    std::vector<int> restockHours;
    std::vector<Offer> offers;
};

// Must outlive the registry's commands, since AddShops hands them references into this array.
// Changing a storeId here detaches the offer from the counts that players already have under the
// old one.
const Shop kShops[] = {
    {kCmdGetItemShop,
     REFRESH_ITEM_SHOP,
     PRICE_DIAMONDS,
     {12, 18, 21},
     {
         {101, {kItemDrawTicket, 5}, PRICE_DIAMONDS, 60, 1, Flag::Newcomer},
         {102, {4000001, 5}, PRICE_GOLDS, 500, 2, Flag::Popular},
         {103, {4000002, 2}, PRICE_GOLDS, 800, 2},
         {104, {4000003, 1}, PRICE_DIAMONDS, 20, 3},
         {105, {4000011, 2}, PRICE_GOLDS, 600, 1},
         {106, {4000012, 1}, PRICE_DIAMONDS, 10, 3},
         {107, {4000013, 1}, PRICE_DIAMONDS, 22, 2},
         {108, {4002001, 2}, PRICE_GOLDS, 400, 3},
         {109, {4002002, 2}, PRICE_GOLDS, 400, 3},
         {110, {4002003, 2}, PRICE_GOLDS, 400, 3},
         {111, {4002004, 2}, PRICE_GOLDS, 400, 3},
         {112, {4004001, 3}, PRICE_GOLDS, 600, 3},
         {113, {4004002, 2}, PRICE_GOLDS, 600, 3},
         {114, {kItemDrawTicket, 1}, PRICE_DIAMONDS, 30, kNoLimit},
         {115, {kItemWishCoin, 10}, PRICE_DIAMONDS, 90, kNoLimit},
         {116, {kGoldItemUid, 2000}, PRICE_DIAMONDS, 20, kNoLimit},
         {117, {kGoldItemUid, 12000}, PRICE_DIAMONDS, 100, kNoLimit},
     }},
    {kCmdGetPvpShop,
     REFRESH_PVP_SHOP,
     PRICE_PURPLE_TICKETS,
     {21},
     {
         {201, {4500015, 5}, PRICE_PURPLE_TICKETS, 40, 1, Flag::Popular},
         {202, {4500010, 5}, PRICE_PURPLE_TICKETS, 20, 2},
         {203, {4000002, 3}, PRICE_PURPLE_TICKETS, 10, 3},
         {204, {kGoldItemUid, 3000}, PRICE_PURPLE_TICKETS, 15, kNoLimit},
     }},
    {kCmdGetGoldTicketShop,
     REFRESH_GOLD_TICKET_SHOP,
     PRICE_GOLD_TICKETS,
     {21},
     {
         {301, {4500014, 5}, PRICE_GOLD_TICKETS, 30, 1, Flag::Popular},
         {302, {4500009, 5}, PRICE_GOLD_TICKETS, 15, 2},
         {303, {4000003, 1}, PRICE_GOLD_TICKETS, 10, 3},
         {304, {kItemWishCoin, 5}, PRICE_GOLD_TICKETS, 10, kNoLimit},
     }},
    {kCmdGetBlackMarket,
     REFRESH_BLACK_MARKET,
     PRICE_DIAMONDS,
     {21},
     {
         {401, {4500018, 5}, PRICE_DIAMONDS, 150, 1, Flag::Popular},
         {402, {4500013, 5}, PRICE_GOLDS, 8000, 1},
         {403, {4000003, 3}, PRICE_DIAMONDS, 40, 2},
         {404, {4000013, 2}, PRICE_GOLDS, 5000, 1},
     }},
    {kCmdGetWorldBossShop,
     REFRESH_WORLD_BOSS_SHOP,
     PRICE_RED_TICKETS,
     {21},
     {
         {501, {4500019, 5}, PRICE_RED_TICKETS, 40, 1, Flag::Popular},
         {502, {4500020, 5}, PRICE_RED_TICKETS, 40, 1},
         {503, {4000003, 1}, PRICE_RED_TICKETS, 10, 3},
         {504, {kGoldItemUid, 5000}, PRICE_RED_TICKETS, 20, kNoLimit},
     }},
};

// Never negative, so callers can send it as it is or compare it with 0. A player created six days
// ago has one day left; one created eight days ago has 0.
int RegistrationSecondsLeft(const Player& player)
{
    const std::time_t end = player.CreatedAt() + kRegistrationDays * kSecondsPerDay;
    return static_cast<int>(std::max<std::time_t>(0, end - player.world.Now()));
}

bool IsOnSale(const Player& player, const Offer& offer)
{
    return offer.flag != Flag::Newcomer || RegistrationSecondsLeft(player) > 0;
}

// Only the black market can be closed. Any one of three things opens it: time left on the player's
// own opening, a high enough VIP level, or the hours in the tables.
bool IsOpen(const Player& player, const Shop& shop)
{
    const World& world = player.world;
    return shop.type != REFRESH_BLACK_MARKET || BlackMarketSecondsLeft(player) > 0 ||
           VipLevel(player) >= Global(world, "iGlobalSpecialStoreShowVIP") ||
           IsSpecialShopOpen(world.tables, kSpecialShopBlackMarket, host::localTime(world.Now()));
}

// Names the latest restocking by its date and hour.
int LastRestock(const World& world, const Shop& shop)
{
    const std::tm now = host::localTime(world.Now());
    // Finds the first hour later than the present one, so the hour before it is the latest
    // restocking. With hours 12, 18 and 21, at 18:00 it finds 21 and steps back to 18: a
    // restocking counts from the very start of its hour.
    const auto next = std::ranges::upper_bound(shop.restockHours, now.tm_hour);
    if (next != shop.restockHours.begin())
        return DateNumber(now) * 100 + next[-1];
    // Before the first hour of the day, the latest restocking was the last one of yesterday. At
    // 9:00 the item shop is still on yesterday's 21, so midnight alone does not change the number
    // and clears no counts.
    return DateNumber(host::localTime(world.Now() - kSecondsPerDay)) * 100 + shop.restockHours.back();
}

// Restocking is lazy: no timer runs, and the counts are dropped when somebody first reads them
// after a restocking hour. Every access to ordinary counts must therefore come through here, or it
// would see those of an earlier stock. A shop never touched before has no mark, which reads as 0
// and so also starts afresh.
Json::Value& Stock(const Player& player, const Shop& shop)
{
    Json::Value& stock = At(player.State("shops"), shop.type);
    if (const int restock = LastRestock(player.world, shop); stock["restocked"].asInt() != restock)
    {
        stock.clear();
        stock["restocked"] = restock;
    }
    return stock;
}

// Newcomer counts are kept apart from the shops' stock, so neither a restocking nor a paid refresh
// clears them: offer 101, with its limit of 1, can be bought once in all.
Json::Value& TimesBought(const Player& player, const Shop& shop, const Offer& offer)
{
    return At(offer.flag == Flag::Newcomer ? player.State("newcomer offers") : Stock(player, shop), offer.storeId);
}

// An int rather than a bool, because it goes into the replies as the number 0 or 1.
int SoldOut(const Player& player, const Shop& shop, const Offer& offer)
{
    return offer.limit != kNoLimit && TimesBought(player, shop, offer).asInt() >= offer.limit;
}

const char* FlagPicture(Flag flag)
{
    if (flag == Flag::None)
        return "0";
    return flag == Flag::Popular ? "shop_flag_popular.png" : "shop_flag_newcomer.png";
}

Object ListOffers(const Player& player, const Shop& shop)
{
    Array list;
    for (const Offer& offer : shop.offers)
    {
        if (!IsOnSale(player, offer))
            continue;
        // To the client, "limited" means limited in time. An ordinary offer with a purchase limit
        // still sends 0 in is_limit_cnt, and its limit in limit_buy_cnt.
        const bool limited = offer.flag == Flag::Newcomer;
        // The price is scaled for the client only; BuyOffer charges the unscaled one. The sequence
        // number is the size of the list before the offer is added, so it starts at 0 and has no
        // gap where an offer was skipped.
        list.Add(Object{{"store_id", offer.storeId},
                        {"item_id", offer.goods.itemUid},
                        {"count", offer.goods.count},
                        {"price_type", static_cast<int>(offer.priceType)},
                        {"price", offer.price * kShopPriceScale},
                        {"flag_png", FlagPicture(offer.flag)},
                        {"discount", kFullPrice},
                        {"disp_seq", sfs::Int(list.Size())},
                        {"is_limit_cnt", limited ? 1 : 0},
                        {"limit_buy_cnt", offer.limit},
                        {"limit_end_time", limited ? RegistrationSecondsLeft(player) : 0},
                        {"sale_out", SoldOut(player, shop, offer)}});
    }
    return {{"list", list}};
}

// The status argument serves the ticket currencies only, as diamonds and golds go through
// functions that are not given it. Each ticket currency is an ordinary item in the player's
// belongings.
void Pay(Player& player, eShopPriceType currency, int amount, int tooFewTicketsStatus)
{
    switch (currency)
    {
    case PRICE_DIAMONDS:
    case PRICE_DIAMONDS_ALT:
        return PayDiamonds(player, amount);
    case PRICE_GOLDS:
    case PRICE_GOLDS_ALT:
        return PayGolds(player, amount);
    case PRICE_PURPLE_TICKETS:
        return SpendItems(player, {{kItemPurpleTicket, amount}}, tooFewTicketsStatus);
    case PRICE_GOLD_TICKETS:
        return SpendItems(player, {{kItemGoldTicket, amount}}, tooFewTicketsStatus);
    case PRICE_RED_TICKETS:
        return SpendItems(player, {{kItemRedTicket, amount}}, tooFewTicketsStatus);
    }
}

Object BuyOffer(Player& player, const Shop& shop, const Offer& offer, int times)
{
    Require(times >= 1 && times <= kMostAtOnce, kStatusSystemError);
    Require(IsOpen(player, shop), kStatusBlackMarketClosed);
    // The count already includes this purchase when it is compared with the limit. With a limit of
    // 3 and 2 bought, asking for 2 more gives 4 and is refused, while asking for 1 gives 3 and
    // passes.
    const int bought = Add(TimesBought(player, shop, offer), times);
    Require(offer.limit == kNoLimit || bought <= offer.limit, kStatusSoldOut);
    Pay(player, offer.priceType, offer.price * times, kStatusTooFewTickets);
    Rewards(player).Grant(offer.goods.itemUid, offer.goods.count * times);
    // SoldOut is asked after the count was raised, so the reply tells whether this purchase took
    // the last one.
    return {{"store_id", offer.storeId},
            {"item_id", offer.goods.itemUid},
            {"cnt", offer.goods.count * times},
            {"sale_out", SoldOut(player, shop, offer)}};
}

// The request names no shop, so all of them are searched. A Newcomer offer whose window has passed
// is skipped like an unknown id, and both end in kStatusOfferGone.
Object Buy(Player& player, const Object& request)
{
    for (const Shop& shop : kShops)
        for (const Offer& offer : shop.offers)
            if (offer.storeId == request.GetInt("store_id") && IsOnSale(player, offer))
                return BuyOffer(player, shop, offer, request.GetInt("cnt"));
    throw Refusal{kStatusOfferGone};
}

Object Refresh(Player& player, const Object& request)
{
    const auto shop = std::ranges::find(kShops, request.GetInt("iType"), &Shop::type);
    Require(shop != std::end(kShops) && IsOpen(player, *shop), kStatusSystemError);
    // The client states the price it showed, and a different one is refused before anything is
    // paid. The number is the same for every shop; only the currency differs.
    Require(request.GetInt("iCost") == kShopRefreshPrice, kStatusWrongPrice);
    Pay(player, shop->refreshCurrency, kShopRefreshPrice, kStatusNoTicket);
    // Clears the counts together with the restocking mark, so the next Stock call writes the mark
    // again. It comes after the payment, so a refused payment leaves the counts alone.
    Stock(player, *shop).clear();
    return {{"iType", static_cast<int>(shop->type)}, {"iCost", kShopRefreshPrice}};
}

} // namespace

void AddShops(Registry& registry)
{
    registry.OnLogin(
        [](Player& player, Object& reply) { reply.Put("left_time_register", RegistrationSecondsLeft(player)); });
    for (const Shop& shop : kShops)
        registry.Command(shop.listCommand, [&shop](Player& player, const Object&) { return ListOffers(player, shop); });
    registry.Command(kCmdBuyProduct, Buy);
    registry.Command(kCmdRefreshShop, Refresh);
}

} // namespace server
