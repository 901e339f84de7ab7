// The overlay that plays the claim animation of each item of a reward, one a second.
#pragma once

#include "ui/Widgets.h"

class CCcbiAnimationLayer : public Layer
{
public:
    static CCcbiAnimationLayer* ShareCcbiAnimationLayer();

    // Replaces what is playing. An empty list does nothing.
    void ReloadAnima(const std::vector<int>& itemUids);
    void OnShow() { Reset(true); }
    void OnHide() { Reset(false); }

private:
    CCcbiAnimationLayer();
    void Reset(bool shown);
    void InitTimelines();
    void RunAnimation();

    Layout claim;
    std::vector<std::string> timelines;
    size_t next = 0;
};
