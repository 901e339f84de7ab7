// The desktop program: the game in a window, with the local server in the same process unless told otherwise.
#include "platform/engine/audio/Audio.h"
#include "platform/engine/files/Files.h"
#include "platform/engine/http/Http.h"
#include "platform/engine/render/Window.h"
#include "platform/host/Disk.h"
#include "platform/host/Entry.h"
#include "platform/host/Settings.h"
#include "server/Server.h"

#include <cstdio>
#include <iostream>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kUsage = R"(Usage: ./play [options]
  --data-dir DIR         where the game and its local server keep their files
                         (default: ~/.local/share/frostmoor, for a veteran its folder "veteran")
  --profile new|veteran  what the data folder's player starts as, at the first login (default: new)
  --settings FILE        use that file's servers instead of the local one
  --size WxH             the window's size in pixels (default: 2:3, fitting the screen)
  --help
The mouse is the finger, and Esc is the back key.
)";

// Sets a mistyped command line apart from a failure while running, which ends with EXIT_FAILURE.
constexpr int kExitBadUsage = 2;

struct Options
{
    // Stays empty until all options are read, because the default depends on the profile.
    fs::path dataFolder;
    // Empty means that the local server is started.
    fs::path settingsFile;
    server::Profile profile = server::Profile::New;
    std::optional<engine::Size> size;
};

std::optional<engine::Size> ParseSize(const std::string& text)
{
    constexpr int kSmallest = 100;
    int width = 0;
    int height = 0;
    char rest = 0;
    // The %c catches anything after the height: "800x600" fills two fields and passes, "800x600a"
    // fills three and is refused. %4d takes at most four digits, so "12000x800" stops after the
    // first field, where an "x" is expected.
    if (std::sscanf(text.c_str(), "%4dx%4d%c", &width, &height, &rest) != 2 || width < kSmallest || height < kSmallest)
        return std::nullopt;
    return engine::Size{width, height};
}

// The profile and size are parsed before the name is compared, but stored only under their own
// option. An unknown name, an empty path or an unparsable value falls through to false, which main
// reports as bad usage.
bool ReadOption(const std::string& name, const std::string& value, Options& options)
{
    if (name == "--data-dir" && !value.empty())
        options.dataFolder = value;
    else if (name == "--settings" && !value.empty())
        options.settingsFile = value;
    else if (const auto profile = server::ParseProfile(value); name == "--profile" && profile)
        options.profile = *profile;
    else if (const auto size = ParseSize(value); name == "--size" && size)
        options.size = size;
    else
        return false;
    return true;
}

// A profile counts only at a player's first login, so the two cannot share a folder.
fs::path DefaultDataFolder(server::Profile profile)
{
    const fs::path folder = engine::files::writableFolder();
    return profile == server::Profile::Veteran ? folder / "veteran" : folder;
}

void UseDataFolder(const fs::path& folder)
{
    // Writing a small file shows at the start whether the folder can be used. Its parent, "game",
    // becomes the game's writable folder, beside the "server" folder that Play gives the local
    // server.
    const fs::path probe = folder / "game" / ".writable";
    if (!host::writeFile(probe, ""))
        throw std::runtime_error("cannot write to the data folder " + folder.string());
    fs::remove(probe);
    engine::files::setWritableFolder(probe.parent_path());
}

host::Settings LoadSettings(const fs::path& file)
{
    std::string error;
    if (const auto settings = host::loadSettings(file, error))
        return *settings;
    // Turns the error text into an exception, so that main prints it like other failures.
    throw std::runtime_error(error);
}

void Play(const Options& options)
{
    UseDataFolder(options.dataFolder);
    // Declared outside the condition so that the server lives until Play returns, after the window
    // has closed and HTTP has shut down.
    std::optional<server::Server> localServer;
    if (options.settingsFile.empty())
        localServer.emplace(server::Options{.dataFolder = options.dataFolder / "server", .profile = options.profile});
    // Must be set before the application is created below, so that the game starts with the right
    // servers.
    host::settings() = localServer ? localServer->ClientSettings() : LoadSettings(options.settingsFile);

    const std::string error = engine::runInWindow(host::createApplication(), "Frostmoor", options.size);
    // HTTP and audio are shut down before the error is thrown, so a window that reports a failure
    // is cleaned up after as well.
    engine::http::shutDown();
    engine::audio::shutDown();
    if (!error.empty())
        throw std::runtime_error(error);
}
} // namespace

int main(int argc, char** argv)
try
{
    engine::answerRendererProbe();
    Options options;
    // Options come as pairs of name and value: in "--size 800x600 --profile new" the names are at
    // 1 and 3. A name at the very end gets an empty value, which ReadOption refuses; --help is
    // tested before that and so needs none.
    for (int i = 1; i < argc; i += 2)
    {
        const std::string name = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (name == "--help")
        {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        if (!ReadOption(name, value, options))
        {
            std::cerr << "frostmoor: bad option or value: " << name << ' ' << value << " (see --help)\n";
            return kExitBadUsage;
        }
    }
    // Done after the loop so that --profile counts wherever it stands on the command line.
    if (options.dataFolder.empty())
        options.dataFolder = DefaultDataFolder(options.profile);
    Play(options);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    std::cerr << "frostmoor: " << error.what() << '\n';
    return EXIT_FAILURE;
}
