// The application object: what the game does at its start, and when it goes to the background and comes back.
#pragma once

#include "platform/engine/scene/Director.h"

class AppDelegate : public engine::Application
{
public:
    bool onStart() override;
    void onBackground() override;
    void onForeground() override;

    static void GetServerTime();

    // Two ways to hand the social platforms their keys, for a port whose share layer does not fetch them itself.
    static void ShareSDKInit();
    static void initPlatformConfig();
};
