// What the control layer shows, and how it follows the board's counters.
#include "battle/hud/BattleControlLayer.h"

#include "battle/BattleLinks.h"
#include "battle/rules/GameData.h"
#include "campaign/progress/ChapterList.h"
#include "core/config/ConfigDataMgr.h"
#include "core/net/LoginData.h"
#include "core/player/PlayerData.h"

namespace
{
constexpr int kDefaultOperationsPerBout = 4;
// The fill button calls for attention from this many free cells on.
constexpr int kManyFreeCells = 10;
constexpr unsigned kSectionThatOpensHints = 5000007;
constexpr unsigned kSectionThatOpensVIPButtons = 5000010;
constexpr float kOwnBigBossX = 595;

constexpr int kHintButtonZ = 10;
constexpr int kReminderZ = 500;
constexpr int kViewShadeZ = 9994;
constexpr int kBossScoreZ = 9998;
constexpr int kTopZ = 9999;

bool HasWon(unsigned sectionUid)
{
    const CSectionData* section = ChapterList().GetSectionDataByUid(sectionUid);
    return section && section->stars > 0;
}

int OperationsPerBout(unsigned sectionUid)
{
    // The first guide row found for the section sets the count for the whole battle; a section
    // without one gets 4.
    const auto* lesson = FindConfigIf<CBattleGuideConfig>(
        [&](const CBattleGuideConfig& row) { return row.sectionUid == static_cast<int>(sectionUid); });
    return lesson ? lesson->battleOperCount : kDefaultOperationsPerBout;
}

float GaugePercent(int gauge)
{
    // A maximum of zero gives an empty gauge instead of a division by zero. With a maximum of 200,
    // a gauge of 50 gives 25.
    const float full = GlobalValue("iGlobalBadAssBarMax");
    return full == 0 ? 0 : static_cast<float>(gauge) * 100 / full;
}

CBigBossActiveSkillButton* MakeBigBossButton(const CPetData& pet)
{
    auto* button = CBigBossActiveSkillButton::Create();
    // Create may already have drawn the player's own big boss, so the figure is replaced by this
    // pet's, which matters for the enemy's button.
    button->Refresh(static_cast<int>(pet.petUid));
    button->SetProgressPercent(0);
    return button;
}
} // namespace

// The order matters: the model comes first because the Add methods read it, operationsPerBout
// before the pass button whose label starts with it, petBoxWidget and the fill label before
// anything calls MovePetBoxToLane, and forbidEffect before RunOffAnimation.
void CBattleControlLayer::Init(CGameData* model, IBattleGuide* guide)
{
    gameData = model;
    battleGuide = guide;
    operationsPerBout = OperationsPerBout(gameData->sectionUid);
    setContentSize({640, 960});
    enableTouch(Swallow::Yes);

    AddBigBossButtons();
    petBoxWidget = Place(this, CPetBox::Create(), {288, 0}, kBottomLeft);
    petBoxWidget->listener = this;
    AddFillAndPassButtons();
    AddTopButtons();
    viewShade = Place(this, Hidden(make<ColorLayer>(kBlack, 0, getContentSize())), {}, kViewShadeZ);
    // A child of the shade, so SetViewing shows and hides both with one call.
    viewGrid = playLayout(viewShade, "effect_grid.ccbi", "idle", {32, 166});
    selectionFrame = playLayout(this, "select.ccbi", "", {32, 166});
    if (selectionFrame)
        Hidden(selectionFrame.root());
    AddVIPButtons();
    forbidEffect = playLayout(this, "effect_forbid.ccbi", "", {}, kTopZ);
    RunOffAnimation();
    reminder = Place(this, CReminder::Create(gameData), {}, kReminderZ);
    AddHintButton();
    AddWorldBossScore();
}

// Each waits half hidden at its edge of the screen until its gauge is full.
void CBattleControlLayer::AddBigBossButtons()
{
    // Either button may stay null: the player's in guided battles or without a big boss, the
    // enemy's in PVE or without one. The refresh methods test for that. Only the player's button
    // gets this layer as its listener.
    if (const CPetData* own = gameData->BigBoss(kOwnSide); own && own->petUid != 0 && !IsGuided())
    {
        bigBossButton = Place(this, MakeBigBossButton(*own), {kOwnBigBossX, 70}, kBottomLeft);
        bigBossButton->listener = this;
    }
    if (const CPetData* enemy = gameData->BigBoss(kEnemySide); enemy && !gameData->IsPVE())
    {
        auto* button = MakeBigBossButton(*enemy);
        enemyBigBossButton = Place(this, button, {-button->width() / 2, 800}, kBottomLeft);
    }
}

void CBattleControlLayer::AddFillAndPassButtons()
{
    Button* fill =
        Place(this, MakeButton("ingame_icon_02.png", [this] { OnAddButtonClick(); }), {620, 0}, kBottomRight);
    fillEffect = playLayout(fill, "effect_add.ccbi", "idle");
    // MovePetBoxToLane takes the label's parent for the fill button, whose left edge limits the
    // box, so the label must stay a direct child of it.
    fillLabel = Place(fill, MakeNumber(0, "26x38_green.png"), {95, 5 + fill->height() / 2}, kCentre);

    Button* pass =
        Place(this, MakeButton("button_room_05.png", [this] { OnPassButtonClick(); }), {640, 180}, kBottomRight);
    counterEffect = playLayout(pass, "effect_move.ccbi", "", pass->centre());
    // 15 right of the button's middle, in the strip between the board's frame and the screen's edge: nearer the
    // middle, the count lay over the frame and a large unit in the last lane.
    counterLabel = Place(pass, MakeNumber(operationsPerBout, "26x38_red.png"), pass->centre() + Vec2(15, 0), kCentre);
}

