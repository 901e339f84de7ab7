/*
 * Draws one unit of the board as a figure and plays its effects, taking what it shows from the
 * unit's cell. ReLoadData strips the figure and builds it again according to the kind of cell,
 * while RefreshData only updates the numbers, bar, wall state and buff of a figure already built.
 * Both work through parts, where whatever a kind does not have stays empty. The removal methods
 * play a short effect or movement, after which the figure takes itself away.
 */
#include "battle/scene/GamePet.h"

#include "battle/rules/GridCell.h"

#include <algorithm>

namespace
{
constexpr int kBuffTag = 996;
constexpr int kCreateEffectTag = 993;
constexpr int kBuiltBuffZ = 14;
constexpr int kRefreshedBuffZ = 4;

// The choice among three things that goes with a unit's size.
template <class T>
T BySize(int unitSize, T small, T middle, T large)
{
    return unitSize == kSizeLarge ? large : unitSize == kSizeMiddle ? middle : small;
}

int ShownLevel(int level)
{
    // Timeline and file names are built from this level, so it has to stay within the levels that
    // units can have.
    return std::clamp(level, 1, kMaxUnitLevel);
}

std::string ShadowTimeline(const CGridCell& cell)
{
    if (cell.IsLarge() && cell.IsWorldBossPet())
        return "shadow_boss";
    // Small and middle units share the s timelines. A large formation of level 3 gets shadow_l_03.
    const char* size = cell.IsLarge() ? "l" : "s";
    if (cell.Kind() == CELL_DEFEND || cell.level <= 0)
        return format("shadow_%s_normal", size);
    return format("shadow_%s_%02d", size, ShownLevel(cell.level));
}

const char* AttackArrayFile(const CGridCell& cell)
{
    if (cell.IsLarge() && cell.IsWorldBossPet())
        return "par_boss.ccbi";
    return BySize(cell.unitSize, "par_s_attackarray.ccbi", "par_m_attackarray.ccbi", "par_l_attackarray.ccbi");
}

float ValuePercent(const CGridCell& cell)
{
    // A maximum of 0 gives an empty bar instead of a division by zero. Multiplying by 100.0 keeps
    // the fraction, so 1 of 3 is about 33.3.
    return cell.maxValue == 0 ? 0 : static_cast<float>(cell.value * 100.0 / cell.maxValue);
}

CPetWithAnima* MakeIdlePet(unsigned petUid)
{
    CPetWithAnima* pet = CPetWithAnima::Create(static_cast<int>(petUid), true);
    pet->RunIdleAction();
    return pet;
}

void ShowValue(NumberLabel* digits, int value)
{
    // The digits are null where the figure has none, such as the countdown of a world boss.
    if (digits)
        digits->setString(std::to_string(value));
}
} // namespace

CGamePet* CGamePet::Create(CGridCell* cell)
{
    auto* figure = make<CGamePet>();
    figure->Init(cell);
    return figure;
}

void CGamePet::Init(CGridCell* cell)
{
    setContentSize(Size(kCellWidth * cell->Width(), kCellHeight * cell->Height()));
    ReLoadData(cell);
}

void CGamePet::ClearData()
{
    parts = {};
    unitSize = kSizeSmall;
}

void CGamePet::ReLoadData(CGridCell* cell)
{
    const stBoardPoint corner = cell->MatrixToPoint();
    setPosition(Vec2(corner.x, corner.y));
    stopAllActions();
    // The old children go together with the parts that refer to them, so nothing of the former
    // unit is left when the new one is built.
    removeAllChildren();
    ClearData();
    // Must follow ClearData, which resets the size to small, and come before the buff is added,
    // whose timeline depends on it.
    unitSize = cell->unitSize;
    // The team cell shows a hero only, with no shadow or buff.
    if (cell->IsTeamCell())
        return AddHero(*cell);

    playLayout(this, "shadow.ccbi", ShadowTimeline(*cell));
    if (cell->Kind() == CELL_ATTACK)
        AddFormation(*cell);
    else if (cell->Kind() == CELL_DEFEND)
        AddWall(*cell);
    else if (cell->Kind() == CELL_COMMON)
        AddCommon(*cell);
    AddBuff(*cell, kBuiltBuffZ);
}

void CGamePet::AddHero(const CGridCell& cell)
{
    setContentSize({60, 60});
    if (!cell.petData)
        return;
    // Bigger pets are scaled down further to suit the fixed square of the team cell.
    const float scale = BySize(UnitSizeOf(*cell.petData), 0.6f, 0.5f, 0.37f);
    parts.pet = Place(this, Scaled(MakeIdlePet(cell.petData->petUid), scale), {}, 1);
}

