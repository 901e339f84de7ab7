// The banner that slides in from the top of the screen for each mission or achievement just completed.
#pragma once

#include "ui/Widgets.h"

class CMissionFinishAnima : public Layer
{
public:
    static CMissionFinishAnima* ShareCcbiAnimationLayer();

    // Replaces the missions still to be announced. An empty list does nothing.
    void ReloadAnima(const std::vector<int>& missionIds);
    void OnShow() { Reset(true); }
    void OnHide() { Reset(false); }

private:
    CMissionFinishAnima();
    void Reset(bool shown);
    void InitTimelines();
    void RunAnimation();

    Ref<Node> banner;
    Ref<Label> nameLabel;
    Layout notice;
    std::vector<int> queue;
    size_t position = 0;
};
