/*
 * Opens the window, runs the game's frames in it and finds out which renderer SDL would pick. Each
 * pass of the loop hands SDL's events to the input, the keyboard, the application or the director,
 * then updates the director and draws through the canvas. The renderer question is answered by a
 * second process of the same program: one side starts it and reads a pipe, the other prints its
 * answer and exits. Window, canvas and loop live within one call, while the director is shared and
 * outlives them.
 */
#include "platform/engine/render/Window.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RendererChoice.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine
{
namespace
{
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

// After a stall the game goes on from where it was, and does not leap ahead.
constexpr float kLongestFrame = 0.25f;

// The window is built from a third of its height, held to 120 to 480, so it is exactly 2:3. A
// usable height of 1080 leaves 1020, a third is 340, and the window is 680 by 1020. If SDL leaves
// the preset rectangle alone, the result is 640 by 960.
Size sizeThatFits()
{
    constexpr int kTitleBar = 60;
    SDL_Rect screen{0, 0, 640, 960 + kTitleBar};
    SDL_GetDisplayUsableBounds(0, &screen);
    const int third = std::clamp((screen.h - kTitleBar) / 3, 120, 480);
    return {third * 2, third * 3};
}

// Set in the environment of the copy of the program that only tells which renderer SDL picks.
constexpr const char* kProbeSetting = "FROSTMOOR_RENDERER_PROBE";

// What an OpenGL renderer's OpenGL calls itself; empty for another renderer.
std::string openGlName(std::string_view renderer)
{
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // The prefix takes in the OpenGL ES renderers as well. The lookup needs a current context, so
    // the renderer must have been created before this is called.
    const auto getString =
        renderer.starts_with("opengl") ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// What the probe printed; nothing when it could not tell in time.
std::string runProbe()
{
    constexpr int kLongestProbeMs = 10'000;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return "";
    // The setting goes in front of the inherited ones, and its presence is what makes the copy
    // answer instead of starting the game.
    std::vector<std::string> settings{std::string(kProbeSetting) + "=1"};
    for (char** setting = environ; *setting; ++setting)
        settings.emplace_back(*setting);
    std::vector<char*> environment;
    // Pointers are taken only once the vector is complete: growing it could move the strings and
    // leave earlier pointers dangling.
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    char* arguments[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both ends of the pipe close by themselves in the copy when it starts; the duplicate made as
    // its standard output does not carry that flag and stays open.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, the pipe would never report its end, and the loop
    // below would wait out the full limit.
    close(pipeEnds[1]);

    std::string output;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kLongestProbeMs);
    for (pollfd readable{pipeEnds[0], POLLIN, 0}; started;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        // The limit covers the whole answer, not each read, so what is left shrinks with every
        // round. A failed poll counts as a timeout.
        if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0)
        {
            // A part of an answer is worth nothing, so what has arrived is dropped.
            output.clear();
            break;
        }
        char chunk[512];
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        output.append(chunk, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    if (started)
    {
        // The copy may still be running after a timeout, and waiting for it would then block. One
        // that has already exited keeps its process number until it is waited for, so the signal
        // reaches no other process.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return output;
}

// One frame is events, update, keyboard, drawing, then sleep.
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
            // Time is measured from start to start, so drawing and sleeping count towards the next
            // step.
            director().update(std::min(Seconds(start - last).count(), kLongestFrame));
            followKeyboard();
            // While minimised the director is still updated; only drawing stops.
            if (!minimised)
            {
                director().draw(canvas);
                canvas.present();
            }
            last = start;
            // Sleeps for what the work left of the interval: at 1/60 s, 5 ms of work leaves about
            // 11.7 ms. A frame that overran gives a negative time, which returns at once.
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

    // Handles the keys that SDL does not deliver as text input. The clipboard's text is freed only
    // after the keyboard has taken it.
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
        // The exchange runs only for the matching event and reports the former state, so repeated
        // events tell the application once.
        if (change == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(minimised, true))
        {
            input::touchCancelled();
            keyboard::close();
            application.onBackground();
        }
        else if ((change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_FOCUS_GAINED) &&
                 std::exchange(minimised, false))
            application.onForeground();
        // A frame in which nothing changed is not shown again, so a window that was covered is shown whole.
        if (change == SDL_WINDOWEVENT_EXPOSED || change == SDL_WINDOWEVENT_SIZE_CHANGED)
            canvas.showAgain();
    }

    static void followKeyboard()
    {
        // SDL's text input is switched only where it differs from the keyboard's state.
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

void answerRendererProbe()
{
    if (!std::getenv(kProbeSetting))
        return;
    const auto printed = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        SDL_RendererInfo info;
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
            return false;
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        std::fputs(probeAnswer(info.name, software, openGlName(info.name)).c_str(), stdout);
        return true;
    }();
    // The immediate exit does not flush the output, so this must come first.
    std::fflush(stdout);
    // What SDL and the OpenGL would tidy up matters to nobody now.
    std::_Exit(printed ? EXIT_SUCCESS : EXIT_FAILURE);
}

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
    SDL_Renderer* renderer =
        window ? createRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER), runProbe,
                                [&](std::uint32_t flags) { return SDL_CreateRenderer(window.get(), -1, flags); })
               : nullptr;
    if (!renderer)
        return std::string("cannot open a window: ") + SDL_GetError();

    Canvas canvas(renderer);
    // Set before the application starts, because fitting a design reads the frame's size.
    director().setFrameSize(frame);
    const bool started = application.onStart();
    if (started)
        Loop(application, canvas).run();
    // Also done after a failed start, while canvas and window still exist.
    director().shutDown();
    return started ? "" : "the game could not start";
}
} // namespace engine
