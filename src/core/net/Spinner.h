// The turning picture of the overlays that block the screen while something is awaited.
#pragma once

#include "platform/engine/scene/Sprite.h"

// Those overlays are asked for a touch before the pop-up boxes and everything else.
constexpr int kBlockingTouchPriority = -130;

class CSpinner : public engine::Sprite
{
public:
    CSpinner() : Sprite("effect_loading.png") {}

    void Turn(float seconds)
    {
        constexpr float kDegreesPerSecond = 200;
        constexpr float kFullTurn = 360;
        angle += kDegreesPerSecond * seconds;
        setRotation(angle);
        if (angle >= kFullTurn)
            angle -= kFullTurn;
    }

private:
    float angle = 0;
};
