/*
 * Runs the new-player lessons from two tables, one of tap-through pages and one of finger targets.
 * Setup turns the rows that the player has not done into step objects; showing a step looks it up,
 * clears the visual before it and lets the step put its own on the manager under one fixed tag.
 * That tag is how a visual is found again, to remove it or to tell that a lesson is on. The
 * current step lives only in memory, while finished steps are read from the player's data and
 * reported to the server.
 */
#include "shell/guide/NewGuidManager.h"

#include "core/Utility.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "shell/guide/BattleGuide.h"
#include "ui/boxes/MessageBox.h"

namespace
{
constexpr int kVisualZ = 9999;
constexpr int kVisualTag = 12345;

// 0 fails this test, so a row whose next is 0 ends its chain: page 4 leads to finger 5, and
// nothing follows finger 5 by itself.
bool IsStep(eGuidStepType step)
{
    return step >= 1 && step <= kLastGuideStep;
}

struct PageStep
{
    eGuidStepType step;
    eGuidStepType next;
    const char* file;
    std::vector<std::string> timelines;
};

struct FingerStep
{
    eGuidStepType step;
    eGuidStepType next;
    Rect target;
};

std::vector<PageStep> PageSteps()
{
    return {
        {1, 0, "tutorial_intro_1.ccbi", {"step_1", "step_2", "step_3"}},
        {3, 0, "tutorial_intro_1.ccbi", {"step_4", "step_5"}},
        {4, 5, "tutorial_intro_2.ccbi", {"step_1"}},
        {11, 12, "tutorial_intro_3.ccbi", {"step_1"}},
        {14, 15, "tutorial_intro_3.ccbi", {"step_2"}},
        {17, 0, "tutorial_intro_3.ccbi", {"step_3"}},
        {25, 26, "tutorial_intro_3.ccbi", {"step_4"}},
        {28, 29, "tutorial_intro_3.ccbi", {"step_5"}},
        {33, 34, "tutorial_intro_8.ccbi", {"step_1"}},
        {38, 0, "tutorial_intro_15.ccbi", {"step_1", "step_2"}},
    };
}

// Targets hang on the middle or the top of the screen, so they follow its size. At 640 x 960 the
// middle is (320, 480), which puts petRoom at (242, 195) and backButton at (10, 796).
std::vector<FingerStep> FingerSteps(Size screen)
{
    const float middleX = screen.width / 2;
    const float middleY = screen.height / 2;
    const Rect campaignRoom{55, middleY - 267, 150, 150};
    const Rect petRoom{middleX - 78, middleY - 285, 250, 100};
    const Rect backButton{10, screen.height - 164, 115, 75};
    const Rect firstPet{40, screen.height - 568, 100, 100};
    // Turns a rectangle given in the box layer's coordinates into those of its parent. This
    // happens once, as the table is built, so a later move of that layer does not shift the
    // targets.
    const auto inBox = [](Rect rect) { return CMessageBoxLayer::ShareMessageBoxLayer()->nodeToParent().apply(rect); };
    return {
        {2, 0, {campaignRoom.origin(), {200, 200}}},
        {5, 0, backButton},
        // The first draw.
        {6, 7, {middleX + 110, middleY + 190, 140, 140}},
        {7, 8, {40, 194, 140, 140}},
        {8, 9, {403, 304, 148, 148}},
        {9, 0, {15, screen.height - 75, 100, 60}},
        {10, 0, campaignRoom},
        {12, 0, backButton},
        // The first evolution: the tab, its four slots, the rebirth.
        {13, 14, petRoom},
        {15, 0, firstPet},
        {16, 0, inBox({370, 550, 85, 40})},
        {18, 0, inBox({130, 158, 60, 60})},
        {19, 0, inBox({235, 158, 60, 60})},
        {20, 0, inBox({340, 158, 60, 60})},
        {21, 0, inBox({445, 158, 60, 60})},
        {22, 0, inBox({425, 68, 110, 60})},
        // The first skill point; the way there is shown only after a restart.
        {23, 24, petRoom},
        {24, 0, firstPet},
        {26, 0, inBox({80, 550, 85, 40})},
        {27, 0, inBox({400, 125, 140, 100})},
        {29, 0, inBox({110, 615, 30, 30})},
        {30, 0, inBox({280, 180, 105, 60})},
        {31, 0, inBox({200, 411, 105, 60})},
        {32, 0, campaignRoom},
        // Training.
        {34, 35, backButton},
        {35, 36, petRoom},
        {36, 37, firstPet},
        {37, 38, inBox({275, 550, 85, 40})},
    };
}
} // namespace

