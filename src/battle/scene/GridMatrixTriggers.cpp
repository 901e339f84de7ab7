// Between the steps of a bout the special cells get to run their scripts, one cell after the other. A script may take
// its time, and the bout goes on when the last one has ended.
#include "battle/ai/AITree.h"
#include "battle/rules/SkillConfigMgr.h"
#include "battle/scene/GridMatrix.h"
#include "ui/animation/AnimaPage.h"
#include "ui/story/StoryPage.h"

#include <algorithm>

namespace
{
// Runs the scripts of special cells at fixed points of a bout and then resumes the bout. Trigger
// stores a record with the phase and the cells to visit, and ExecuteAITreeWhenTriggered walks
// through them. A script that takes over pauses the walk until DoAfterCellAI resumes it from the
// stored cursor. After the last cell, ContinueAfterTrigger chooses the next step by phase. Several
// records can be pending at once, so each keeps its own cursor and page.
constexpr int kScriptPageTag = 975;

bool IsSpecial(const CGridCell* cell)
{
    return cell && cell->IsUnitHead() && cell->specialConfig;
}
} // namespace

void CGridMatrix::Trigger(eTriggerPhase phase, int word2, CGridCell* cell)
{
    TriggerSpecialCell(SetSpecialEventArg(stEventArg(phase, word2).With(cell)));
}

CGridMatrix::stTrigger* CGridMatrix::SetSpecialEventArg(const stEventArg& arg)
{
    stTrigger& stored = pendingTriggerArgs.emplace_back();
    // Copies only the event part; the cursor, the cells and the page keep their initial values.
    // Scripts hold the address of the record, which stays valid in the list while others are added
    // or removed.
    static_cast<stEventArg&>(stored) = arg;
    return &stored;
}

void CGridMatrix::RemoveSpecialEventArg(const stTrigger* arg)
{
    // Compares addresses, because two pending records may carry the same values.
    pendingTriggerArgs.remove_if([arg](const stTrigger& pending) { return &pending == arg; });
}

// Whether the unit has been killed, and only waits for its script.
bool CGridMatrix::IsDying(const CGridCell* cell) const
{
    return std::ranges::any_of(pendingTriggerArgs, [cell](const stTrigger& pending) {
        return pending.word1 == TRIGGER_UNIT_KILLED_BY_ATTACK && pending.word5.As<CGridCell>() == cell;
    });
}

void CGridMatrix::TriggerSpecialCell(stTrigger* arg)
{
    const bool isForOneUnit = arg->word1 == TRIGGER_UNIT_KILLED_BY_ATTACK || arg->word1 == TRIGGER_ATTACKER_SPENT;
    // The phases for one unit visit just that cell, while the others visit every special cell, the
    // enemy's first.
    arg->specialCells = isForOneUnit ? Cells{arg->word5.As<CGridCell>()} : SearchSpecialCells();
    ExecuteAITreeWhenTriggered(arg);
}

CGridMatrix::Cells CGridMatrix::SearchSpecialCells()
{
    Cells found;
    for (const bool isEnemy : {kEnemySide, kOwnSide})
        std::ranges::copy_if(gameData.Units(isEnemy), std::back_inserter(found), IsSpecial);
    return found;
}

void CGridMatrix::ExecuteAITreeWhenTriggered(stTrigger* arg)
{
    // Once the fight is decided, the record is dropped and no next step starts.
    if (course != Course::Fighting)
        return RemoveSpecialEventArg(arg);
    for (; arg->specialCellCursor < arg->specialCells.size(); ++arg->specialCellCursor)
    {
        CGridCell* cell = arg->specialCells[arg->specialCellCursor];
        // Tested again on each visit, since a script that ran earlier may have emptied the cell.
        CAITree* script = IsSpecial(cell) ? cell->CreateTree() : nullptr;
        arg->word6 = cell;
        // An action calls DoAfterCellAI when it ends, which may be at once, so the record may be gone by now.
        if (script && script->ExecTree(this, arg))
            return;
    }
    // Copied first, because removing the record destroys what arg points to.
    const stEventArg finished = *arg;
    RemoveSpecialEventArg(arg);
    ContinueAfterTrigger(finished);
}