void CGamePet::AddFormation(const CGridCell& cell)
{
    parts.pet = Place(this, MakeIdlePet(cell.petUid), {}, 1);
    parts.frontMove = playLayout(this, "effect_move.ccbi", "", {}, 5);
    parts.backMove = playLayout(this, "effect_move.ccbi", "", {}, 4);
    playLayout(this, AttackArrayFile(cell), "", {}, 3).run(format("attackarray_%d", ShownLevel(cell.level)), 0.3f);

    Node* infoCase = AddInfoCase(cell);
    if (!cell.IsWorldBossPet())
        parts.countdownDigits = Place(
            infoCase, MakeNumber(cell.countdown, cell.isEnemy ? "16x26_red.png" : "16x26.png"), {13, 18}, kCentre);
    parts.valueDigits = Place(infoCase, MakeNumber(cell.value, "11x15.png"), {infoCase->width() - 14, 22}, kRight);

    const char* bar = cell.IsLarge() ? "ingame_bar_02.png" : "ingame_bar_01.png";
    // The grey bar lies under the coloured one at the same place, so the lost share of the value
    // shows as grey.
    Place(infoCase, Tinted(MakeSprite(bar), {113, 113, 113}), {31, 10}, kLeft);
    parts.valueBar = Place(infoCase, Tinted(make<Progress>(bar), cell.isEnemy ? kRed : kWhite), {31, 10}, kLeft);
    parts.valueBar->setPercentage(ValuePercent(cell));
}

void CGamePet::AddWall(const CGridCell& cell)
{
    // Kept because HitAction gets no cell to read the level from.
    parts.wallLevel = cell.level;
    // Has to run before the layout is made, which starts with the timeline chosen here.
    InitDefendTimeline(&cell);
    parts.wall =
        playLayout(this, cell.isEnemy ? "bat_enemydefence.ccbi" : "bat_defence.ccbi", parts.wallTimeline, {}, 1);
    AddLife(AddInfoCase(cell), "icon_object_09.png", cell);
}

void CGamePet::AddCommon(const CGridCell& cell)
{
    parts.pet = Place(this, MakeIdlePet(cell.petUid), {}, 1);
    // Starts hidden; ShowDetails reveals it along with the buff badge.
    parts.commonInfoCase = Place(this, Hidden(MakeSprite("ingame_case_01.png")), {0, -3}, kBottomLeft, 2);
    AddLife(parts.commonInfoCase, "icon_object_08.png", cell);
    if (!cell.IsSmall() && cell.colourUid != 0)
        AddColour(cell);
}

// A bigger pet thinks of the small one that completes its formation.
void CGamePet::AddColour(const CGridCell& cell)
{
    playLayout(parts.pet, "effect_cloud.ccbi", "idle", {cell.IsLarge() ? 53.f : 3.f, 98});
    parts.colourPet =
        Place(this, Scaled(MakeIdlePet(cell.colourUid), 0.5f), {width() / 2 - 27, height() - 38}, kBottomLeft, 2);
}

Node* CGamePet::AddInfoCase(const CGridCell& cell)
{
    const Size size{cell.IsLarge() ? 160.f : 94.f, 35};
    Node* infoCase = MakePanel(cell.isEnemy ? "ingame_case_03.png" : "ingame_case_01.png", size, {31, 0, 3, 35});
    return Place(this, infoCase, {width() / 2, -3}, kBottom, 2);
}

void CGamePet::AddLife(Node* infoCase, const char* icon, const CGridCell& cell)
{
    Place(infoCase, MakeSprite(icon), {16, 18});
    parts.valueDigits = Place(infoCase, MakeNumber(cell.value, "11x15.png"), {infoCase->width() - 4, 18}, kRight);
}

void CGamePet::AddBuff(const CGridCell& cell, int z)
{
    // BuffWorks sets the uid to 0 once the last bout has worked, so the next refresh shows no
    // buff.
    if (cell.buff.uid == 0)
        return;
    parts.buff = playLayout(this, cell.buff.buffCcbi, Sized("idle"), {}, z, kBuffTag);
    parts.buffBadge = Place(this, Hidden(MakeSprite("skill_pop_01.png")), {13, 47}, 50);
    PlaceCentred(parts.buffBadge, MakeNumber(cell.buff.buffDuration, "14x22.png"));
}

void CGamePet::InitDefendTimeline(const CGridCell* cell)
{
    // A level out of range keeps the former timeline, which is empty for a newly built wall.
    if (cell->level < 1 || cell->level > kMaxUnitLevel)
        return;
    // Whole numbers avoid rounding at the borders, and long long leaves room for the products.
    // With a maximum of 100, a value of 70 gives state 1, 69 gives 2, 30 still gives 2 and 29
    // gives 3.
    const auto hasTenths = [cell](long long tenths) { return cell->value * 10LL >= cell->maxValue * tenths; };
    parts.wallTimeline = format("defencearray_%d_%d", cell->level, hasTenths(7) ? 1 : hasTenths(3) ? 2 : 3);
}

