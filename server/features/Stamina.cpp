// Stamina: its refills, and the gifts offered at certain hours.
#include "core/config/EconomyTables.h"
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "platform/host/Clock.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Vip.h"

namespace server
{
namespace
{

// A gift not taken yet has no value, which reads as 0; a taken one holds 1. The client gets this
// number as is_receive.
Json::Value& GiftTaken(const Player& player, int giftUid)
{
    return At(player.DailyState("stamina gifts"), giftUid);
}

// Lists every gift in the table whatever the hour; the hours are checked only when a gift is
// claimed.
Object DescribeStaminaAndGifts(Player& player, const Object&)
{
    Array gifts;
    for (const CSweetGiftConfig& gift : player.world.tables.Rows<CSweetGiftConfig>())
        gifts.Add(Object{{"id", gift.uid}, {"is_receive", GiftTaken(player, gift.uid).asInt()}});
    return {{"sweet", DescribeStamina(player)}, {"list", gifts}};
}

Object AddStamina(Player& player, const Object& request)
{
    RefillingCounter stamina = Stamina(player);
    // Tests the stamina before the refill, not the sum: one point below the maximum still allows a
    // whole refill.
    Require(stamina.Value() < Global(player.world, "iGlobalSweetFullMax"), kStatusSweetFull);
    int itemUid = 0;
    if (request.GetInt("type") == SWEET_FROM_DIAMONDS)
    {
        // "para" depends on the type: here it goes to the purchase, in the other branch it is the
        // uid of the item to use. A purchase grants a whole cap's worth instead of filling up the
        // difference.
        kStaminaPurchases.Buy(player, request.GetInt("para"), kStatusNoneLeftToday);
        stamina.Grant(stamina.Cap());
    }
    else
    {
        itemUid = request.GetInt("para");
        const CItemConfig& item = Found(player.world.tables.Find<CItemConfig>(itemUid), kStatusBadRequest);
        // Without this, an item that gives no stamina would be spent for nothing.
        Require(item.sweet > 0, kStatusBadRequest);
        SpendItems(player, {{itemUid, 1}}, kStatusBadRequest);
        stamina.Grant(item.sweet);
    }
    // The price is read after the purchase, and item_id stays 0 when diamonds paid.
    return {
        {"sweet", DescribeStamina(player)}, {"buySweetPrice", kStaminaPurchases.Price(player)}, {"item_id", itemUid}};
}

Object ReceiveGift(Player& player, const Object& request)
{
    const CSweetGiftConfig& gift =
        Found(player.world.tables.Find<CSweetGiftConfig>(request.GetInt("id")), kStatusSystemError);
    // Reads and sets the mark in one step, so a repeated claim finds 1 and is refused.
    Require(std::exchange(GiftTaken(player, gift.uid), 1).asInt() == 0, kStatusGiftAlreadyTaken);
    Require(IsGiftOpen(gift, host::localTime(player.world.Now())), kStatusGiftOutOfHours);
    Stamina(player).Grant(gift.SweetValue);
    return {{"id", gift.uid}, {"sweet", DescribeStamina(player)}};
}

} // namespace

void AddStaminaRefills(Registry& registry)
{
    registry.Command(kCmdGetSweet, DescribeStaminaAndGifts);
    registry.Command(kCmdAddSweet, AddStamina);
    registry.Command(kCmdReceiveSweetGift, ReceiveGift);
}

} // namespace server
