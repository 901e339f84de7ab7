// frostmoor-soak: plays the whole game at random, off screen. The same seed plays the same game.
#include "platform/host/Log.h"
#include "support/TestEnvironment.h"
#include "tools/soak/Runs.h"

#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

namespace
{
constexpr const char* kUsage = "Usage: frostmoor-soak inputs|faults|replies new|veteran SEED COUNT\n";

std::string repeatLine;

void SayHowToRepeat(int signalNumber)
{
    [[maybe_unused]] const auto written = write(STDERR_FILENO, repeatLine.data(), repeatLine.size());
    _exit(128 + signalNumber);
}
} // namespace

// A sanitizer's report ends in an abort, so that the line above is printed after it too.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks the hook up by this name
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options()
{
    return "abort_on_error=1";
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): as above
extern "C" [[gnu::visibility("default")]] const char* __ubsan_default_options()
{
    return "abort_on_error=1:print_stacktrace=1";
}

int main(int argc, char** argv)
{
    const std::map<std::string, decltype(&SoakInputs)> runs{
        {"inputs", SoakInputs}, {"faults", SoakFaults}, {"replies", SoakReplies}};
    const auto profile = argc == 5 ? server::ParseProfile(argv[2]) : std::nullopt;
    if (!profile || !runs.contains(argv[1]))
    {
        std::cerr << kUsage;
        return 2;
    }
    const auto seed = static_cast<unsigned>(std::atol(argv[3]));
    repeatLine = std::string("FAILED. To repeat: ") + argv[0] + ' ' + argv[1] + ' ' + argv[2] + ' ' + argv[3] + ' ' +
                 argv[4] + '\n';
    for (const int fatal : {SIGABRT, SIGALRM})
        std::signal(fatal, SayHowToRepeat);

    const TestEnvironment environment;
    // The web page's button must find no browser to start.
    setenv("PATH", "", 1);
    testing::InitGoogleTest();
    host::setLogSink([](host::LogLevel, std::string_view) {});

    Monkey monkey(*profile, seed % 2 ? engine::Size{640, 960} : engine::Size{720, 1280}, seed);
    std::cout << runs.at(argv[1])(monkey, std::atol(argv[4])) << std::endl;
    if (testing::Test::HasFailure())
        SayHowToRepeat(0);
}
