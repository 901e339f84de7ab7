// Reading, claiming and deleting mail, and the mail that other features' happenings bring.
#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/player/TableRules.h"
#include "server/features/Activities.h"
#include "server/features/Divisions.h"
#include "server/features/Rooms.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Mail.h"
#include "server/player/Rewards.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

// Serves the mail commands and turns happenings of other features into mail. A handler checks the
// requested type, takes the player's inbox of that type and works on the stored JSON in place, so
// a change to a mail needs no separate write. Listing and counting share one mark per type:
// ListMail moves it to the newest mail and CountNewMail compares ids with it. Both claim commands
// test the storage room first and then go through Claim, which empties the mail as it pays.
// AddMailbox ties the handlers to their commands and files the mail for gift codes and for attacks
// by other players.
constexpr const char* kPostmaster = "云朵小Q";
// However much mail piles up, one reply carries no more than this, so that it always fits a frame.
constexpr Json::ArrayIndex kMailsPerReply = 100;

// The id of the newest mail of that kind that the player has fetched.
Json::Value& LastSeen(const Player& player, eMailType type)
{
    // This is a reference into the player's state, so ListMail can assign to it. A null value
    // reads as 0 through asInt, which makes every mail with a positive id count as new until the
    // first fetch.
    return At(player.State("inbox")["seen"], type);
}

eMailType RequestedType(const Object& request)
{
    const int type = request.GetInt("type");
    // The check relies on MAIL_SYSTEM and MAIL_PVP_REPORT being the lowest and highest types. It
    // comes before the cast, so the switch in DescribeContent meets known types only.
    Require(type >= MAIL_SYSTEM && type <= MAIL_PVP_REPORT, kStatusSystemError);
    return static_cast<eMailType>(type);
}

Array DescribeGifts(const std::vector<CItemNeeded>& items)
{
    Array gifts;
    for (const auto& [uid, count] : items)
        gifts.Add(Object{{"gift_id", uid}, {"gift_cnt", count}});
    return gifts;
}

Object DescribeLetter(const Json::Value& mail)
{
    return {{"nick", kPostmaster}, {"title", mail["title"].asString()}, {"message", mail["message"].asString()}};
}

Object DescribeSender(World& world, const Json::Value& mail)
{
    Object sender = DescribePlayer(world.GetPlayer(mail["peer"].asInt()));
    // The pets are copied to the new key before the old one is removed; in the other order there
    // would be nothing left to copy.
    sender.Put("pet_info", sender.Get("pet_list")).Remove("pet_list");
    return sender;
}

Object DescribeContent(World& world, eMailType type, const Json::Value& mail)
{
    switch (type)
    {
    case MAIL_SYSTEM:
        return DescribeLetter(mail);
    case MAIL_FRIEND_REQUEST:
        return DescribeSender(world, mail);
    case MAIL_GIFT:
        // The letter's fields are extended rather than replaced, and the text goes out twice, as
        // "message" and as "abbrev". The items travel in "gift_list", while the single-item fields
        // stay 0.
        return DescribeLetter(mail).PutAll({{"type", mail["kind"].asInt()},
                                            {"abbrev", mail["message"].asString()},
                                            {"gift_list", DescribeGifts(GiftsOf(mail))},
                                            {"gift_id", 0},
                                            {"gift_cnt", 0},
                                            {"add_int", 0}});
    case MAIL_PVP_REPORT:
        return DescribeSender(world, mail)
            .PutAll({{"is_win", mail["held"].asInt()}, {"honor_earn", mail["honour"].asInt()}});
    }
    return {};
}

// The rows of mail that expires say how long it has left; the others, how old it is.
int TimeShown(const World& world, eMailType type, const Json::Value& mail)
{
    // A mail filed 3600 seconds ago shows 3600 if its type does not expire, and kMailLifeSeconds -
    // 3600 if it does.
    const auto age = static_cast<int>(world.Now() - mail["time"].asInt64());
    return Expires(type) ? kMailLifeSeconds - age : age;
}

