/*
 * Turns the objects of a reply into mails and keeps the contents of a gift up to date. Read checks
 * the keys common to all kinds and passes the object to the reader for its type, which checks its
 * own keys and fills in the texts and data. A missing key gives null instead of a half-filled
 * mail. Type, id and time are stamped last, in one place for all kinds.
 */
#include "social/mail/MailData.h"

#include "core/player/Reply.h"
#include "platform/host/Clock.h"

#include <algorithm>

namespace
{
// Shared by friend requests and fight reports. The keys are checked before anything is read, so a
// failure leaves the player untouched.
bool ReadSender(const ISFSObject& object, COtherPlayerData& player)
{
    if (!object.HasAll({"uid", "nick", "honor", "level", "pvp_troop_id", "pve_pet1", "pet_info"}))
        return false;
    player.ReadProfile(object);
    player.ReadCard(object);
    player.ReadTeam(object.GetSFSArray("pet_info"));
    return true;
}

std::shared_ptr<CMailData> ReadNotice(const ISFSObject& object)
{
    if (!object.HasAll({"message", "title", "nick"}))
        return nullptr;
    auto mail = std::make_shared<CSystemMailData>();
    // Replaces the default headline that the constructor has set.
    mail->headLine = object.GetUtfString("nick");
    mail->subLine = object.GetUtfString("title");
    mail->message = object.GetUtfString("message");
    return mail;
}

std::shared_ptr<CMailData> ReadFriendRequest(const ISFSObject& object)
{
    auto mail = std::make_shared<CAddFriendMailData>();
    mail->headLine = "好友申请";
    mail->subLine = "这是我的名片";
    return ReadSender(object, mail->player) ? mail : nullptr;
}

std::shared_ptr<CMailData> ReadGift(const ISFSObject& object)
{
    // All of these keys must be present, even those not read below, such as "nick" and "add_int",
    // or the gift is refused.
    if (!object.HasAll({"nick", "type", "gift_id", "gift_cnt", "add_int", "gift_list", "title", "message", "abbrev"}))
        return nullptr;
    auto mail = std::make_shared<CGiftMailData>();
    mail->headLine = object.GetUtfString("title");
    mail->subLine = object.GetUtfString("abbrev");
    mail->giftKind = object.GetInt("type");
    mail->message = object.GetUtfString("message");
    for (const auto& [uid, count] : ReadItemCounts(object.GetSFSArray("gift_list"), "gift_id", "gift_cnt"))
        mail->items.push_back({uid, count});
    return mail;
}

std::shared_ptr<CMailData> ReadReport(const ISFSObject& object)
{
    auto mail = std::make_shared<CChallengeMailData>();
    if (!object.HasAll({"is_win", "honor_earn"}) || !ReadSender(object, mail->player))
        return nullptr;
    mail->isWin = object.GetInt("is_win") != 0;
    mail->honorEarn = object.GetInt("honor_earn");
    mail->headLine = "竞技模式战报";
    mail->subLine = mail->isWin ? "你的队伍战胜了！" : "你的队伍战败了！";
    mail->player.ReadBigBoss(object);
    // Set after the reads above, so that it overrides whatever they may have stored.
    mail->player.friendFlag = 0;
    return mail;
}

std::shared_ptr<CMailData> ReadContent(eMailType type, const ISFSObject& object)
{
    switch (type)
    {
    case MAIL_SYSTEM:
        return ReadNotice(object);
    case MAIL_FRIEND_REQUEST:
        return ReadFriendRequest(object);
    case MAIL_GIFT:
        return ReadGift(object);
    case MAIL_PVP_REPORT:
        return ReadReport(object);
    }
    // Reached when the number cast to the enum is none of the four kinds.
    return nullptr;
}
} // namespace

std::shared_ptr<CMailData> CMailData::Read(eMailType type, const ISFSObject& object)
{
    auto mail = object.HasAll({"id", "time"}) ? ReadContent(type, object) : nullptr;
    if (mail)
    {
        mail->type = type;
        mail->id = object.GetInt("id");
        // "time" is an age in seconds. With the clock at 10,000 and an age of 600 the mark is
        // 9,400, and a row drawn at once shows 10 minutes.
        mail->timeMark = host::nowSeconds() - object.GetInt("time");
    }
    return mail;
}

void CGiftMailData::Deduct(int itemId, int count)
{
    const auto entry = std::ranges::find(items, itemId, &CGiftData::itemId);
    if (entry == items.end())
        return;
    // Taking 2 from 5 leaves 3, while taking 5 or more removes the entry, so that an empty list
    // means a fully claimed gift. A negative count is treated as 0 and can never add items.
    if (entry->count <= count)
        items.erase(entry);
    else
        entry->count -= std::max(count, 0);
}
