// For journeys that start the game twice. The first start is played to its end and the game's state is reset, so
// that it leaves only its files.
#pragma once

#include "platform/engine/files/Files.h"
#include "platform/host/Fresh.h"
#include "support/Game.h"

#include <gtest/gtest.h>

namespace test
{
class EarlierRun
{
public:
    // Before anything else in the test, which the reset would forget.
    EarlierRun(server::Profile profile, const std::function<void(Game&)>& play)
        : options{.dataFolder = kept / "server", .profile = profile}
    {
        {
            Game game(options);
            play(game);
            std::filesystem::copy(engine::files::writableFolder(), kept / "game");
        }
        fresh::Reset();
    }

    // The game once more, at its splash, with the device's and the server's files as they were left.
    std::unique_ptr<Game> Restart() const
    {
        auto game = std::make_unique<Game>(options);
        std::filesystem::copy(kept / "game", engine::files::writableFolder());
        return game;
    }

    const std::filesystem::path& Folder() const { return kept.Path(); }

private:
    TempFolder kept;
    server::Options options;
};
} // namespace test
