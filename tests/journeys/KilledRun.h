// For journeys that kill the game: the first run plays in a child process and tells the test what it has been
// answered, line by line, until the test kills it with SIGKILL. A second child then starts the game on the folders
// that the first one left. The process that forks them starts no game itself, so that it can fork as often as it likes:
// Kill and Restart throw when it runs another thread.
#pragma once

#include "support/Game.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace test
{
// A forked child has only the thread that forked it. Once an earlier test has started the game, the threads of the
// network and of the downloads run in this process, and the game in a child would hand them work that nobody does.
// So a journey that kills the game runs whole in a process of this program started for it alone, and forks there.
// In the test's own process, RunAlone starts that process, fails the test if it fails, and returns nothing. In that
// process it returns the round: which run of such a journey it is for the test's process, from 1 on, so that
// --gtest_repeat moves the kill points on.
std::optional<unsigned> RunAlone();

// When to kill, counted from the child's Reporter::Begin.
struct KillPoint
{
    std::chrono::milliseconds after{0};
    // With a count, rather than after the time: as soon as that many writes have begun to files of the folder whose
    // names start with `watched`. In the game's folder a write is a whole file, made under a temporary name and
    // renamed; in the server's it is one write to a file, such as a page of SQLite's log.
    std::string watched;
    int writes = 0;
    bool inServerFolder = false;
    // With a count too: the child kills itself just before it renames that many of the game's files whose names
    // start with `watched`, so that the temporary file is whole and the old one still there.
    bool beforeRename = false;
};

// The child's side: the lines that it has been answered, written at once.
class Reporter
{
public:
    Reporter(int pipe, int ack, const KillPoint& point) : pipe(pipe), ack(ack), point(point) {}
    // The moment from which the kill point counts. It waits until the test is watching.
    void Begin();
    void Tell(const std::string& line) const;

private:
    int pipe;
    int ack;
    const KillPoint& point;
};

class KilledRun
{
public:
    struct Outcome
    {
        // What the child told before it died.
        std::vector<std::string> lines;
        // Whether it was still playing when killed, and how many of the watched writes had begun (the test does not see
        // those before a rename).
        bool killedInPlay = false;
        int writesSeen = 0;
        // Temporary files that the kill left in the game's folder.
        std::vector<std::string> leftOver;
    };

    explicit KilledRun(server::Options options);
    ~KilledRun();

    // Plays in a child until the kill point; `play` should not end by itself.
    Outcome Kill(const std::function<void(Game&, Reporter&)>& play, const KillPoint& point);
    // Starts the game afresh in a child, with both folders as the killed run left them; false when `check` failed.
    bool Restart(const std::function<void(Game&)>& check) const;

private:
    TempFolder kept;
    server::Options options;
    std::filesystem::path gameFolder; // the killed child's
};
} // namespace test
