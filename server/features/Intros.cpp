// Which feature intros a player has seen, and the first pet: chosen in the opening, received some sections later.
#include "campaign/progress/SectionRules.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

// By the number of the choice, from 1.
constexpr std::array kFirstPets{1600011, 1600016, 1600017};
constexpr std::size_t kFirstPetIndex = 1; // slot 2

Json::Value& Intros(const Player& player)
{
    return player.State("intros");
}

void SeedIntros(Player& player)
{
    const int seen = player.GetProfile() == Profile::New ? 0 : 1;
    Intros(player)["pet_id"] = seen;
    for (const char* key : kFeatureFlagKeys)
        Intros(player)[key] = seen;
    player.State("first pet")["received"] = seen != 0;
}

Object ListIntros(Player& player, const Object&)
{
    return ToValue(Intros(player)).AsObject();
}

// The reply holds the stored values: the client would read an echoed -1 as "seen".
Object NoteIntros(Player& player, const Object& request)
{
    if (const int choice = request.GetInt("pet_id", kFlagUnchanged); choice != kFlagUnchanged)
    {
        Require(choice >= 1 && choice <= std::ssize(kFirstPets), kStatusSystemError);
        Intros(player)["pet_id"] = choice;
    }
    for (const char* key : kFeatureFlagKeys)
        if (const int value = request.GetInt(key, kFlagUnchanged); value != kFlagUnchanged)
            Intros(player)[key] = value != 0 ? 1 : 0;
    return ListIntros(player, request);
}

// The client does the same for PvE team 1, but could not fill a PvP team before its first search.
void JoinTeams(Player& player, int petUid)
{
    for (const auto& [kind, number] : {std::pair(TeamKind::Pve, 1), std::pair(TeamKind::Pvp, kPvpAttackTeam),
                                       std::pair(TeamKind::Pvp, kPvpDefenceTeam)})
    {
        Team team = GetTeam(player, kind, number);
        if (team[kFirstPetIndex] != 0 || std::ranges::count(team, petUid) != 0)
            continue;
        team[kFirstPetIndex] = petUid;
        SetTeam(player, kind, number, team);
    }
}

// Asking too early or again brings nothing, and no error either: the client also asks after a loss.
Object ReceiveFirstPet(Player& player, const Object&)
{
    Array pets;
    if (SectionStars(player, kNewcomerPetSectionUid) > 0 &&
        !std::exchange(player.State("first pet")["received"], true).asBool())
    {
        const int uid = kFirstPets[std::max(1, Intros(player)["pet_id"].asInt()) - 1];
        if (!FindPet(player, uid))
            pets.Add(DescribePet(GrantNewPet(player, uid)));
        JoinTeams(player, uid);
    }
    return {{"item_added", Array{}}, {"pet_added", pets}};
}

// The guide's progress is the length of the text, and never goes back.
Object NoteGuideStep(Player& player, const Object& request)
{
    constexpr size_t kLongestProgress = 100;
    const size_t progress = request.GetUtfString("step").size();
    Require(progress <= kLongestProgress, kStatusBadRequest);
    if (progress > player.TextVar("nbstep").size())
        player.SetVar("nbstep", std::string(progress, '1'));
    return {};
}

} // namespace

void AddIntros(Registry& registry)
{
    registry.OnSeed(SeedIntros);
    registry.Command(kCmdGetFlags, ListIntros);
    registry.Command(kCmdSetFlags, NoteIntros);
    registry.Command(kCmdSetGuideStep, NoteGuideStep);
    registry.Command(kCmdReceiveNewcomerPet, ReceiveFirstPet);
}

} // namespace server
