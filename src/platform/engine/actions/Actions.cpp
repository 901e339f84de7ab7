/*
 * Builds the composite and tween actions and hands them out through factory functions that hide
 * the classes. A composite holds its parts by Ref and drives them itself, passing its own target
 * down. Time flows through the result of advance: an empty optional means still running, a number
 * is the unused seconds, which a composite can spend on the next part. An action needs start
 * before its first advance, and starting it again begins it afresh, which is how repetition works.
 * The tweens read the node's present state in begin and write interpolated values in update.
 */
#include "platform/engine/actions/Actions.h"

#include <algorithm>
#include <numbers>

namespace engine
{
namespace
{
// Runs its steps in turn. No step may be null, since each is dereferenced unchecked when its turn
// comes.
class Sequence : public Action
{
public:
    explicit Sequence(const std::vector<Action*>& steps) : steps(steps.begin(), steps.end()) {}

    void start(Node&) override
    {
        current = 0;
        currentStarted = false;
    }

    std::optional<float> advance(Node& target, float seconds) override
    {
        // A step's unused time goes to the next one within the same frame, so no time is lost at
        // the joins. With delays of 1 and 0.5 and a first frame of 1.2 seconds, the first leaves
        // 0.2 and the second has 0.3 to go.
        for (; current < steps.size(); ++current)
        {
            // A step is started only when its turn comes, so a relative move sets out from where
            // the steps before it left the node.
            if (!std::exchange(currentStarted, true))
                steps[current]->start(target);
            const auto left = steps[current]->advance(target, seconds);
            if (!left)
                return std::nullopt;
            seconds = *left;
            // Cleared before current moves on; otherwise the next step would be advanced without a
            // start.
            currentStarted = false;
        }
        // An empty sequence ends at once and gives back all its time.
        return seconds;
    }

private:
    std::vector<Ref<Action>> steps;
    size_t current = 0;
    bool currentStarted = false;
};

class Parallel : public Action
{
public:
    explicit Parallel(const std::vector<Action*>& parts) : parts(parts.begin(), parts.end()) {}

    void start(Node& target) override
    {
        // Sizes the flags that advance indexes, and clears them so that the parts can run again.
        finished.assign(parts.size(), false);
        for (Action* part : parts)
            part->start(target);
    }

    std::optional<float> advance(Node& target, float seconds) override
    {
        // The part that ends last decides what is left. In a frame of 1 second, parts that leave
        // 0.7 and 0.5 give 0.5. Without parts, the whole frame is left.
        float leastLeft = seconds;
        for (size_t i = 0; i < parts.size(); ++i)
        {
            // A finished part must not be advanced again while the others run on.
            if (finished[i])
                continue;
            const auto left = parts[i]->advance(target, seconds);
            finished[i] = left.has_value();
            leastLeft = std::min(leastLeft, left.value_or(0));
        }
        if (std::find(finished.begin(), finished.end(), false) != finished.end())
            return std::nullopt;
        return leastLeft;
    }

private:
    std::vector<Ref<Action>> parts;
    std::vector<bool> finished;
};

class RepeatForever : public Action
{
public:
    explicit RepeatForever(Action* action) : action(action) {}

    void start(Node& target) override { action->start(target); }

    // At most one round ends in a frame, so an action that takes no time cannot spin.
    std::optional<float> advance(Node& target, float seconds) override
    {
        const auto left = action->advance(target, seconds + std::exchange(carried, 0));
        if (left)
        {
            // The rest of a round is added to the next frame, which keeps the rhythm steady. The
            // cap matters for an action that takes no time: with frames of 0.1 it gets 0.1, then
            // 0.2, and without the cap the sum would grow with each frame.
            carried = std::min(*left, seconds);
            action->start(target);
        }
        // It never finishes, so a step after it in a sequence is not reached.
        return std::nullopt;
    }

private:
    Ref<Action> action;
    float carried = 0;
};

class RemoveSelf : public Action
{
public:
    std::optional<float> advance(Node& target, float seconds) override
    {
        // Takes no time: a step that follows in a sequence runs in the same frame, on the node
        // just removed.
        target.removeFromParent();
        return seconds;
    }
};

class Move : public Tween
{
public:
    Move(float seconds, Vec2 amount, bool relative) : Tween(seconds), amount(amount), relative(relative) {}

private:
    void begin(Node& target) override
    {
        from = lastSet = target.getPosition();
        to = relative ? from + amount : amount;
    }

