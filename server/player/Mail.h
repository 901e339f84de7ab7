// A player's inbox. Posting tells a connected client that there is news.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "server/Feature.h"
#include "social/SocialProtocol.h"

namespace server
{

// Picks the icon of a gift mail.
enum GiftKind
{
    kGiftFromGame = 1,
    kGiftFromFriend = 2,
    kGiftOfRanking = 3,
    kGiftOfCode = 4,
    kGiftOfAssistance = 6,
};

// Friend requests and gifts are thrown away after this time.
constexpr int kMailLifeSeconds = 29 * kSecondsPerDay;

constexpr bool Expires(eMailType type)
{
    return type == MAIL_FRIEND_REQUEST || type == MAIL_GIFT;
}

// The mails of one kind, oldest first. Each has its "id" and "time"; one about another player has the uid as "peer".
Json::Value& Inbox(const Player& player, eMailType type);
// The first whose member `key` is that number, or null.
Json::Value* FindMail(const Player& player, eMailType type, const char* key, int value);
void DeleteMails(const Player& player, eMailType type, const std::function<bool(const Json::Value&)>& isDoomed);

void MailNotice(Player& player, const std::string& title, const std::string& message);
void MailFriendRequest(Player& player, const Player& sender);
void MailPvpReport(Player& player, int attackerUid, bool held, int honourChange);
// Its items are granted when they are claimed.
void MailGift(Player& player, const std::string& title, const std::string& message,
              const std::vector<CItemNeeded>& items, GiftKind kind = kGiftOfRanking);

// What is still to be claimed of one gift mail, and of each, the oldest mail first.
std::vector<CItemNeeded> GiftsOf(const Json::Value& mail);
std::vector<std::vector<CItemNeeded>> MailedGifts(const Player& player);

} // namespace server
