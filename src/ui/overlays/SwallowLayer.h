// The overlay that swallows every touch while it is visible. Screens switch it with setVisible, or with SetEffect
// when a spinner should show too.
#pragma once

#include "core/net/Spinner.h"
#include "ui/Widgets.h"

class CSwallowLayer : public Layer
{
public:
    static CSwallowLayer* ShareSwallowLayer();

    void SetEffect(bool on);
    // Sets the spinner turning; its host calls this after adding it.
    void DoUpDate();
    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    CSwallowLayer();

    Ref<CSpinner> spinner;
};
