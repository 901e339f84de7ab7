/*
 * Plays the game with random input drawn from one seeded generator. Each input picks a target,
 * acts on it, lets the game step and then checks whether the game has ended; if so, a new game on
 * the saved files replaces it before the call returns. Pointers to nodes or to the driver must
 * therefore not be kept across an input. The way home is sought with the same inputs, mixed with
 * taps on known exits.
 */
#include "tools/soak/Monkey.h"

#include "battle/scene/GridMatrix.h"
#include "core/net/WaitingLayer.h"
#include "platform/engine/files/Files.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/host/Clock.h"
#include "platform/host/Fresh.h"
#include "platform/host/Random.h"
#include "shell/guide/ArrowPage.h"
#include "shell/home/MainPage.h"
#include "ui/overlays/SwallowLayer.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace
{
// How long a player takes to start the game again.
constexpr double kRestartSeconds = 5;
// Long enough for a guided battle that has no way out but to be played.
constexpr int kMostInputsHome = 20'000;
constexpr const char* kTexts[] = {"1",    "10001", "99999999999", "FROSTMOOR", "abc123", "你好",
                                  "%s%n", "a:b c", "😀",           "\b\b",      "\n"};
// What usually leads out of a screen.
constexpr const char* kExits[] = {"text_zh_skip.png",      "button_close_01.png", "icon_button_back.png",
                                  "text_zh_surrender.png", "icon_button_04.png",  "icon_button_03.png"};

// A box hides what lies under it.
Node* Foreground()
{
    return CMessageBoxLayer::ShareMessageBoxLayer()->GetNewestBox();
}
} // namespace

Monkey::Monkey(server::Profile profile, engine::Size frame, unsigned seed)
    : profile(profile), frame(frame), seed(seed), dice(seed)
{
    Start();
}

void Monkey::Start(const std::function<void()>& restore)
{
    game = std::make_unique<test::Game>(server::Options{.dataFolder = kept / "server", .profile = profile}, frame);
    if (restore)
        restore();
    // Each start gets its own sequence, which is the same in the next run: seed 7 pins 7 at first
    // and 8 after one restart.
    host::pinRandom(seed + restarts);
    game->LogIn();
}

void Monkey::StartAgainIfEnded()
{
    if (!director().hasEnded())
        return;
    ++restarts;
    // The count goes with the server when the game is reset, so it is added up before that.
    requestsBefore += game->server.RequestCount();
    // What the game wrote outlives it, as on a device; everything in memory goes with it, and time goes on.
    const std::time_t ended = host::nowSeconds();
    // The old copy goes first: fs::copy throws on a file that already exists, and a file that the
    // game has since deleted would come back.
    fs::remove_all(kept / "game");
    fs::copy(files::writableFolder(), kept / "game", fs::copy_options::recursive);
    game.reset();
    fresh::Reset();
    Start([&] {
        host::freezeClock(ended);
        host::advanceClock(kRestartSeconds);
        fs::copy(kept / "game", files::writableFolder(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    });
    if (afterRestart)
        afterRestart();
}

Vec2 Monkey::SomewhereOn(const Rect& area)
{
    // The draw is 0 to 999, so 500 on a width of 300 gives 150, and the far edge is never hit. The
    // product comes first because Below(1000) / 1000 alone is an integer division that gives 0.
    return {area.x + area.width * Below(1000) / 1000, area.y + area.height * Below(1000) / 1000};
}

Vec2 Monkey::Anywhere()
{
    return SomewhereOn(director().getVisibleRect());
}

Vec2 Monkey::Target()
{
    if (Below(5) == 0)
        return Anywhere();
    // While the guide's finger shows, it gets three in four of the draws left, 0.8 * 0.75 or 60%
    // of all targets.
    if (const auto* finger = driver().Find<CArrowPage>(); finger && Below(4) != 0)
        return finger->toWorld(finger->GetTarget().centre());

    std::vector<Rect> areas;
    for (const Node* node : driver().FindAll<Node>(Foreground()))
    {
        if (!node->getTouchListener())
            continue;
        const Rect area = node->getWorldBox().intersection(director().getVisibleRect());
        if (area.width > 0 && area.height > 0)
            areas.push_back(area);
        // Nothing under a page can be reached.
        if (dynamic_cast<const CCTabPage*>(node) && area.height > director().getVisibleRect().height / 2)
            break;
    }
    // OneOf cannot take an empty list, as Below(0) would divide by zero.
    return areas.empty() ? Anywhere() : SomewhereOn(OneOf(areas));
}

void Monkey::Act()
{
    ++inputs;
    // One roll decides the input. With the keyboard closed, 0 is the back key, 1 to 79 a tap and
    // 80 to 99 a drag, held first from 95 on. With it open, 0 to 69 types instead, so the back key
    // is not pressed.
    const int roll = Below(100);
    if (keyboard::isOpen() && roll < 70)
        driver().Type(OneOf(kTexts));
    else if (roll < 1)
        driver().Back();
    else if (roll < 80)
        driver().Tap(Target());
    else
    {
        driver().Press(Target());
        // A hold lifts a card or pulls a lever.
        if (roll >= 95)
            driver().Wait(roll == 99 ? 0.9f : 0.25f);
        driver().MoveTo(Target(), 0.05f);
        driver().Release();
    }
    driver().Step(Below(8) == 0 ? 20 : Below(4));
    StartAgainIfEnded();
}

bool Monkey::TakeAnExit()
{
    const Node* exit = driver().Find(OneOf(kExits), Foreground());
    if (!exit)
        return false;
    ++inputs;
    driver().Tap(exit);
    driver().Wait(0.3f);
    StartAgainIfEnded();
    return true;
}

bool Monkey::IsHome() const
{
    const CMainPage* home = game->MainPage();
    if (!home || Foreground() || keyboard::isOpen() || CSwallowLayer::ShareSwallowLayer()->isVisible() ||
        CWaitingLayer::SharedWaitingLayer()->isVisible() || !director().isFrameLoopRunning())
        return false;
    // Whatever covers the planet lies above the header and the chat strip, and takes touches.
    constexpr int kLowestCover = 110;
    // A cover is a visible child at 110 or above that takes touches or is the battle scene. A
    // listener with a priority of its own marks a fixed overlay, which does not count.
    return std::ranges::none_of(home->getChildren(), [](const Node* child) {
        const bool fixedOverlay =
            child->getTouchListener() && child->getTouchListener()->priority != kSceneGraphPriority;
        return child->isVisible() && child->getZOrder() >= kLowestCover && !fixedOverlay &&
               (child->getTouchListener() || child->getTag() == kBattleSceneTag);
    });
}

bool Monkey::FindTheWayHome()
{
    const eGuidStepType step = Guide().GetCurrentStep();
    // Each pass spends at least one input, in TakeAnExit or else in Act, so the loop ends: begun
    // at 500 inputs, it gives up at 20,500.
    for (const long giveUp = inputs + kMostInputsHome; inputs < giveUp;)
    {
        if ((IsHome() && !Guide().isEffect()) || (game->MainPage() && Guide().GetCurrentStep() != step))
            return true;
        if (!TakeAnExit())
            Act();
    }
    return false;
}
