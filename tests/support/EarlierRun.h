// For journeys that start the game twice. The game's managers last as long as their process, so the first start is
// played in a child process, and leaves only its files.
#pragma once

#include "platform/engine/files/Files.h"
#include "support/Game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test
{
class EarlierRun
{
public:
    // Before anything else in the test: a child process gets no threads.
    EarlierRun(server::Profile profile, const std::function<void(Game&)>& play)
        : options{.dataFolder = kept / "server", .profile = profile}
    {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
            PlayAndExit(play);
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0) << "the earlier run failed";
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
    [[noreturn]] void PlayAndExit(const std::function<void(Game&)>& play) const
    {
        try
        {
            Game game(options);
            play(game);
            std::filesystem::copy(engine::files::writableFolder(), kept / "game");
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << error.what();
        }
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure());
    }

    TempFolder kept;
    server::Options options;
};
} // namespace test