    void update(Node& target, float progress) override
    {
        // Whatever else moved the node since the last step shifts the whole path.
        const Vec2 drift = target.getPosition() - lastSet;
        // Shifting both ends makes overlapping moves add up. On a path from 0 to 10 last set to 4,
        // a node found at 7 has drifted by 3: the path becomes 3 to 13, and halfway is 8. An
        // absolute move therefore ends off its position by whatever was added.
        from = from + drift;
        to = to + drift;
        lastSet = {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
        target.setPosition(lastSet);
    }

    Vec2 amount;
    bool relative;
    Vec2 from, to, lastSet;
};

class Scale : public Tween
{
public:
    Scale(float seconds, Vec2 amount, bool relative) : Tween(seconds), amount(amount), relative(relative) {}

private:
    void begin(Node& target) override
    {
        from = {target.getScaleX(), target.getScaleY()};
        // A relative scale multiplies: a scale of 2 with a factor of 1.5 goes to 3.
        to = relative ? Vec2{from.x * amount.x, from.y * amount.y} : amount;
    }

    void update(Node& target, float progress) override
    {
        // Writes the scale outright, with no allowance for drift, so of two overlapping scales the
        // last to update wins.
        target.setScale(std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress));
    }

    Vec2 amount;
    bool relative;
    Vec2 from, to;
};

class Fade : public Tween
{
public:
    Fade(float seconds, uint8_t opacity) : Tween(seconds), to(opacity) {}

private:
    void begin(Node& target) override { from = target.getOpacity(); }
    void update(Node& target, float progress) override
    {
        // An easing may overshoot, and converting a float outside the byte's range is undefined.
        // From 0 to 255, a progress of 1.1 gives 280.5, which is held at 255.
        target.setOpacity(static_cast<uint8_t>(std::clamp(std::lerp(from, to, progress), 0.f, 255.f)));
    }

    float from = 0;
    float to;
};

class Animate : public Tween
{
public:
    Animate(float seconds, std::function<void(float)> function) : Tween(seconds), function(std::move(function)) {}

private:
    // The function must not be empty, as calling an empty std::function throws.
    void update(Node&, float progress) override { function(progress); }

    std::function<void(float)> function;
};

float elasticOut(float progress)
{
    constexpr float kPeriod = 0.3f;
    // A cosine that dies away around 1. It gives 0 at 0, about 1.35 at 0.15, and about 1.0005 at
    // 1, so the curve itself does not end exactly on 1.
    return 1 - std::exp2(-10 * progress) * std::cos(progress * 2 * std::numbers::pi_v<float> / kPeriod);
}
} // namespace

Action* sequence(const std::vector<Action*>& steps)
{
    return make<Sequence>(steps);
}

Action* parallel(const std::vector<Action*>& parts)
{
    return make<Parallel>(parts);
}

Action* repeatForever(Action* action)
{
    return make<RepeatForever>(action);
}

Tween* delay(float seconds)
{
    // A bare Tween does nothing in begin and update, and so only lets time pass.
    return make<Tween>(seconds);
}

Action* call(std::function<void()> function)
{
    return call(nullptr, std::move(function));
}

Action* call(Object* target, std::function<void()> function)
{
    return make<Call>(target, std::move(function));
}

Action* removeSelf()
{
    return make<RemoveSelf>();
}

Tween* moveTo(float seconds, Vec2 position)
{
    return make<Move>(seconds, position, false);
}

Tween* moveBy(float seconds, Vec2 distance)
{
    return make<Move>(seconds, distance, true);
}

Tween* scaleTo(float seconds, float scale)
{
    return scaleTo(seconds, scale, scale);
}

Tween* scaleTo(float seconds, float x, float y)
{
    return make<Scale>(seconds, Vec2{x, y}, false);
}

Tween* scaleBy(float seconds, float factor)
{
    return make<Scale>(seconds, Vec2{factor, factor}, true);
}

Tween* fadeTo(float seconds, uint8_t opacity)
{
    return make<Fade>(seconds, opacity);
}

Tween* animate(float seconds, std::function<void(float)> function)
{
    return make<Animate>(seconds, std::move(function));
}

Tween* easeElasticOut(Tween* tween)
{
    return tween->setEasing(elasticOut);
}
} // namespace engine
