// A team's battle power, defence and lives, and the two boxes in which the team panels show them.
#pragma once

#include "core/player/PetData.h"
#include "ui/Widgets.h"

struct stTeamTotals
{
    long long power = 0;
    long long defence = 0;
    long long lives = 0;
};

// What the owner's level gives, and the pets add. The big boss may be null.
stTeamTotals SumTeam(int ownerLevel, const PetTeam& team, const CPetData* bigBoss);

class CTeamTotalsView
{
public:
    // Adds a box of that tint in that rectangle.
    using BoxMaker = std::function<Node*(const Rect& place, Color tint)>;

    // The places are the lower left corners of the boxes.
    void AddTo(Node* parent, Vec2 powerPlace, Vec2 statsPlace);
    void AddBoxes(Vec2 powerPlace, Vec2 statsPlace, const BoxMaker& addBox);
    void Show(const stTeamTotals& totals) const;

private:
    Ref<NumberLabel> power;
    Ref<NumberLabel> defence;
    Ref<NumberLabel> lives;
};
