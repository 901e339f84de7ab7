// The activities of the table, the gift code and the phone-credit activity.
#include "server/features/Activities.h"

#include "core/config/EconomyTables.h"
#include "core/player/ActivityList.h"
#include "core/player/Protocol.h"
#include "platform/host/Digest.h"
#include "server/player/Belongings.h"
#include "server/player/Rewards.h"

#include <algorithm>

namespace server
{
namespace
{

// A step's factor id is the goal to reach; the activity's type says in what.
constexpr int kActivityTypeLevel = 1;
constexpr int kActivityTypeStars = 2;

constexpr int kPhoneCreditLevel = 15;
constexpr int kPhoneCreditDays = 7;
constexpr std::size_t kPhoneCredits = 1000;
constexpr std::size_t kPhoneNumberLength = 11;

// Today counts as soon as the player is seen, also without a new login.
int DaysPlayed(const Player& player)
{
    // The exchange sets today's flag and returns what it was, so only the first call of a day adds
    // one. A player seen three times on Monday and once on Wednesday has played two days.
    Json::Value& days = player.State("activities")["days played"];
    if (!std::exchange(player.DailyState("activities")["seen"], true).asBool())
        Add(days, 1);
    return days.asInt();
}

// Steps are measured against this number. It may write, in spite of the const player, because
// DaysPlayed counts today.
int Progress(const Player& player, const CActivityConfig& activity)
{
    switch (activity.activityType)
    {
    case kActivityTypeLevel:
        return Level(player);
    case kActivityTypeStars:
        return player.Var("star");
    case kActivityTypeSevenDay:
        return DaysPlayed(player);
    // An activity of another type stays at 0, so none of its steps with a positive goal can be
    // reached.
    default:
        return 0;
    }
}

bool IsRunning(const World& world, const CActivityConfig& activity)
{
    // The end is exclusive: an activity from 100 to 200 runs at 199 but no longer at 200.
    return activity.activityStartTime <= world.Now() && world.Now() < activity.activityEndTime;
}

Json::Value& ReceivedSteps(const Player& player, const CActivityConfig& activity)
{
    return At(player.State("activities")["received"], activity.uid);
}

int StepFlag(const Player& player, const CActivityConfig& activity, const CPriseInActivity& step)
{
    // Looked at before the progress, so a step once received stays received even if the progress
    // were to fall below its goal.
    if (ReceivedSteps(player, activity).isMember(std::to_string(step.factorId)))
        return kStepReceived;
    return Progress(player, activity) >= step.factorId ? kStepClaimable : kStepNotReached;
}

Object ListActivities(Player& player, const Object&)
{
    Array list;
    for (const CActivityConfig& activity : player.world.tables.Rows<CActivityConfig>())
    {
        // Left out of the list outside its time, just as ReceiveActivityReward refuses it then.
        if (!IsRunning(player.world, activity))
            continue;
        Array factors;
        for (const CPriseInActivity& step : activity.priseForDisplay)
            factors.Add(Object{{"factor_id", step.factorId}, {"is_receive", StepFlag(player, activity, step)}});
        list.Add(Object{{"activity_type", activity.activityType},
                        {"activity_id", activity.uid},
                        {"activity_factor", factors},
                        {"activity_ccbi", "activity_" + std::to_string(activity.uid) + ".ccbi"}});
    }
    return {{"list", list}};
}

Object ReceiveActivityReward(Player& player, const Object& request)
{
    const CActivityConfig& activity =
        Found(player.world.tables.Find<CActivityConfig>(request.GetInt("activity_id")), kStatusNoSuchActivity);
    // Searched among the activity's own steps, so a client cannot claim a goal that the table does
    // not list.
    const auto step =
        std::ranges::find(activity.priseForDisplay, request.GetInt("factor_id"), &CPriseInActivity::factorId);
    Require(step != activity.priseForDisplay.end(), kStatusNoSuchActivity);
    Require(IsRunning(player.world, activity), kStatusActivityOver);
    const int flag = StepFlag(player, activity, *step);
    // Split from the next check so that the client can tell a reward already taken from a goal not
    // yet reached.
    Require(flag != kStepReceived, kStatusAlreadyReceived);
    Require(flag == kStepClaimable, kStatusConditionNotMet);

    // This mark is what StepFlag looks for, so a second claim of the step fails.
    At(ReceivedSteps(player, activity), step->factorId) = true;
    return Rewards(player)
        .Grant(step->rewards)
        .Describe()
        .PutAll({{"activity_id", activity.uid}, {"factor_id", step->factorId}});
}

Object RedeemGiftCode(Player& player, const Object& request)
{
    // The comparison is exact: other letter case or a stray space makes the code a bad one.
    Require(request.GetUtfString("code") == kSampleGiftCode, kStatusBadRequest);
    // The flag is set and its old value tested in one go. A player without one reads as false, so
    // just the first try passes.
    Require(!std::exchange(player.State("activities")["gift code"], true).asBool(), kStatusPackageReceived);
    return {};
}

std::time_t PhoneCreditEnd(const Player& player)
{
    // Counted from the moment the player was created and not from midnight, so each player has
    // seven full days.
    return player.CreatedAt() + kPhoneCreditDays * kSecondsPerDay;
}

Json::Value& PhoneCreditReceived(const Player& player)
{
    // Kept as 0 or 1, since the client is sent the number. A player who has never asked has null
    // here, which reads as 0.
    return player.State("activities")["phone credit"];
}

Object DescribePhoneActivity(Player& player, const Object&)
{
    return {{"is_received", PhoneCreditReceived(player).asInt()}, {"end_time", sfs::Int(PhoneCreditEnd(player))}};
}

// Nobody is really paid, so only a digest of the number is kept, to know it again.
Object ReceivePhoneCredit(Player& player, const Object& request)
{
    const std::string& number = request.GetUtfString("phone_number");
    // The size is checked as well as the characters, because an empty text would pass the search
    // for a non-digit.
    Require(number.size() == kPhoneNumberLength && number.find_first_not_of("0123456789") == number.npos,
            kStatusSystemError);
    Require(player.world.Now() < PhoneCreditEnd(player), kStatusActivityOver);
    Require(Level(player) >= kPhoneCreditLevel, kStatusLevelTooLow);
    Require(std::exchange(PhoneCreditReceived(player), 1).asInt() == 0, kStatusAlreadyReceived);
    // Shared by all players, so a number used by one cannot be used again by another.
    Json::Value& numbers = player.world.Shared("phone credits");
    // Has to come before the lookup below, which adds the number to the object. Once 1,000 are
    // kept, even a number used before is answered with the credit being gone.
    Require(numbers.size() < kPhoneCredits, kStatusCreditGone);
    Require(!std::exchange(numbers[host::md5Hex(number)], true).asBool(), kStatusNumberUsed);
    return {};
}

} // namespace

int ClaimableActivityRewards(const Player& player)
{
    int count = 0;
    for (const CActivityConfig& activity : player.world.tables.Rows<CActivityConfig>())
        for (const CPriseInActivity& step : activity.priseForDisplay)
            count += IsRunning(player.world, activity) && StepFlag(player, activity, step) == kStepClaimable;
    return count;
}

void AddActivities(Registry& registry)
{
    // Makes a day count even if the player never opens the list of activities.
    registry.OnLogin([](Player& player, Object&) { DaysPlayed(player); });
    registry.Command(kCmdGetActivities, ListActivities);
    registry.Command(kCmdReceiveActivity, ReceiveActivityReward);
    registry.Command(kCmdGiftCode, RedeemGiftCode);
    registry.Command(kCmdGetPhoneActivity, DescribePhoneActivity);
    registry.Command(kCmdReceivePhoneCredit, ReceivePhoneCredit);
}

} // namespace server