void CBattleControlLayer::AddTopButtons()
{
    Place(this, MakeButton("ingame_icon_00.png", [this] { OnHelpClick(); }), {77, 960}, kTopLeft);
    Place(this, MakeButton("ingame_icon_01.png", [this] { OnPauseClick(); }), {0, 960}, kTopLeft);
    // Above the view shade at 9994, so that the button is not covered while it is needed to leave
    // viewing.
    Button* view =
        Place(this, MakeButton("ingame_icon_02.png", [this] { OnViewClick(); }), {640, 960}, kTopRight, kTopZ);
    viewEffect = playLayout(view, "effect_magnifier.ccbi", "off");
}

void CBattleControlLayer::AddVIPButtons()
{
    // In these cases vipButton stays null, which SetViewing and MovePetBoxToLane allow for.
    if (IsGuided() || !HasWon(kSectionThatOpensVIPButtons))
        return;
    vipButton = Place(this, CVIPBattleButton::Create(), {});
    vipButton->listener = this;
    vipButton->SetButtonSelected(true);
}

// Every battle starts with the hints off.
void CBattleControlLayer::AddHintButton()
{
    CLoginData::ShareLoginData()->SetIsReminderOn(false);
    const auto [button, look] = stAnimatedButton::Make("hint_off", [this] { OnBattleTip(); });
    hintEffect = look;
    button->setContentSize({50, 50});
    Place(this, Tinted(button.get(), kBlack), {648, 630}, kRight, kHintButtonZ);
    // Closed means hidden and disabled, not absent: the button and hintEffect are set up either
    // way.
    const bool isOpen = HasWon(kSectionThatOpensHints);
    button->setVisible(isOpen);
    button->setEnabled(isOpen);
}

void CBattleControlLayer::AddWorldBossScore()
{
    Node* score = playLayout(this, "effect_bosspoint.ccbi", "idle", {120, 860}, kBossScoreZ).root();
    // Made before the layout is tested and kept in a member, so RefeshWorldBossScore has a label
    // to write to even when the layout did not load or the score is hidden.
    bossScoreLabel = MakeNumber(gameData->worldBossDamage.Get(), "16x26_red.png");
    if (!score)
        return;
    Place(score, bossScoreLabel.get(), {80, -20}, kBottomRight);
    score->setVisible(gameData->isWorldBoss);
}

void CBattleControlLayer::RefeshWorldBossScore(int damage)
{
    // Adding as double keeps a large total from overflowing int before TruncateToInt converts it.
    gameData->worldBossDamage = TruncateToInt(static_cast<double>(gameData->worldBossDamage.Get()) + damage);
    bossScoreLabel->setString(std::to_string(gameData->worldBossDamage.Get()));
}

void CBattleControlLayer::RefreshFillCount()
{
    // With a limit of 30 and 20 cells taken, 10 are free and the button calls; with 21 taken it
    // idles. A count above the limit shows 0.
    const int freeCells = std::max(0, gameData->ownLimit - gameData->ownCount);
    fillLabel->setString(std::to_string(freeCells));
    fillEffect.run(freeCells >= kManyFreeCells && !IsGuided() ? "add" : "idle");
}

void CBattleControlLayer::RefreshOwnBigBossBar()
{
    if (!bigBossButton)
        return;
    bigBossButton->SetProgressPercent(GaugePercent(gameData->ownBigBossBar));
    // The button slides out here and back in OnBigBossClick, which also empties the gauge.
    if (gameData->IsBigBossValueFull())
        SlideBigBossButton(kOwnSide, true);
}

void CBattleControlLayer::RefreshEnemyBigBossBar()
{
    if (!enemyBigBossButton)
        return;
    enemyBigBossButton->SetProgressPercent(GaugePercent(gameData->enemyBigBossBar));
    if (gameData->IsPVPEnemyBigBossValueFull())
        SlideBigBossButton(kEnemySide, true);
}

void CBattleControlLayer::PullEnemyBigBoss()
{
    gameData->SetPVPEnemyBigBossValue(0);
    if (enemyBigBossButton)
        SlideBigBossButton(kEnemySide, false);
}

void CBattleControlLayer::SlideBigBossButton(bool isEnemy, bool isOut)
{
    // The chosen button must exist, which the callers make sure of. For a button 90 wide, the
    // player's waits at 595, half of it past the screen's 640, and slides out to 550; the enemy's
    // moves between -45 and 0.
    Node* button = isEnemy ? enemyBigBossButton.get() : bigBossButton.get();
    const float half = button->width() / 2;
    const float x = isEnemy ? (isOut ? 0 : -half) : kOwnBigBossX - (isOut ? half : 0);
    // Moves that overlap add up, which would leave the button in the wrong place.
    button->stopAllActions();
    button->runAction(moveTo(0.5f, {x, button->getPosition().y}));
}

// The first bouts are left undimmed, for the lessons.
void CBattleControlLayer::RunOnAnimation()
{
    // Does nothing while the effect is shown, so repeated calls do not restart it.
    // RunForbidAnimation has no such test and replays on each refused touch.
    if (forbidShown || gameData->bout <= 1)
        return;
    forbidEffect.run("on_01");
    forbidShown = true;
}

void CBattleControlLayer::RunForbidAnimation()
{
    if (gameData->bout <= 1)
        return;
    forbidEffect.run("on_02");
    forbidShown = true;
}

void CBattleControlLayer::RunOffAnimation()
{
    forbidEffect.run("off");
    forbidShown = false;
}