void CGamePet::RefreshData(CGridCell* cell)
{
    ShowValue(parts.countdownDigits, cell->countdown);
    ShowValue(parts.valueDigits, cell->value);
    if (parts.valueBar)
        parts.valueBar->setPercentage(ValuePercent(*cell));
    if (parts.wall)
    {
        // The state is worked out again first, because RunIdleAction plays the timeline stored
        // here.
        InitDefendTimeline(cell);
        RunIdleAction();
    }

    Discard(parts.buffBadge);
    // The old buff goes before AddBuff runs, so one that has ended leaves nothing behind. The new
    // badge starts hidden, even if the details were showing before.
    removeChild(std::exchange(parts.buff, {}).root());
    AddBuff(*cell, kRefreshedBuffZ);
}

void CGamePet::RunIdleAction()
{
    if (parts.pet)
        parts.pet->RunIdleAction();
    else if (!parts.wallTimeline.empty())
        parts.wall.run(parts.wallTimeline);
}

void CGamePet::AttackActionByName(const std::string& name)
{
    // An empty name and 0 both mean that there is no action to play.
    if (parts.pet && !name.empty() && name != "0")
        parts.pet->RunAnimaWithName(name);
}

void CGamePet::HitAction()
{
    if (parts.wall)
        parts.wall.run(format("defencearray_%d_hit", ShownLevel(parts.wallLevel)));
    else if (parts.pet)
        parts.pet->RunAnimaWithName("hit");
}

std::string CGamePet::Sized(const char* timeline) const
{
    // Only large units have timelines of their own, such as idle_l; small and middle ones share
    // the plain name.
    return std::string(timeline) + (unitSize == kSizeLarge ? "_l" : "");
}

void CGamePet::RunSpeedEffect(CGridCell* cell)
{
    ShowValue(parts.countdownDigits, cell->countdown);
    parts.frontMove.run(Sized("everymove"));
    // Once the countdown has run out, the back effect changes to the emergency timeline while the
    // front one stays the same.
    parts.backMove.run(Sized(cell->countdown <= 0 ? "emergency" : "everymove"));
}

void CGamePet::BuffHit(CGridCell*)
{
    if (!parts.buff)
        return;
    parts.buff.run(Sized("hit"));
    // The hit timeline gets one second before the buff returns to idle.
    RunAfter(this, 1, [this] { BuffIdle(); });
}

void CGamePet::BuffIdle()
{
    parts.buff.run(Sized("idle"));
}

void CGamePet::ShowDetails(bool shown)
{
    // Either can be missing: only common units have this info case, and only units with a buff
    // have a badge.
    for (Node* detail : {parts.commonInfoCase.get(), parts.buffBadge.get()})
        if (detail)
            detail->setVisible(shown);
}

void CGamePet::RunCreateEffect(CGridCell* cell)
{
    if (cell->isEnemy)
        return;
    // Pending levels count already: level 2 with 1 pending plays the effect for level 3.
    const int level = ShownLevel(cell->level + cell->pendingLevel);
    PlayCreation(format("effect_create_%s_%d.ccbi", cell->IsLarge() ? "l" : "s", level), "idle", 0.6f);
}

void CGamePet::RunCreateDefendEffect(CGridCell* cell)
{
    if (!cell->isEnemy)
        PlayCreation("par_defence.ccbi", format("effect_%d", ShownLevel(cell->level)), 1);
}

void CGamePet::PlayCreation(const std::string& file, const std::string& timeline, float seconds)
{
    // The effect removes itself, because every move stops the figure's own actions.
    if (const Layout effect = playLayout(this, file, timeline, {}, 3, kCreateEffectTag))
        effect.root()->runAction(sequence({delay(seconds), removeSelf()}));
}

void CGamePet::DoubleTouchToRemove()
{
    playLayout(this, "select.ccbi", BySize(unitSize, "select_single_01", "select_single_02", "select_single_03"));
    // Leaves the selection mark visible for a moment before the unit breaks.
    RunAfter(this, 0.2f, [this] { DeathToRemove(); });
}

void CGamePet::DragDownToRemove()
{
    // Earlier actions are stopped so that no unfinished move disturbs the fall.
    stopAllActions();
    runAction(sequence({moveBy(0.2f, {0, -300}), removeSelf()}));
}

void CGamePet::DeathToRemove()
{
    if (!playLayout(this, BySize(unitSize, "par_s_destory.ccbi", "par_m_destory.ccbi", "par_l_destory.ccbi"), ""))
        return;
    // The pet or wall disappears at once, while the figure stays for another 0.75 seconds to carry
    // the effect.
    Discard(parts.pet);
    Discard(parts.colourPet);
    removeChild(std::exchange(parts.wall, {}).root());
    runAction(sequence({delay(0.75f), removeSelf()}));
}
