// A player who taps, drags, types and presses the back key at random, mostly on things that take touches. When the
// game ends, as when the player confirms quitting, the player starts it again on the files it left, and logs in.
#pragma once

#include "support/Game.h"
#include "support/TempFolder.h"

#include <memory>
#include <random>

class Monkey
{
public:
    // Starts the game with a server of its own and logs in.
    Monkey(server::Profile profile, engine::Size frame, unsigned seed);

    test::Game& Game() { return *game; }
    // One input, and a moment for the game to answer.
    void Act();
    // Makes for the bare main page, or for the guide's next step. False when no way leads there.
    [[nodiscard]] bool FindTheWayHome();
    // Runs after each start but the first, once logged in, for what a run has set up in the game that went.
    void AfterEachRestart(std::function<void()> work) { afterRestart = std::move(work); }

    int Below(size_t bound) { return static_cast<int>(dice() % bound); }
    template <class Range>
    const auto& OneOf(const Range& choices)
    {
        return *std::next(std::begin(choices), Below(std::size(choices)));
    }
    long Inputs() const { return inputs; }
    // How many times the game ended and was started again.
    int Restarts() const { return restarts; }
    // Of every server started so far.
    size_t Requests() const { return requestsBefore + game->server.RequestCount(); }

private:
    Driver& driver() { return game->driver; }
    engine::Vec2 Anywhere();
    engine::Vec2 SomewhereOn(const engine::Rect& area);
    engine::Vec2 Target();
    bool TakeAnExit();
    bool IsHome() const;
    // Makes the game; `restore` puts back what the last one left before the login.
    void Start(const std::function<void()>& restore = {});
    // Starts the game again if it has ended.
    void StartAgainIfEnded();

    // The server's files and, across a restart, the game's.
    TempFolder kept;
    const server::Profile profile;
    const engine::Size frame;
    const unsigned seed;
    std::unique_ptr<test::Game> game;
    std::function<void()> afterRestart;
    std::mt19937 dice;
    long inputs = 0;
    int restarts = 0;
    size_t requestsBefore = 0;
};
