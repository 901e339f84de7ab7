// An action that jitters its node around a point, and leaves it there at the end.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/host/Random.h"

class CCShake : public engine::Tween
{
public:
    static CCShake* create(float seconds, engine::Vec2 home) { return engine::adopt(new CCShake(seconds, home)); }

private:
    CCShake(float seconds, engine::Vec2 home) : Tween(seconds), home(home) {}

    void update(engine::Node& target, float progress) override
    {
        constexpr float kShakingShare = 0.95f;
        const auto jitter = [] { return 2 * host::randomFraction() - 1; };
        target.setPosition(progress < kShakingShare ? home + engine::Vec2{jitter(), jitter()} : home);
    }

    engine::Vec2 home;
};
