// One side's team life, with the team's hero beside it. A hit lowers the life in the model at once, while the number
// on display drains towards it over the next frames.
#pragma once

#include "ui/Widgets.h"

class CGameData;
class CGamePet;
class CGridCell;

class CLifeBar : public Node
{
public:
    // The cell is borrowed.
    static CLifeBar* Create(CGridCell* teamCell, const CGameData* board);

    int GetCurLifeValue() const;
    int GetMaxLifeValue() const;
    void SetCurLifeValue(int life);
    void SetMaxLifeValue(int life);
    bool IsDeath() const { return GetCurLifeValue() < 1; }
    // Below a quarter.
    bool IsInDanger() const { return GetCurLifeValue() * 4LL < GetMaxLifeValue(); }
    // Null for a team without a pet in its first slot.
    CGamePet* GetHeroFigure() const { return heroFigure; }

    // Takes the damage; the display waits for HitAnimation.
    void SetPreReduceValue(int damage);
    void HitAnimation();
    void IdleAnimation();
    void ReloadData();
    // Ends any drain and shows the true life.
    void SetLifebarWithCurValue();

private:
    void Init(CGridCell* cell, const CGameData* board);
    void AddHead();
    void AddBar();
    void Drain();

    CGridCell* teamCell = nullptr;
    CGamePet* heroFigure = nullptr;
    Ref<NumberLabel> countLabel;
    Ref<NumberLabel> percentLabel;
    Ref<Progress> bar;
    Layout barAnimation;
    int pendingDrain = 0;
    int shownLife = 0;
};