Object CountNewMail(Player& player, const Object&)
{
    Object counts;
    for (const auto& [type, key] : kMailKinds)
    {
        int count = 0;
        // Each comparison adds 0 or 1: with ids 3, 5 and 6 and a last seen id of 4, the count is
        // 2.
        for (const Json::Value& mail : Inbox(player, type))
            count += mail["id"].asInt() > LastSeen(player, type).asInt();
        counts.Put(key, count);
    }
    return counts;
}

// The newest, when there are too many. The client then asks only for mail newer than all it holds, so it never sees the
// older ones, which wait to be claimed all together or to expire.
Object ListMail(Player& player, const Object& request)
{
    const eMailType type = RequestedType(request);
    const Json::Value& inbox = Inbox(player, type);
    Array list;
    // Starts at the last kMailsPerReply entries, the newest being at the end. With 250 mails the
    // index runs from 150 to 249; with 40 it starts at 0, because the min keeps the unsigned
    // subtraction from wrapping.
    for (Json::ArrayIndex index = inbox.size() - std::min(inbox.size(), kMailsPerReply); index < inbox.size(); ++index)
    {
        const Json::Value& mail = inbox[index];
        const int id = mail["id"].asInt();
        // The id filter works inside that window, so a reply may hold fewer mails than the limit,
        // or none.
        if (id > request.GetInt("max_id"))
            list.Add(DescribeContent(player.world, type, mail)
                         .PutAll({{"id", id}, {"time", TimeShown(player.world, type, mail)}}));
    }
    // The mark moves to the newest mail even if the filter left the list empty. An empty inbox
    // must skip this, since size() - 1 would wrap around.
    if (!inbox.empty())
        LastSeen(player, type) = inbox[inbox.size() - 1]["id"];
    return {{"type", static_cast<int>(type)}, {"list", list}};
}

Object DeleteMail(Player& player, const Object& request)
{
    // The id is matched only within the requested type, so the request has to carry both.
    DeleteMails(player, RequestedType(request),
                [&](const Json::Value& mail) { return mail["id"].asInt() == request.GetInt("mail_id"); });
    return {};
}

// The storage room limits a few items, as pairs of uid and count.
bool HasRoomFor(const Player& player, const std::vector<CItemNeeded>& items)
{
    const CRoomConfig* storage = FindRoomRow(player.world.tables, kRoomStorage, RoomLevel(player, kRoomStorage));
    // Without a row for the room there are no limits and everything fits. The loop's i + 1 test
    // ignores a last value that has no partner.
    const std::vector<int> limits = CUtility::SplitInts(storage ? storage->roomInfluenceValues : "");
    for (std::size_t i = 0; i + 1 < limits.size(); i += 2)
        for (const auto& [uid, count] : items)
            if (uid == limits[i] && ItemCount(player, uid) >= limits[i + 1])
                return false;
    return true;
}

// The mail stays, empty, so a second claim pays nothing.
std::vector<CItemNeeded> Claim(Player& player, Json::Value& mail)
{
    // The gifts are copied out first, because removing the member takes them from the mail.
    std::vector<CItemNeeded> items = GiftsOf(mail);
    mail.removeMember("gift_list");
    Rewards(player).Grant(items);
    return items;
}

Object ClaimGift(Player& player, const Object& request)
{
    const int id = request.GetInt("mail_id");
    Json::Value& mail = Found(FindMail(player, MAIL_GIFT, "id", id), kStatusSystemError);
    // Room is tested before Claim, so a refused claim leaves the gifts in the mail for later.
    Require(HasRoomFor(player, GiftsOf(mail)), kStatusWarehouseFull);
    return {{"mail_id", id}, {"gift_list", DescribeItems(Claim(player, mail))}};
}

