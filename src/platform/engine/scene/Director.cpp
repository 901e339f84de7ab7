/*
 * Fits the design to the frame and moves the game on by one step per update. Within an update,
 * tasks, actions and timers run first, then a requested scene takes over, and unused objects are
 * collected last. Drawing changes no scene.
 */
#include "platform/engine/scene/Director.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/engine/render/Canvas.h"
#include "platform/host/Fresh.h"

#include <algorithm>

namespace engine
{
Director& director()
{
    static fresh::Renewable<Director> shared([](void* at) { return new (at) Director; });
    return *shared.Get();
}

// For a 640 by 960 design on a 600 by 1200 frame the growth is 1.25 / 0.9375, about 1.33, giving
// 853 by 1280, of which the full 640 shows across. Wider frames keep growth 1.
void Director::setPortraitDesign(Size size)
{
    const float growth = std::max(1.f, (frameSize.height / size.height) / (frameSize.width / size.width));
    designSize = {size.width * growth, size.height * growth};
}

float Director::getViewScale() const
{
    return std::max(frameSize.width / designSize.width, frameSize.height / designSize.height);
}

Rect Director::getVisibleRect() const
{
    const Size visible{frameSize.width / getViewScale(), frameSize.height / getViewScale()};
    return {designSize.centre() - visible.centre(), visible};
}

Transform Director::worldToPixels() const
{
    const float scale = getViewScale();
    const Rect visible = getVisibleRect();
    return {scale, 0, 0, -scale, -visible.x * scale, visible.maxY() * scale};
}

void Director::update(float seconds)
{
    keyboard::dropHiddenClient();
    if (loopRuns)
    {
        runPostedTasks();
        const float scaled = seconds * getTimeScale();
        Action::advanceAll(scaled);
        Timer::advanceAll(scaled);
    }
    // Emptied before the switch, so a scene requested during it waits for the next update.
    if (nextScene)
        switchTo(std::exchange(nextScene, nullptr));
    Object::collect();
}

void Director::switchTo(const Ref<Scene>& scene)
{
    if (runningScene)
    {
        runningScene->onExit();
        runningScene->cleanup();
    }
    runningScene = scene;
    if (runningScene)
        runningScene->onEnter();
}

void Director::draw(Canvas& canvas)
{
    canvas.beginFrame(worldToPixels());
    if (runningScene)
        runningScene->visit(canvas, {}, false, 255);
}

void Director::shutDown()
{
    switchTo(nullptr);
    nextScene = nullptr;
    Object::collect();
}
} // namespace engine
