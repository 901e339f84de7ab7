// Between the login and the main page: asks for the player's data and loads the sprite sheets, one step a frame, then
// waits for the data that the main page needs.
#pragma once

#include "ui/Widgets.h"

class CLoadingLayer : public Layer
{
public:
    static CLoadingLayer* Create();

    void onEnter() override;
    void onExit() override;

private:
    void Init();
    void Update();
    // Steps count from 1.
    static void loadResource(int step);
    void RunIdleAction();
    void Finish();

    Layout scenery;
    Ref<Progress> bar;
    int step = 0;
};

// Replaces the running scene.
void OpenMainPage();
