#include "journeys/KilledRun.h"

#include "platform/engine/files/Files.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test
{
namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFolderLine = "folder ";
constexpr const char* kBeginLine = "begin";
// Longer than any start of the game under the sanitizers, so that a child that hangs still ends.
constexpr auto kLongestWait = std::chrono::minutes(3);
constexpr std::size_t kTemporarySuffix = 7; // "." and the six characters of mkstemp
// Set in the process that runs a journey alone, to its round.
constexpr const char* kRoundSetting = "FROSTMOOR_KILL_ROUND";

void WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A child forked while another thread runs would lack that thread, and hang on the work handed to it.
void ExpectNoOtherThread()
{
    const auto threads = std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
    if (threads != 1)
        throw std::runtime_error("the test process runs " + std::to_string(threads) +
                                 " threads, and a child forked from it would have only one");
}

// The settings this process was started with, for the one that runs a journey alone: not what the tests have set since,
// such as a key folder that is gone, the round added, and the test framework's own left out, since its flags are given
// (a setting such as sharding could leave it nothing to run).
std::vector<std::string> SettingsForRound(unsigned round)
{
    std::vector<std::string> settings(1, kRoundSetting);
    settings.front().append("=").append(std::to_string(round));
    std::ifstream started("/proc/self/environ", std::ios::binary);
    for (std::string setting; std::getline(started, setting, '\0');)
        if (!setting.empty() && !setting.starts_with("GTEST_"))
            settings.push_back(std::move(setting));
    return settings;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Armed in a child that is to die before a rename.
std::string renameWatched;
int renamesLeft = 0;

// A host::writeFile that the kill interrupted: "name.aps.Xy12Ab" beside "name.aps".
bool IsTemporary(const std::string& name)
{
    return name.size() > kTemporarySuffix && name[name.size() - kTemporarySuffix] == '.' &&
           name.find('.') < name.size() - kTemporarySuffix;
}

// The lines of the child's pipe, as they come.
class LineReader
{
public:
    explicit LineReader(int pipe) : pipe(pipe) {}

    // False at the end of the pipe.
    bool ReadSome()
    {
        std::array<char, 4096> chunk;
        const ssize_t got = read(pipe, chunk.data(), chunk.size());
        if (got <= 0)
            return false;
        pending.append(chunk.data(), static_cast<std::size_t>(got));
        return true;
    }

    std::optional<std::string> NextLine()
    {
        const std::size_t end = pending.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
    }

private:
    int pipe;
    std::string pending;
};

[[noreturn]] void PlayAndExit(const server::Options& options, int report, int ack, const KillPoint& point,
                              const std::function<void(Game&, Reporter&)>& play)
{
    try
    {
        // Never freed, so that its folders stay as they are when play ends by itself.
        Game& game = *new Game(options);
        WriteAll(report, kFolderLine + engine::files::writableFolder() + "\n");
        Reporter reporter(report, ack, point);
        play(game, reporter);
    }
    catch (const std::exception& error)
    {
        ADD_FAILURE() << error.what();
    }
    close(ack);
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure());
}

// The writes that the watcher has seen to files whose names start with `watched`.
int CountWrites(int watcher, std::string_view watched)
{
    alignas(inotify_event) std::array<char, 4096> events;
    const ssize_t got = read(watcher, events.data(), events.size());
    int writes = 0;
    for (ssize_t at = 0; at < got;)
    {
        const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
        if (event->len > 0 && std::string_view(event->name).starts_with(watched))
            ++writes;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return writes;
}

// Collects the child's lines until the kill point, or until the child ends.
void WaitForKillPoint(LineReader& lines, int report, int ack, const KillPoint& point, const fs::path& serverFolder,
                      KilledRun::Outcome& outcome, fs::path& gameFolder)
{
    const int watcher = inotify_init1(IN_CLOEXEC);
    std::optional<Clock::time_point> killAt;
    const auto giveUpAt = Clock::now() + kLongestWait;
    bool killed = false;
    while (!killed && Clock::now() < giveUpAt)
    {
        const auto until = killAt.value_or(giveUpAt);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd waiting[] = {{report, POLLIN, 0}, {watcher, POLLIN, 0}};
        if (poll(waiting, 2, static_cast<int>(std::max<long>(left, 0))) == 0)
        {
            killed = killAt.has_value();
            continue;
        }
        if (waiting[1].revents & POLLIN)
        {
            outcome.writesSeen += CountWrites(watcher, point.watched);
            killed = outcome.writesSeen >= point.writes;
        }
        if (waiting[0].revents & (POLLIN | POLLHUP))
        {
            if (!lines.ReadSome())
                break;
            while (const auto line = lines.NextLine())
            {
                if (line->starts_with(kFolderLine))
                    gameFolder = fs::path(line->substr(std::strlen(kFolderLine))).parent_path();
                else if (*line != kBeginLine)
                    outcome.lines.push_back(*line);
                else
                {
                    // A child that is to die before a rename does so by itself.
                    const fs::path watched = point.inServerFolder ? serverFolder : gameFolder;
                    if (point.writes == 0)
                        killAt = Clock::now() + point.after;
                    else if (!point.beforeRename)
                        inotify_add_watch(watcher, watched.c_str(), point.inServerFolder ? IN_MODIFY : IN_CREATE);
                    WriteAll(ack, "!");
                }
            }
        }
    }
    close(watcher);
}
} // namespace

std::optional<unsigned> RunAlone()
{
    if (const char* round = std::getenv(kRoundSetting))
        return static_cast<unsigned>(std::stoul(round));

    static unsigned rounds = 0;
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> arguments = {fs::read_symlink("/proc/self/exe"),
                                          "--gtest_filter=" + std::string(test.test_suite_name()) + "." + test.name(),
                                          "--gtest_brief=1"};
    std::vector<std::string> settings = SettingsForRound(++rounds);
    std::fflush(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, Pointers(arguments).data(),
                    Pointers(settings).data()) != 0)
        throw std::runtime_error("the journey's own process did not start");
    int status = -1;
    waitpid(child, &status, 0);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the journey failed in its own process, which "
                        << (WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                              : "died of signal " + std::to_string(WTERMSIG(status)));
    return std::nullopt;
}

