// The steps of the new-player guide. Each is one visual above everything else: a tap-through page, a finger in a hole
// of a dark shade, or a talk bubble.
#pragma once

#include "ui/ShellLinks.h"
#include "ui/Widgets.h"

#include <memory>

class CNewGuidManager;

class CGuidStep
{
public:
    CGuidStep(eGuidStepType step, eGuidStepType next) : step(step), next(next) {}
    virtual ~CGuidStep() = default;

    // Builds the visual and shows it on the manager.
    virtual void GuidEffect(CNewGuidManager* manager) const = 0;

    const eGuidStepType step;
    // 0 for none.
    const eGuidStepType next;
};

class CGuidStepFactory
{
public:
    // A tap-through page, which leads to the next step by itself.
    static std::unique_ptr<CGuidStep> CreateGuidStep(eGuidStepType step, eGuidStepType next, std::string file,
                                                     std::vector<std::string> timelines);
    // A talk bubble.
    static std::unique_ptr<CGuidStep> CreateGuidStep(eGuidStepType step, eGuidStepType next, int tipsUid);
    // A finger. The screen that owns the button it points at ends it.
    static std::unique_ptr<CGuidStep> CreateGuidStep(eGuidStepType step, eGuidStepType next, std::string timeline,
                                                     Rect target);
};
