/*
 * Keeps two lives side by side: the model's, in the borrowed cell's value, and shownLife, which
 * the labels and the bar display. SetPreReduceValue takes damage off the model at once and leaves
 * the same amount in pendingDrain; HitAnimation then starts a timer whose Drain steps move
 * shownLife down until nothing is pending. ReloadData draws shownLife, never the model's value, so
 * a write to the cell from elsewhere shows after SetLifebarWithCurValue has copied it over.
 */
#include "battle/scene/LifeBar.h"

#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "battle/scene/GamePet.h"

#include <algorithm>

namespace
{
constexpr int kWorldBossLife = 99999999;
constexpr const char* kDrainTimer = "drain";

// Shift of the hero from the head's centre; a size that is neither small nor middle takes the last
// offset.
Vec2 HeroOffset(int unitSize)
{
    return unitSize == kSizeSmall ? Vec2{3, 10} : unitSize == kSizeMiddle ? Vec2{8, 0} : Vec2{0, 5};
}
} // namespace

CLifeBar* CLifeBar::Create(CGridCell* teamCell, const CGameData* board)
{
    auto* lifeBar = make<CLifeBar>();
    lifeBar->Init(teamCell, board);
    return lifeBar;
}

// The cell is stored first because AddHead and AddBar read it, and both must have run before the
// closing refresh, which writes to their labels and bar. An enemy world boss has both lives in the
// model overwritten here.
void CLifeBar::Init(CGridCell* cell, const CGameData* board)
{
    teamCell = cell;
    setContentSize({640, 65});
    AddHead();
    AddBar();
    if (cell->isEnemy && board->isWorldBoss)
    {
        SetMaxLifeValue(kWorldBossLife);
        SetCurLifeValue(kWorldBossLife);
    }
    SetLifebarWithCurValue();
}

void CLifeBar::AddHead()
{
    Sprite* head = MakeSprite("ingame_head_01.png");
    if (teamCell->isEnemy)
        Place(this, Tinted(head, {255, 17, 17}), {633, 65}, kTopRight, 10);
    else
        Place(this, Tinted(head, {59, 255, 45}), {7, 0}, kBottomLeft, 10);

    if (const CPetData* hero = teamCell->petData; hero && hero->config)
        heroFigure = Place(head, CGamePet::Create(teamCell), head->centre() + HeroOffset(UnitSizeOf(*hero)), kCentre);
    // On the head's foot: hung 5 below it, the percent would lie across the head's edge on whatever is under.
    percentLabel = Place(head, MakeNumber("0", "14x22.png"), {head->width() / 2, 0}, kBottom);
}

void CLifeBar::AddBar()
{
    const bool isEnemy = teamCell->isEnemy;
    barAnimation = playLayout(this, isEnemy ? "EnemyHpBar.ccbi" : "HpBar.ccbi", "idle", {320, isEnemy ? 57.f : 8.f});

    Sprite* back = MakeSprite(isEnemy ? "hp_bar_03.png" : "hp_bar_01.png");
    if (Node* barNode = barAnimation.member("HpBarNode"))
        Place(barNode, back, {});
    // The enemy's bar is anchored on the right, so the two sides' bars empty in opposite
    // directions.
    bar = PlaceCentred(back, isEnemy ? make<Progress>("hp_bar_04.png", Progress::Fill::FromRight)
                                     : make<Progress>("hp_bar_02.png"));
    countLabel = Place(back, MakeNumber("0/0", "11x15.png"), {isEnemy ? 516.f : 25.f, back->height() / 2},
                       isEnemy ? kRight : kLeft);
}

int CLifeBar::GetCurLifeValue() const
{
    return teamCell->value;
}

int CLifeBar::GetMaxLifeValue() const
{
    return teamCell->maxValue;
}

// Sets model and display together, with negative life stored as 0. Nothing is redrawn until
// ReloadData.
void CLifeBar::SetCurLifeValue(int life)
{
    teamCell->value = shownLife = std::max(life, 0);
}

void CLifeBar::SetMaxLifeValue(int life)
{
    teamCell->maxValue = life;
}

void CLifeBar::ReloadData()
{
    const int maximum = GetMaxLifeValue();
    // The factor 100.0 makes the product a double; 99999999 * 100 would overflow an int. The
    // fraction is cut, so 1 of 300 shows 0 percent while the team still lives. A maximum of 0
    // gives 0 instead of a division by zero.
    const int percent = maximum == 0 ? 0 : std::max(0, Truncate(shownLife * 100.0 / maximum));
    countLabel->setString(format("%d/%d", shownLife, maximum));
    // The digit strip draws "=" as a percent sign.
    percentLabel->setString(format("%d=", percent));
    bar->setPercentage(static_cast<float>(percent));
}

void CLifeBar::SetLifebarWithCurValue()
{
    unschedule(kDrainTimer);
    pendingDrain = 0;
    SetCurLifeValue(GetCurLifeValue());
    ReloadData();
}

// A drain still running is finished at once before the new one is noted. With 82 shown, 12 pending
// and 70 in the model, a hit of 20 sets shownLife to 70, pendingDrain to 20 and the model to 50,
// so the display again ends at the model's life. Negative damage counts as 0.
void CLifeBar::SetPreReduceValue(int damage)
{
    unschedule(kDrainTimer);
    shownLife = std::max(shownLife - pendingDrain, 0);
    pendingDrain = std::max(damage, 0);
    teamCell->value = std::max(GetCurLifeValue() - pendingDrain, 0);
}

void CLifeBar::HitAnimation()
{
    if (pendingDrain == 0)
        return;
    barAnimation.run("hit");
    schedule(kDrainTimer, 0, [this](float) { Drain(); });
    RunAfter(this, 0.4f, [this] { IdleAnimation(); });
}

void CLifeBar::IdleAnimation()
{
    barAnimation.run(IsInDanger() ? "idle_danger" : "idle");
}

void CLifeBar::Drain()
{
    if (pendingDrain <= 0)
        return unschedule(kDrainTimer);
    // A fifth of the rest plus one, so the drain slows down yet always moves: 10 pending goes in
    // steps of 3, 2, 2, 1, 1, 1. The step never exceeds what is pending, so the count ends at
    // exactly 0 and the next call stops the timer.
    const int step = pendingDrain / 5 + 1;
    pendingDrain -= step;
    shownLife = std::max(shownLife - step, 0);
    ReloadData();
}
