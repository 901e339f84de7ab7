// The daily sign-in: one reward a game day, down a calendar that starts again when it is full.
#include "core/config/EconomyTables.h"
#include "economy/EconomyProtocol.h"
#include "server/player/Battles.h"
#include "server/player/Rewards.h"
#include "server/player/Vip.h"

namespace server
{
namespace
{

constexpr int kCalendarPetUid = 1600017;
constexpr int kVeteranDaysSigned = 9;
// The guide brings the sign-in button out after this section.
constexpr int kSignInSectionUid = 5000007;

// By the day of the week of the calendar.
constexpr int kDoublingVipLevels[] = {1, kSignInNeverDoubled, 2, kSignInNeverDoubled, kSignInNeverDoubled,
                                      3, kSignInNeverDoubled};

using Calendar = std::vector<const CMissionConfig*>;

Calendar ReadCalendar(const World& world)
{
    Calendar days;
    for (const CMissionConfig& row : world.tables.Rows<CMissionConfig>())
        if (row.missionType == MISSION_SIGN_IN)
            days.push_back(&row);
    return days;
}

int DoublingVipLevel(int dayIndex)
{
    return kDoublingVipLevels[dayIndex % std::size(kDoublingVipLevels)];
}

Json::Value& DaysSigned(const Player& player)
{
    return player.State("sign-in")["days"];
}

Object DescribeCalendar(const Player& player, const Calendar& days)
{
    Array list;
    for (int index = 0; index < std::ssize(days); ++index)
        list.Add(Object{{"mission_id", days[index]->uid},
                        {"mission_num", index + 1},
                        {"is_received", index < DaysSigned(player).asInt() ? 1 : 0},
                        {"level", DoublingVipLevel(index)}});
    return {{"pet_id", kCalendarPetUid}, {"list", list}};
}

Object GrantNextDay(Player& player, const Calendar& days)
{
    const int index = DaysSigned(player).asInt() % static_cast<int>(days.size());
    DaysSigned(player) = index + 1;
    const int vipLevel = DoublingVipLevel(index);
    const int factor = vipLevel != kSignInNeverDoubled && VipLevel(player) >= vipLevel ? 2 : 1;
    Rewards rewards(player);
    for (const auto& [uid, count] : days[index]->itemUidForDisplay)
        rewards.Grant(uid, count * factor);
    return rewards.Describe().PutAll(DescribeCalendar(player, days)).Put("is_received", days[index]->uid);
}

// A silent re-login asks too, and its box must not come down on a player whom the guide is still leading.
Object SignIn(Player& player, const Object& request)
{
    const Calendar days = ReadCalendar(player.world);
    const bool mayGrant = !days.empty() && SectionStars(player, kSignInSectionUid) > 0;
    if (mayGrant && !std::exchange(player.DailyState("sign-in")["done"], true).asBool())
        return GrantNextDay(player, days);
    if (request.GetInt("is_exist") != 0)
        return {{"is_received", kSignInDoneToday}};
    return DescribeCalendar(player, days).Put("is_received", kSignInNothingGranted);
}

} // namespace

void AddSignIn(Registry& registry)
{
    registry.OnSeed([](Player& player) { DaysSigned(player) = player.IsVeteran() ? kVeteranDaysSigned : 0; });
    registry.Command(kCmdSignIn, SignIn);
}

} // namespace server