void CGridMatrix::ContinueAfterTrigger(const stEventArg& arg)
{
    auto* cell = arg.word5.As<CGridCell>();
    switch (arg.word1)
    {
    case TRIGGER_PLAYER_BOUT_BEGUN:
        return SetAllowTouchBegin();
    case TRIGGER_PLAYER_OPERATIONS_DONE:
        return EraseProcess(kOwnSide);
    case TRIGGER_OWN_BOUT_STEP_DONE:
    case TRIGGER_ENEMY_BOUT_STEP_DONE:
        return SkillBegin(arg.word2 != 0);
    case TRIGGER_OWN_SKILLS_DONE:
    case TRIGGER_ENEMY_SKILLS_DONE:
        return AttackBegin(arg.word2 != 0);
    case TRIGGER_OWN_ATTACKS_DONE:
        return gameData.FillEnemyInBout(gameData.GetSection());
    case TRIGGER_ENEMY_REFILLED:
        return EraseProcess(kEnemySide);
    case TRIGGER_UNIT_KILLED_BY_ATTACK:
        // The fight does not wait for this script, so the cell may hold a living unit by now.
        if (cell->IsUnitHead() && cell->value == 0)
        {
            // In this phase word2 holds the uid of a skill, not the side. Without a matching skill
            // the figure dies with no delay.
            const CSkillConfig* skill = CSkillConfigMgr::GetSkillConfigByUid(arg.word2);
            gameData.CalculateStarCond(cell);
            gameData.SetCellNULL(cell, REMOVE_DEATH_DELAYED, skill ? skill->hitCostTime : 0);
        }
        return;
    case TRIGGER_ATTACKER_SPENT:
        gameData.SetCellNULL(cell, REMOVE_DEATH);
        // Here the attacks do wait for the script. The side is read after the cell is cleared, so
        // SetCellNULL has to leave isEnemy intact.
        return CallNextAttackCell(cell->isEnemy);
    default:
        return;
    }
}

// Takes only records made by Trigger, because of the cast. A script that took over must lead here
// exactly once: without the call the bout stands still, and a second call would skip a cell or use
// a record that is gone.
void CGridMatrix::DoAfterCellAI(stEventArg* arg)
{
    auto* trigger = static_cast<stTrigger*>(arg);
    Discard(trigger->page);
    ++trigger->specialCellCursor;
    ExecuteAITreeWhenTriggered(trigger);
}

void CGridMatrix::DoAfterCellAILater(stEventArg* arg, float seconds)
{
    // Goes through Then, so the script is not resumed if the fight is decided during the wait.
    Then(seconds, [=, this] { DoAfterCellAI(arg); });
}

void CGridMatrix::ShowScriptAnimation(const std::string& layout, const std::vector<std::string>& timelines,
                                      stEventArg* arg)
{
    const auto goOn = [this](stEventArg* ended) { DoAfterCellAI(ended); };
    // Kept in the record so that DoAfterCellAI can discard the page when it ends.
    static_cast<stTrigger*>(arg)->page = PlaceCentred(
        this, CAnimaPageInGuide::Create(layout, timelines, goOn, arg, getContentSize()), kTopZ, kScriptPageTag);
}

bool CGridMatrix::ShowScriptStory(int storyUid, stEventArg* arg)
{
    // False tells the caller that no page was opened, so no call to DoAfterCellAI will follow.
    if (!HasStory(storyUid))
        return false;
    const auto goOn = [this](stEventArg* ended) { DoAfterCellAI(ended); };
    addChild(CStoryPageInGuide::Create(storyUid, goOn, arg, getContentSize()), kTopZ);
    return true;
}

void CGridMatrix::EndBattleByScript(bool won, float seconds)
{
    isWin = won;
    StopFight();
    // Skips the banner and the badges. Then would refuse the step after StopFight, hence RunAfter
    // with the end tag. With 2 seconds given, the story or result follows after 3.
    RunAfter(
        this, seconds, [this] { ShowReliveLayerOrGameOver(0); }, kEndActionTag);
}