// The rest of a large pile is left for the next claim.
Object ClaimAllGifts(Player& player, const Object&)
{
    Array added;
    int status = kStatusOk;
    for (Json::Value& mail : Inbox(player, MAIL_GIFT))
    {
        // Only mails that paid something count towards the limit; those emptied by an earlier
        // claim are passed over. Stopping here does not change the status.
        if (added.Size() == kMailsPerReply)
            break;
        // A mail that does not fit is left untouched and the loop goes on, since later mails may
        // hold items without a limit. One such mail is enough to turn the status into
        // kStatusPartlyClaimed.
        if (!HasRoomFor(player, GiftsOf(mail)))
            status = kStatusPartlyClaimed;
        else if (const std::vector<CItemNeeded> items = Claim(player, mail); !items.empty())
            added.Add(Object{{"id", mail["id"].asInt()}, {"gift_list", DescribeGifts(items)}});
    }
    return {{"status", status}, {"added_list", added}};
}

// Each report can be avenged once.
Object PrepareRevenge(Player& player, const Object& request)
{
    const int id = request.GetInt("mail_id");
    Json::Value& report = Found(FindMail(player, MAIL_PVP_REPORT, "id", id), kStatusBadRequest);
    // This comes before the mark below, so a report refused for its season is not marked as
    // avenged.
    Require(report["time"].asInt64() >= SeasonStart(player.world), kStatusReportOfPastSeason);
    // The exchange sets the mark and hands back the old value in one step. A report without the
    // mark reads as false and passes; the second request finds true and is refused.
    Require(!std::exchange(report["avenged"], true).asBool(), kStatusSystemError);
    OpenMatchWithoutId(player, report["peer"].asInt());
    return {{"mail_id", id}};
}

void SeedMail(Player& player)
{
    if (player.IsOther())
        return;
    MailNotice(player, "欢迎来到霜原星球！",
               "亲爱的舰长：\n和宠物们一起去冒险吧！好友可以在战斗中为你助阵，每天还能互送礼物。");
    // Everyone but the other players gets the welcome notice above; the gifts and battle reports
    // below go to veterans alone.
    if (!player.IsVeteran())
        return;
    constexpr int kPotion = 4000002;
    constexpr int kCapsuleTicket = 4003001;
    MailGift(player, "回归礼包", "欢迎回来，这是为你准备的补给。", {{kDiamondItemUid, 50}, {kPotion, 3}},
             kGiftFromGame);
    MailGift(player, "维护补偿", "感谢你的耐心等待。", {{kGoldItemUid, 2000}, {kCapsuleTicket, 1}}, kGiftFromGame);
    // The offsets must stay below kOtherPlayers, since the reports are later shown with these
    // players' details. One attack was held and one was not, so both kinds of report appear.
    MailPvpReport(player, kFirstOtherUid + 10, true, 12);
    MailPvpReport(player, kFirstOtherUid + 14, false, -8);
}

} // namespace

void AddMailbox(Registry& registry)
{
    registry.OnSeed(SeedMail);
    registry.Command(kCmdCountNewMail, CountNewMail);
    registry.Command(kCmdGetMail, ListMail);
    registry.Command(kCmdDeleteMail, DeleteMail);
    registry.Command(kCmdClaimMailGift, ClaimGift);
    registry.Command(kCmdClaimAllMailGifts, ClaimAllGifts);
    registry.Command(kCmdPrepareRevenge, PrepareRevenge);

    registry.On(kCmdGiftCode, [](Player& player, const Happening&) {
        MailGift(player, "兑换码礼包", "兑换成功，请收下这份礼物。",
                 {std::begin(kGiftCodeRewards), std::end(kGiftCodeRewards)}, kGiftOfCode);
    });
    // Both outcomes share one handler. It captures held by value because it runs long after the
    // loop variable is gone. The happening's subject is the attacker and its count the honour won
    // or lost.
    for (const bool held : {true, false})
        registry.On(held ? kPvpDefenceHeld : kPvpDefenceFell, [held](Player& player, const Happening& attack) {
            MailPvpReport(player, attack.subject, held, attack.count);
        });
}

} // namespace server
