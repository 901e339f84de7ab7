// The new-player guide: it holds the steps that are still to do, and shows one at a time on top of the main page.
// The screens drive it through Guide(). Progress lives only on the game server, as a text one longer than the last
// step done.
#pragma once

#include "core/events/EventArg.h"
#include "shell/guide/GuidStep.h"

#include <map>

class CNewGuidManager : public Layer, public IGuide
{
public:
    // From its first use on it is what Guide() answers.
    static CNewGuidManager* ShareNewGuidManager();

    // Makes the steps that are not done. Some point into boxes, so the box manager must be in its place.
    void SetupAllSetp();
    void ClearAllSetp() { steps.clear(); }
    // A number out of range, or one that is there already, is dropped.
    void AddCGuidStep(std::unique_ptr<CGuidStep> step);
    const CGuidStep* GetGuidStepByType(eGuidStepType step) const;

    // A step that was done when the main page was built shows nothing. A number out of range only removes the visual,
    // and the current step stays.
    void ShowGuidStep(eGuidStepType step) override;
    void OnFinisGuidStep() override;
    bool isEffect() const override;
    eGuidStepType GetCurrentStep() const override { return current; }
    eGuidStepType GetNextGuidStepType() const override;
    bool HaveFinishGuidStep(eGuidStepType step) const override;
    // Progress never goes back.
    void SendNewGuidToServer(eGuidStepType step) override;
    // Where an operation on the battle's board would be pointed at.
    static Rect GetRectByRowAndColumn(int operation, int column, int row);

    // For the steps.
    void ShowVisual(Node* visual, Vec2 position);
    void DoAfterAnima(stEventArg* arg);

private:
    CNewGuidManager();

    std::map<eGuidStepType, std::unique_ptr<CGuidStep>> steps;
    eGuidStepType current = 0;
};
