// A player who taps, drags, types and presses the back key at random, mostly on things that take touches.
#pragma once

#include "support/Game.h"

#include <random>

class Monkey
{
public:
    Monkey(test::Game& game, unsigned seed) : game(game), driver(game.driver), dice(seed) {}

    // One input, and a moment for the game to answer.
    void Act();
    // Makes for the bare main page, or for the guide's next step. False when no way leads there.
    [[nodiscard]] bool FindTheWayHome();

    int Below(size_t bound) { return static_cast<int>(dice() % bound); }
    template <class Range>
    const auto& OneOf(const Range& choices)
    {
        return *std::next(std::begin(choices), Below(std::size(choices)));
    }
    long Inputs() const { return inputs; }

private:
    engine::Vec2 Anywhere();
    engine::Vec2 SomewhereOn(const engine::Rect& area);
    engine::Vec2 Target();
    bool TakeAnExit();
    bool IsHome() const;

    test::Game& game;
    Driver& driver;
    std::mt19937 dice;
    long inputs = 0;
};
