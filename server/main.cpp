// frostmoor-server: the local server on its own, for several clients.
#include "server/Server.h"

#include <charconv>
#include <csignal>
#include <iostream>

namespace
{

constexpr const char* kUsage = R"(Usage: frostmoor-server --data-dir DIR [options]
Runs the portal, the resource host, the game server and the chat service on this machine, until interrupted.

  --data-dir DIR         where the players and the settings file for clients are kept
  --profile new|veteran  what a player starts as (default: new)
  --portal-port N        default: 9780; 0 takes any free port
  --game-port N          default: 9781; 0 takes any free port
  --chat-port N          default: 9782; 0 takes any free port
  --help
)";

// The usage text spells out these three numbers, so a change here has to be made there too.
constexpr int kDefaultPortalPort = 9780;
constexpr int kDefaultGamePort = 9781;
constexpr int kDefaultChatPort = 9782;
constexpr int kExitBadUsage = 2;

// Reading into 16 bits makes std::from_chars reject "70000" and "-1", and the test of the end
// rejects "80x". The port is written even then (80 for "80x"), so callers must go by the result.
bool ReadPort(std::string_view text, int& port)
{
    std::uint16_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    port = number;
    return error == std::errc() && end == text.end();
}

bool ReadOption(std::string_view name, std::string_view value, server::Options& options)
{
    if (name == "--portal-port")
        return ReadPort(value, options.portalPort);
    if (name == "--game-port")
        return ReadPort(value, options.gamePort);
    if (name == "--chat-port")
        return ReadPort(value, options.chatPort);
    // A profile that cannot be parsed falls through to the last branch and is reported like an
    // unknown option.
    if (const auto profile = server::ParseProfile(value); profile && name == "--profile")
        options.profile = *profile;
    else if (name == "--data-dir" && !value.empty())
        options.dataFolder = value;
    else
        return false;
    return true;
}

void ServeUntilInterrupted(const server::Options& options)
{
    // Blocked before any thread starts, so that only this one receives them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // Threads inherit this mask. A blocked signal stays pending, so one that comes while the
    // server is starting still ends the wait below.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const server::Server running(options);
    // std::endl flushes, so the text is out before the wait, even into a pipe.
    std::cout << "Portal at " << running.ClientSettings().portalHost << ", game server on port " << running.GamePort()
              << ".\nTo play: ./play --settings " << absolute(options.dataFolder / server::kClientSettingsName)
              << std::endl;
    int received = 0;
    // Returning from here destroys the server.
    sigwait(&endings, &received);
}

} // namespace

int main(int argc, char** argv)
try
{
    server::Options options{
        .portalPort = kDefaultPortalPort, .gamePort = kDefaultGamePort, .chatPort = kDefaultChatPort};
    // Options are pairs of name and value. "--help" counts only where a name is expected: after
    // "--data-dir" it is taken as the folder.
    for (int i = 1; i < argc; i += 2)
    {
        if (std::string_view(argv[i]) == "--help")
        {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        // Without the bounds test, a name in last place would take the null pointer argv[argc] as
        // its value.
        if (!ReadOption(argv[i], i + 1 < argc ? argv[i + 1] : "", options))
        {
            std::cerr << "frostmoor-server: bad option or value: " << argv[i] << "\n\n" << kUsage;
            return kExitBadUsage;
        }
    }
    // The folder is the one option that has no default.
    if (options.dataFolder.empty())
    {
        std::cerr << kUsage;
        return kExitBadUsage;
    }
    ServeUntilInterrupted(options);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    // Exceptions from reading the options, starting the server or serving end here, with a
    // different exit code from bad usage.
    std::cerr << "frostmoor-server: " << error.what() << '\n';
    return EXIT_FAILURE;
}