CNewGuidManager::CNewGuidManager()
{
    // SetupAllSetp passes this size to FingerSteps as the screen, so it has to be set before the
    // steps are made.
    Layer::setContentSize(CUtility::GetLayerSize());
    SetGuide(this);
}

CNewGuidManager* CNewGuidManager::ShareNewGuidManager()
{
    static KeptUntilReset<CNewGuidManager> shared([] { return new CNewGuidManager; });
    return shared.Get();
}

void CNewGuidManager::SetupAllSetp()
{
    // Without this, steps left from an earlier setup would win, because AddCGuidStep keeps the one
    // it already has.
    ClearAllSetp();
    for (const auto& [step, next, file, timelines] : PageSteps())
        if (!HaveFinishGuidStep(step))
            AddCGuidStep(CGuidStepFactory::CreateGuidStep(step, next, file, timelines));
    for (const auto& [step, next, target] : FingerSteps(getContentSize()))
        if (!HaveFinishGuidStep(step))
            AddCGuidStep(CGuidStepFactory::CreateGuidStep(step, next, "finger_01", target));
}

void CNewGuidManager::AddCGuidStep(std::unique_ptr<CGuidStep> step)
{
    if (const eGuidStepType number = step->step; IsStep(number))
        steps.try_emplace(number, std::move(step));
}

const CGuidStep* CNewGuidManager::GetGuidStepByType(eGuidStepType step) const
{
    const auto found = steps.find(step);
    return found == steps.end() ? nullptr : found->second.get();
}

void CNewGuidManager::ShowGuidStep(eGuidStepType step)
{
    // The current step is kept on purpose of the contract: after page 3, whose next is 0,
    // listeners can still ask which step has just ended.
    if (!IsStep(step))
        return removeChildByTag(kVisualTag);
    const CGuidStep* found = GetGuidStepByType(step);
    // Leaves before anything is touched, so the visual on show and the current step both survive a
    // request for a step that was not made.
    if (!found)
        return;
    setVisible(true);
    // Has to come before the assignment below, since it sets the current step back to 0.
    OnFinisGuidStep();
    current = step;
    found->GuidEffect(this);
}

void CNewGuidManager::ShowVisual(Node* visual, Vec2 position)
{
    Place(this, visual, position, kVisualZ, kVisualTag);
}

void CNewGuidManager::OnFinisGuidStep()
{
    current = 0;
    removeChildByTag(kVisualTag);
}

bool CNewGuidManager::isEffect() const
{
    return getChildByTag(kVisualTag) != nullptr;
}

eGuidStepType CNewGuidManager::GetNextGuidStepType() const
{
    const CGuidStep* step = GetGuidStepByType(current);
    return step ? step->next : 0;
}

void CNewGuidManager::DoAfterAnima(stEventArg* arg)
{
    // Copied first, because showing the next step removes the visual on show, and the argument
    // need not outlive it.
    const stEventArg ended = *arg;
    ShowGuidStep(GetNextGuidStepType());
    SendEvent(EVENT_GUIDE_ANIMATION_DONE, ended);
}

bool CNewGuidManager::HaveFinishGuidStep(eGuidStepType step) const
{
    const std::string progress = BaseData().GetNewGuidFlag();
    // The step is an index into the text, so step 3 needs at least four characters. What the
    // character says does not matter unless it is a null.
    return step >= 0 && step < std::ssize(progress) && progress[step] != '\0';
}

void CNewGuidManager::SendNewGuidToServer(eGuidStepType step)
{
    const std::string stored = BaseData().GetNewGuidFlag();
    // Step 3 gives "1111", which marks 0 to 3 as done together. If six characters are stored
    // already, those are sent instead.
    const std::string reached(step + 1, '1');
    SendRequest(kCmdSetGuideStep, {{"step", stored.size() > reached.size() ? stored : reached}}, Wait::Yes);
}

Rect CNewGuidManager::GetRectByRowAndColumn(int operation, int column, int row)
{
    const Rect rect = CBattleGuide::GetRectByRowAndColumn(static_cast<eGuidOperType>(operation), column, row);
    // These two gestures run along a column, so x and width stay those of the cell while the
    // height becomes a fixed band from 166 to 610.
    if (operation == OPER_DRAG_DOWN || operation == OPER_SLIDE_UP)
        return {rect.x, 166, rect.width, 444};
    return operation == OPER_PASS_BUTTON ? Rect{585, 113, 55, 57} : rect;
}
