/*
 * Plays sounds through the audio functions and checks what shows outside them: the files reported
 * as missing, whether music counts as playing, and what reaches standard error. Each test sets up
 * a driver and a host scene first. The sound driver is chosen by environment variables, which have
 * to be set before the sound that opens the device.
 */
#include "platform/engine/audio/Audio.h"

#include "platform/engine/files/Files.h"
#include "platform/engine/files/Missing.h"
#include "platform/host/Disk.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace engine;

namespace
{
TEST(Audio, BakedSoundsDecodeAndBadOnesAreReported)
{
    Driver driver;
    driver.HostScene();
    ASSERT_TRUE(host::writeFile(files::writableFolder() + "noise.mp3", "not a sound"));
    std::vector<std::string> reported;
    setMissingHandler([&](std::string_view, std::string_view name) { reported.emplace_back(name); });

    // Each sound is played both ways; one that fails would add its name to the list and break the
    // exact match at the end.
    for (const auto& file : std::filesystem::directory_iterator(host::installFolder() / "res"))
    {
        if (file.path().extension() != ".mp3")
            continue;
        audio::playEffect(file.path().filename());
        audio::playMusic(file.path().filename());
    }
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::playEffect("noise.mp3");
    audio::playMusic("absent.mp3");
    EXPECT_THAT(reported, testing::ElementsAre("noise.mp3", "absent.mp3"));
}

TEST(Audio, WorksSilentlyWithoutADevice)
{
    Driver driver;
    driver.HostScene();
    setenv("SDL_AUDIODRIVER", "no such driver", 1);

    audio::playMusic("main.mp3");
    audio::playEffect("coin_1.mp3");
    audio::pauseMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    audio::resumeMusic();
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::stopMusic();
    // Stopped music, unlike paused music, does not come back.
    audio::resumeMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
}
// The sound library's own complaints, one a line, would reach the terminal at every start on a machine without a sound
// card; the game says once that it plays without sound instead.
TEST(Audio, StartsQuietlyWithoutASoundCard)
{
    Driver driver;
    driver.HostScene();
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "frostmoor-no-such-card", 1);
    // Closes any device left open, so that the next sound has to open one under the new settings.
    audio::shutDown();
    testing::internal::CaptureStderr();
    audio::playMusic("main.mp3");
    audio::playEffect("coin_1.mp3");
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    audio::shutDown();
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("ALSA lib")));
    EXPECT_THAT(said, testing::HasSubstr("without sound"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}
} // namespace
