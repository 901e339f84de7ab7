/*
 * Adds up a team's power, defence and lives and shows them as three numbers in two boxes. SumTeam
 * makes the totals and Show writes them; AddTo or AddBoxes must have run before Show, since they
 * create the labels it writes to.
 */
#include "pets/team/TeamTotals.h"

#include "core/config/PetTables.h"
#include "core/player/BaseData.h"

namespace
{
NumberLabel* AddTotal(Node* box, const char* icon, float iconX, float digitsX)
{
    Place(box, MakeSprite(icon), {iconX, 16});
    return Place(box, MakeNumber(0, "14x22.png"), {digitsX, 16}, kCentre);
}
} // namespace

stTeamTotals SumTeam(int ownerLevel, const PetTeam& team, const CPetData* bigBoss)
{
    stTeamTotals totals;
    // A level without a configuration leaves the base at zero. The level gives no power, hence the
    // leading 0; a base defence of 10 and a pet's 5 make 15.
    if (const CLevelConfig* level = CBaseData::GetLevelDataByLevel(ownerLevel))
        totals = {0, level->baseDefend, level->baseLives};
    const auto add = [&](const CPetData* pet) {
        // Empty slots and a missing big boss come here as null and add nothing.
        if (!pet)
            return;
        totals.power += pet->GetCommandValues();
        totals.defence += pet->defend.Get();
        totals.lives += pet->lives.Get();
    };
    for (const auto& [slot, pet] : team)
        add(pet);
    add(bigBoss);
    return totals;
}

void CTeamTotalsView::AddTo(Node* parent, Vec2 powerPlace, Vec2 statsPlace)
{
    AddBoxes(powerPlace, statsPlace,
             [=](const Rect& place, Color tint) { return PlacePanel(parent, "base_01_inside.png", place, tint); });
}

void CTeamTotalsView::AddBoxes(Vec2 powerPlace, Vec2 statsPlace, const BoxMaker& addBox)
{
    power = AddTotal(addBox({powerPlace, {130, 33}}, {236, 0, 0}), "icon_object_05.png", 25, 90);
    Node* stats = addBox({statsPlace, {162, 33}}, {117, 125, 140});
    defence = AddTotal(stats, "icon_object_09.png", 22, 57);
    lives = AddTotal(stats, "icon_object_10.png", 91, 132);
}

void CTeamTotalsView::Show(const stTeamTotals& totals) const
{
    power->setString(std::to_string(totals.power));
    defence->setString(std::to_string(totals.defence));
    lives->setString(std::to_string(totals.lives));
}
