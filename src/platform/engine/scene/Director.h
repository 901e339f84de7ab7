// Runs the frames: it holds the scene on screen, and knows how the design maps to the window.
#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine
{
// The game, as the engine sees it.
class Application
{
public:
    virtual ~Application() = default;
    // False ends the program.
    virtual bool onStart() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
};

class Director
{
public:
    // --- The screen. The design is scaled until it covers the frame, and what sticks out is cut off.

    // In pixels.
    Size getFrameSize() const { return frameSize; }
    void setFrameSize(Size pixels) { frameSize = pixels; }
    // On a frame taller than this shape the design grows, so that the given width is always what shows.
    void setPortraitDesign(Size size);
    // The whole design, which is the world's extent; pages centre on it.
    Size getWinSize() const { return designSize; }
    // Pixels per design point.
    float getViewScale() const;
    Rect getVisibleRect() const;
    // Pixels count from the frame's top left corner.
    Transform worldToPixels() const;

    // --- Scenes.

    // The change happens at the end of the frame: the old scene exits and is cleaned up, then the new one enters.
    void replaceScene(Scene* scene) { nextScene = scene; }
    Scene* getRunningScene() const { return runningScene; }

    // --- The frame loop. While it is stopped no timer, action or posted task runs; input and drawing go on.

    void stopFrameLoop() { loopRuns = false; }
    void startFrameLoop() { loopRuns = true; }
    bool isFrameLoopRunning() const { return loopRuns; }
    void setFrameInterval(float seconds) { frameInterval = seconds; }
    float getFrameInterval() const { return frameInterval; }
    // Ends the program after this frame.
    void end() { ended = true; }
    bool hasEnded() const { return ended; }

    // --- For whoever drives the frames: the window or a test.

    void update(float seconds);
    void draw(Canvas& canvas);
    // Takes the scene down.
    void shutDown();

private:
    void switchTo(const Ref<Scene>& scene);

    Size frameSize{640, 960};
    Size designSize{640, 960};
    Ref<Scene> runningScene;
    Ref<Scene> nextScene;
    float frameInterval = 1.f / 60;
    bool loopRuns = true;
    bool ended = false;
};

Director& director();
} // namespace engine
