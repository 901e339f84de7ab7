// A talk bubble of the new-player guide. It swallows every touch, and its button goes on to the next step.
#pragma once

#include "ui/Widgets.h"

class CTipsConfig;

class CSingleTips : public Layer
{
public:
    static CSingleTips* Create(const CTipsConfig* row, int nextStep);

    bool onTouchBegan(const Touch&) override { return isVisible(); }
};
