#include "platform/engine/render/Window.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/engine/render/Canvas.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace engine
{
namespace
{
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

// After a stall the game goes on from where it was, and does not leap ahead.
constexpr float kLongestFrame = 0.25f;

Size sizeThatFits()
{
    constexpr int kTitleBar = 60;
    SDL_Rect screen{0, 0, 640, 960 + kTitleBar};
    SDL_GetDisplayUsableBounds(0, &screen);
    const int third = std::clamp((screen.h - kTitleBar) / 3, 120, 480);
    return {third * 2, third * 3};
}

class Loop
{
public:
    Loop(Application& application, Canvas& canvas) : application(application), canvas(canvas) {}

    void run()
    {
        for (auto last = Clock::now(); !director().hasEnded();)
        {
            const auto start = Clock::now();
            for (SDL_Event event; SDL_PollEvent(&event);)
                handle(event);
            director().update(std::min(Seconds(start - last).count(), kLongestFrame));
            followKeyboard();
            if (!minimised)
            {
                director().draw(canvas);
                canvas.present();
            }
            last = start;
            std::this_thread::sleep_for(Seconds(director().getFrameInterval()) - (Clock::now() - start));
        }
    }

private:
    static Vec2 inWorld(int x, int y) { return director().worldToPixels().inverse().apply(Vec2{x, y}); }

    void handle(const SDL_Event& event)
    {
        if (event.type == SDL_QUIT)
            director().end();
        else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
            input::touchBegan(inWorld(event.button.x, event.button.y));
        else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
            input::touchEnded(inWorld(event.button.x, event.button.y));
        else if (event.type == SDL_MOUSEMOTION && (event.motion.state & SDL_BUTTON_LMASK))
            input::touchMoved(inWorld(event.motion.x, event.motion.y));
        else if (event.type == SDL_TEXTINPUT)
            keyboard::type(event.text.text);
        else if (event.type == SDL_KEYDOWN)
            keyPressed(event.key.keysym);
        else if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE)
            input::backKeyReleased();
        else if (event.type == SDL_WINDOWEVENT)
            windowChanged(event.window.event);
    }

    static void keyPressed(const SDL_Keysym& key)
    {
        if (key.sym == SDLK_BACKSPACE)
            keyboard::backspace();
        else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)
            keyboard::type("\n");
        else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL))
            keyboard::type(std::unique_ptr<char, decltype(&SDL_free)>(SDL_GetClipboardText(), SDL_free).get());
    }

    void windowChanged(int change)
    {
        if (change == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(minimised, true))
        {
            input::touchCancelled();
            keyboard::close();
            application.onBackground();
        }
        else if ((change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_FOCUS_GAINED) &&
                 std::exchange(minimised, false))
            application.onForeground();
    }

    static void followKeyboard()
    {
        if (keyboard::isOpen() && !SDL_IsTextInputActive())
            SDL_StartTextInput();
        else if (!keyboard::isOpen() && SDL_IsTextInputActive())
            SDL_StopTextInput();
    }

    Application& application;
    Canvas& canvas;
    bool minimised = false;
};
} // namespace

std::string runInWindow(Application& application, const std::string& title, std::optional<Size> size)
{
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Otherwise SDL shows the software renderer's frames through an OpenGL texture, which on a machine without a
    // graphics card loads a whole software rasteriser and its compiler, some 70 MB, to copy one picture a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("no display: ") + SDL_GetError();

    const Size frame = size ? *size : sizeThatFits();
    const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.width),
                         static_cast<int>(frame.height), 0),
        SDL_DestroyWindow);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window.get(), -1, 0) : nullptr;
    if (!renderer)
        return std::string("cannot open a window: ") + SDL_GetError();

    Canvas canvas(renderer);
    director().setFrameSize(frame);
    const bool started = application.onStart();
    if (started)
        Loop(application, canvas).run();
    director().shutDown();
    return started ? "" : "the game could not start";
}
} // namespace engine
