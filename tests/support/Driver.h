// Runs the engine off screen on a virtual clock, and acts on it as a player would. One per test.
// While it lives, a picture, layout or timeline that the content lacks fails the test, unless it is expected.
#pragma once

#include "platform/engine/render/Canvas.h"
#include "platform/engine/scene/Director.h"
#include "support/TempFolder.h"

#include <set>

class Driver
{
public:
    static constexpr float kFrameSeconds = 1.f / 60;
    // Monday 2 March 2026, 10:00 in the tests' time zone.
    static constexpr std::time_t kStartTime = 1772416800;

    // Freezes the device clock, pins the random source, and makes a fresh writable folder.
    explicit Driver(engine::Size frame = {640, 960});
    ~Driver();

    // For tests that do not start the whole game: runs an empty scene with the baked content and all its sheets.
    engine::Scene* HostScene();
    // For journeys: starts the application and shows its first scene.
    void Start(engine::Application& application);
    void ExpectMissing(const std::string& name) { expectedMissing.insert(name); }

    // --- Time. It stands still while a request is under way, so a slow machine causes no time-out.

    void Step(int frames = 1);
    void Wait(float seconds);
    // Steps until the condition holds; false when it still does not after that much virtual time.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float seconds = 30);
    // Fails the test, listing what is on screen, when it does not come.
    engine::Node* WaitFor(std::string_view textOrPicture, float seconds = 30);
    // Adds something that virtual time waits for, besides engine::BackgroundWork.
    void HoldTimeWhile(std::function<bool()> busy) { holds.push_back(std::move(busy)); }
    // What each step does first: waits until the network and everything held for have gone quiet.
    void WaitForQuiet() const;

    // --- The finger and the keys, in world coordinates and through the real dispatch. Each takes a frame or more.

    void Press(engine::Vec2 point);
    void MoveTo(engine::Vec2 point, float seconds = 0.2f);
    void Release();
    void Tap(engine::Vec2 point);
    // At its centre. A null node fails the test.
    void Tap(const engine::Node* node);
    // Waits for it to show first.
    void Tap(std::string_view textOrPicture) { Tap(WaitFor(textOrPicture)); }
    // The finger rests before it lifts, so nothing coasts.
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.2f);
    // "\n" is the return key and "\b" is backspace.
    void Type(std::string_view text);
    void Back();

    // --- Looking. Shown means visible, not transparent, and on the screen and within any scroll view around it;
    // something drawn over it does not count against it. The topmost comes first.

    // A label that contains the text, or a sprite with that picture; a whole match wins over a part.
    engine::Node* Find(std::string_view textOrPicture, engine::Node* within = nullptr) const;
    std::vector<engine::Node*> FindAll(std::string_view textOrPicture, engine::Node* within = nullptr) const;
    bool Shows(std::string_view textOrPicture) const { return Find(textOrPicture) != nullptr; }
    template <class T>
    std::vector<T*> FindAll(engine::Node* within = nullptr) const
    {
        std::vector<T*> found;
        for (engine::Node* node : VisibleNodes(within))
            if (auto* match = dynamic_cast<T*>(node))
                found.push_back(match);
        return found;
    }
    template <class T>
    T* Find(engine::Node* within = nullptr) const
    {
        const auto found = FindAll<T>(within);
        return found.empty() ? nullptr : found.front();
    }
    // Every shown text, one a line.
    std::string Texts(engine::Node* within = nullptr) const;
    static engine::Vec2 CentreOf(const engine::Node* node) { return node->getWorldBox().centre(); }

    // Saves build/screens/<test suite>-<name>.png.
    void Screenshot(const std::string& name);
    engine::Color ColorAt(engine::Vec2 world);
    engine::Canvas& GetCanvas() { return canvas; }

private:
    std::vector<engine::Node*> VisibleNodes(engine::Node* within) const;

    TempFolder dataFolder;
    engine::Canvas canvas;
    std::vector<std::function<bool()>> holds;
    std::set<std::string, std::less<>> expectedMissing;
    engine::Vec2 finger;
};
