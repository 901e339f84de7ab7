// The application object: what the game does at its start.
#pragma once

#include "platform/engine/scene/Director.h"

class AppDelegate : public engine::Application
{
public:
    bool onStart() override;
};
