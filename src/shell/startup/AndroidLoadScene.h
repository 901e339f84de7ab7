// The splash: one picture for a second, then the login page.
#pragma once

#include "platform/engine/scene/Layer.h"

class AndroidLoadScene : public engine::Layer
{
public:
    static engine::Scene* scene();
    static AndroidLoadScene* create();

private:
    void init();
};
