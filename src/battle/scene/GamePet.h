// The figure of one unit: on the board, in the pet box, or as the hero on a life bar. It keeps no pointer to its
// cell, and reads one only while an operation runs.
#pragma once

#include "battle/rules/BoardObserver.h"
#include "ui/animation/PetWithAnima.h"

class CGamePet : public Node, public IUnitFigure
{
public:
    static CGamePet* Create(CGridCell* cell);

    // Builds the whole figure anew, at the cell's place on the board.
    void ReLoadData(CGridCell* cell) override;
    // Updates the numbers, the wall's cracks and the buff.
    void RefreshData(CGridCell* cell) override;
    void RunCreateEffect(CGridCell* cell) override;
    void RunCreateDefendEffect(CGridCell* cell) override;
    void BuffHit(CGridCell* cell) override;
    void RunSpeedEffect(CGridCell* cell) override;

    void RunIdleAction();
    void AttackActionByName(const std::string& name);
    void HitAction();
    void BuffIdle();
    // The view mode shows a common unit's life and how long a buff lasts.
    void ShowDetails(bool shown);

    // Each ends with the figure leaving its parent.
    void DoubleTouchToRemove();
    void DragDownToRemove();
    void DeathToRemove();

private:
    void Init(CGridCell* cell);
    void ClearData();
    void InitDefendTimeline(const CGridCell* cell);

    void AddHero(const CGridCell& cell);
    void AddFormation(const CGridCell& cell);
    void AddWall(const CGridCell& cell);
    void AddCommon(const CGridCell& cell);
    void AddColour(const CGridCell& cell);
    void AddBuff(const CGridCell& cell, int z);
    Node* AddInfoCase(const CGridCell& cell);
    void AddLife(Node* infoCase, const char* icon, const CGridCell& cell);
    void PlayCreation(const std::string& file, const std::string& timeline, float seconds);
    // The timeline's "_l" variant for a large unit.
    std::string Sized(const char* timeline) const;

    struct stParts
    {
        Ref<CPetWithAnima> pet;
        Ref<CPetWithAnima> colourPet;
        Layout wall;
        Layout frontMove;
        Layout backMove;
        Layout buff;
        Ref<NumberLabel> countdownDigits;
        Ref<NumberLabel> valueDigits;
        Ref<Progress> valueBar;
        Ref<Node> commonInfoCase;
        Ref<Node> buffBadge;
        std::string wallTimeline;
        int wallLevel = 0;
    };

    stParts parts;
    int unitSize = kSizeSmall;
};