void Reporter::Begin()
{
    if (point.beforeRename)
    {
        renameWatched = point.watched;
        renamesLeft = point.writes;
    }
    Tell(kBeginLine);
    char answer = 0;
    [[maybe_unused]] const auto got = read(ack, &answer, 1);
}

void Reporter::Tell(const std::string& line) const
{
    WriteAll(pipe, line + "\n");
}

KilledRun::KilledRun(server::Options itsOptions) : options(std::move(itsOptions))
{
    options.dataFolder = kept / "server";
}

KilledRun::~KilledRun()
{
    std::error_code ignored;
    if (!gameFolder.empty())
        fs::remove_all(gameFolder.parent_path(), ignored);
}

KilledRun::Outcome KilledRun::Kill(const std::function<void(Game&, Reporter&)>& play, const KillPoint& point)
{
    int report[2];
    int ack[2];
    ExpectNoOtherThread();
    if (pipe(report) != 0 || pipe(ack) != 0)
        throw std::runtime_error("no pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        close(report[0]);
        close(ack[1]);
        PlayAndExit(options, report[1], ack[0], point, play);
    }
    close(report[1]);
    close(ack[0]);

    Outcome outcome;
    LineReader lines(report[0]);
    WaitForKillPoint(lines, report[0], ack[1], point, options.dataFolder, outcome, gameFolder);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.killedInPlay = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // What it wrote before it died is still in the pipe.
    while (lines.ReadSome())
        ;
    while (const auto line = lines.NextLine())
        if (*line != kBeginLine && !line->starts_with(kFolderLine))
            outcome.lines.push_back(*line);
    close(report[0]);
    close(ack[1]);

    std::error_code absent;
    for (const auto& entry : fs::directory_iterator(gameFolder, absent))
        if (IsTemporary(entry.path().filename()))
            outcome.leftOver.push_back(entry.path().filename());
    return outcome;
}

bool KilledRun::Restart(const std::function<void(Game&)>& check) const
{
    ExpectNoOtherThread();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        try
        {
            Game game(options);
            fs::copy(gameFolder, engine::files::writableFolder(), fs::copy_options::recursive);
            check(game);
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << error.what();
        }
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure());
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status == 0;
}
} // namespace test

// The test program's own rename, in place of the C library's: it behaves the same, except in a child that is to die
// before a rename.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (test::renamesLeft > 0 && std::filesystem::path(to).filename().string().starts_with(test::renameWatched) &&
        --test::renamesLeft == 0)
        raise(SIGKILL);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
