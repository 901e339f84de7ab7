// A journey's fixture for a player who spends: the whole game, with the few moves that shops and draws repeat.
#pragma once

#include "server/player/Belongings.h"
#include "server/world/World.h"
#include "support/Game.h"

#include <gtest/gtest.h>

namespace test
{
class Customer : public testing::Test
{
protected:
    static constexpr const char* kYes = "icon_button_03.png";
    static constexpr const char* kNo = "icon_button_04.png";
    static constexpr const char* kBack = "icon_button_back.png";

    explicit Customer(server::Profile profile = server::Profile::Veteran) : game(profile) {}

    void Tap(const engine::Node* node)
    {
        driver.Tap(node);
        game.Settle();
    }
    void Tap(const char* textOrPicture) { Tap(driver.WaitFor(textOrPicture)); }

    // On the server.
    int Owned(int itemUid)
    {
        int count = 0;
        game.WithPlayer([&](server::Player& player) { count = server::ItemCount(player, itemUid); });
        return count;
    }
    std::size_t Sent(const char* command) { return game.server.Requests(command).size(); }

    Game game;
    Driver& driver = game.driver;
};
} // namespace test
