/*
 * Keeps a player's mails in the "inbox" state, one list for each type. New mails go through Post,
 * which gives them an id and a time and tells the client, and the callers then fill in the rest.
 * Inbox removes stale mails whenever it is asked for a type that expires, so reading can change
 * the state.
 */
#include "server/player/Mail.h"

namespace server
{
namespace
{

// The list as it stands, stale mails included. DeleteMails needs this one: Inbox calls it, and
// going through Inbox there would never end.
Json::Value& Stored(const Player& player, eMailType type)
{
    return At(player.State("inbox"), type);
}

Json::Value& Post(Player& player, eMailType type)
{
    Json::Value& mail = Inbox(player, type).append(Json::Value());
    mail["id"] = player.world.NextId("mail");
    mail["time"] = player.world.Now();
    // The push names only the type, so it may come before the caller has filled in the mail.
    player.Push(kPushNewMail, {{"type", static_cast<int>(type)}});
    return mail;
}

Json::Value& PostLetter(Player& player, eMailType type, const std::string& title, const std::string& message)
{
    Json::Value& mail = Post(player, type);
    mail["title"] = title;
    mail["message"] = message;
    return mail;
}

} // namespace

Json::Value& Inbox(const Player& player, eMailType type)
{
    const auto isStale = [&](const Json::Value& mail) {
        return mail["time"].asInt64() + kMailLifeSeconds <= player.world.Now();
    };
    if (Expires(type))
        DeleteMails(player, type, isStale);
    return Stored(player, type);
}

// Gives the first match, or null. A mail without the key counts as 0. Use the pointer before mails
// are removed, since a removal moves the later ones down a place.
Json::Value* FindMail(const Player& player, eMailType type, const char* key, int value)
{
    for (Json::Value& mail : Inbox(player, type))
        if (mail[key].asInt() == value)
            return &mail;
    return nullptr;
}

void DeleteMails(const Player& player, eMailType type, const std::function<bool(const Json::Value&)>& isDoomed)
{
    Json::Value& mails = Stored(player, type);
    // Runs backwards because a removal moves the later mails down: going forwards, the second of
    // two doomed neighbours would be skipped.
    for (Json::ArrayIndex index = mails.size(); index-- > 0;)
        if (isDoomed(mails[index]))
            mails.removeIndex(index, nullptr);
}

void MailNotice(Player& player, const std::string& title, const std::string& message)
{
    PostLetter(player, MAIL_SYSTEM, title, message);
}

void MailFriendRequest(Player& player, const Player& sender)
{
    Post(player, MAIL_FRIEND_REQUEST)["peer"] = sender.uid;
}

void MailPvpReport(Player& player, int attackerUid, bool held, int honourChange)
{
    Json::Value& report = Post(player, MAIL_PVP_REPORT);
    report["peer"] = attackerUid;
    report["held"] = held;
    report["honour"] = honourChange;
    // Post adds one report at the end, so dropping the oldest at the front is enough to keep the
    // limit. It comes last because it shifts the mail that `report` refers to.
    if (Json::Value& reports = Stored(player, MAIL_PVP_REPORT); reports.size() > kMaxPvpReports)
        reports.removeIndex(0, nullptr);
}

void MailGift(Player& player, const std::string& title, const std::string& message,
              const std::vector<CItemNeeded>& items, GiftKind kind)
{
    Json::Value& mail = PostLetter(player, MAIL_GIFT, title, message);
    mail["kind"] = kind;
    for (const auto& [uid, count] : items)
    {
        Json::Value& gift = mail["gift_list"].append(Json::Value());
        gift["gift_id"] = uid;
        gift["gift_cnt"] = count;
    }
}

std::vector<CItemNeeded> GiftsOf(const Json::Value& mail)
{
    std::vector<CItemNeeded> items;
    // A mail posted without items has no "gift_list", which reads as null and gives an empty
    // result.
    for (const Json::Value& gift : mail["gift_list"])
        items.push_back({gift["gift_id"].asInt(), gift["gift_cnt"].asInt()});
    return items;
}

std::vector<std::vector<CItemNeeded>> MailedGifts(const Player& player)
{
    std::vector<std::vector<CItemNeeded>> mails;
    // A mail without gifts still adds an empty list, so the result has one entry for each mail, in
    // their order.
    for (const Json::Value& mail : Inbox(player, MAIL_GIFT))
        mails.push_back(GiftsOf(mail));
    return mails;
}

} // namespace server
