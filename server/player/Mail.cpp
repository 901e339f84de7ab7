#include "server/player/Mail.h"

namespace server
{
namespace
{

Json::Value& Gifts(const Player& player)
{
    return player.State("mail")["gifts"];
}

} // namespace

void MailGift(Player& player, const std::string& title, const std::string& message,
              const std::vector<CItemNeeded>& items)
{
    Json::Value mail;
    mail["id"] = player.world.NextId("mail");
    mail["time"] = player.world.Now();
    mail["title"] = title;
    mail["message"] = message;
    for (const auto& [uid, count] : items)
    {
        Json::Value& gift = mail["gift_list"].append(Json::Value());
        gift["gift_id"] = uid;
        gift["gift_cnt"] = count;
    }
    Gifts(player).append(mail);
}

std::vector<std::vector<CItemNeeded>> MailedGifts(const Player& player)
{
    std::vector<std::vector<CItemNeeded>> mails;
    for (const Json::Value& mail : Gifts(player))
    {
        std::vector<CItemNeeded>& items = mails.emplace_back();
        for (const Json::Value& gift : mail["gift_list"])
            items.push_back({gift["gift_id"].asInt(), gift["gift_cnt"].asInt()});
    }
    return mails;
}

} // namespace server
