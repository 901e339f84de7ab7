#include "server/world/Store.h"

#include "platform/host/Disk.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace server
{
namespace
{

// A client waits for one request of each command at most, and there are about a hundred commands.
constexpr const char* kRepliesKept = "256";

// Pages of the log: past the first the log is copied into the file, past the second the players who wrote much of it
// wait until it has been, and past the third every commit does.
constexpr int kCheckpointPages = 1000;
constexpr int kLongLogPages = 3000;
constexpr int kMostLogPages = 4000;

} // namespace

// A checkpoint syncs the file, which can take the disk's time. Done on the committing thread, every player would wait
// for it, so the committing connection only tells this thread how long its log has grown. Its checkpoints are passive:
// they never hold up a writer, and a commit does not wait for them unless the log has grown far past its size.
//
// The log starts again from its beginning only once a round has copied all of it, and a round copies only what was
// committed before it began. So while commits keep coming, the log grows until they stop for a round's length: that
// pause is what the disk costs, and those who wrote the log are the ones who should take it (see LogIsLong).
class Store::Checkpointer
{
public:
    Checkpointer(const std::filesystem::path& file, sqlite3* itsCommitting, Log& itsLog)
        : committing(itsCommitting), log(itsLog), connection(nullptr, sqlite3_close)
    {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        connection.reset(opened);
        if (result != SQLITE_OK)
            throw std::runtime_error(std::string("the server's store: ") + sqlite3_errmsg(opened));
        sqlite3_busy_timeout(opened, 5000);
        // A connection finds the log on its first read; before that it has none to checkpoint.
        if (sqlite3_exec(opened, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("the server's store: ") + sqlite3_errmsg(opened));
        // This takes the place of the automatic checkpoint on the committing connection.
        sqlite3_wal_hook(committing, &Checkpointer::Committed, this);
        worker = std::thread([this] { Work(); });
    }

    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    ~Checkpointer()
    {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
        sqlite3_wal_hook(committing, nullptr, nullptr);
    }

    void After(std::function<void()> then)
    {
        {
            const std::scoped_lock lock(mutex);
            waiting.emplace_back(++asked, std::move(then));
        }
        wake.notify_all();
    }

    std::atomic<std::size_t> waited = 0;

    // Whether a round has copied every page of the log as long as it is now, so that the next commit starts it again.
    bool Copied(int pages)
    {
        const std::scoped_lock lock(mutex);
        return copied == pages;
    }

private:
    static int Committed(void* itself, sqlite3*, const char*, int pages)
    {
        static_cast<Checkpointer*>(itself)->Grown(pages);
        return SQLITE_OK;
    }

    void Grown(int pages)
    {
        if (pages < log.pages)
        {
            ++log.starts;
            const std::scoped_lock lock(mutex);
            copied = 0;
        }
        log.pages = pages;
        // While commits keep coming, a round rarely leaves nothing behind it, so another is asked for only once the
        // log has grown a quarter further. The log starts again at its beginning once it has all been copied.
        if (pages < kCheckpointPages)
            askedAt = 0;
        if (pages < kCheckpointPages || (pages < kMostLogPages && pages < askedAt + kCheckpointPages / 4))
            return;
        askedAt = pages;
        std::unique_lock lock(mutex);
        const std::uint64_t round = ++asked;
        wake.notify_all();
        if (pages >= kMostLogPages)
        {
            ++waited;
            done.wait(lock, [&] { return finished >= round; });
        }
    }

    void Work()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            wake.wait(lock, [&] { return stopping || finished < asked; });
            const std::uint64_t round = asked;
            const bool last = stopping;
            lock.unlock();
            // Busy or failed, it leaves the log as it was, and the next round tries again.
            int logged = -1;
            int copiedNow = -1;
            sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copiedNow);
            lock.lock();
            if (logged > 0 && copiedNow == logged)
                copied = logged;
            finished = round;
            done.notify_all();
            std::vector<std::function<void()>> due;
            std::erase_if(waiting, [&](auto& each) {
                if (each.first > round)
                    return false;
                due.push_back(std::move(each.second));
                return true;
            });
            lock.unlock();
            for (const auto& then : due)
                then();
            lock.lock();
            if (last && waiting.empty())
                return;
        }
    }

    sqlite3* committing;
    Log& log;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    // The committing thread's own: how long the log was when it last asked for a round.
    int askedAt = 0;
    std::uint64_t asked = 0;
    std::uint64_t finished = 0;
    // How long the log was when a round last copied all of it.
    int copied = 0;
    // What to call once the round of each has been tried.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> waiting;
    bool stopping = false;
    std::thread worker;
};

Store::Store(const std::filesystem::path& file) : database(nullptr, sqlite3_close)
{
    if (!file.empty())
    {
        host::removeCutShortWrites(file);
        // Made beforehand so that only its owner can read it: it holds the salt and the password hashes.
        if (!std::filesystem::exists(file) && !host::writeFile(file, ""))
            throw std::runtime_error("cannot create " + file.string());
    }

    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    database.reset(opened);
    if (result != SQLITE_OK)
        Fail();
    Run("PRAGMA busy_timeout = 5000");
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
    Run("CREATE TABLE IF NOT EXISTS documents (scope TEXT, key TEXT, json TEXT, PRIMARY KEY (scope, key))");
    Run("CREATE TABLE IF NOT EXISTS replies (id INTEGER PRIMARY KEY, uid INTEGER, request TEXT, reply BLOB,"
        " UNIQUE (uid, request))");
    // A store from before the stamps were kept: its replies belong to no run.
    if (Run("SELECT name FROM pragma_table_info('replies') WHERE name = 'stamp'").empty())
    {
        Run("ALTER TABLE replies ADD COLUMN run INTEGER");
        Run("ALTER TABLE replies ADD COLUMN stamp INTEGER");
    }
    if (!file.empty())
        checkpointer = std::make_unique<Checkpointer>(file, database.get(), log);
}

Store::~Store() = default;

bool Store::LogIsLong() const
{
    return log.pages >= kLongLogPages && !checkpointer->Copied(log.pages);
}

void Store::AfterCheckpoint(std::function<void()> then)
{
    if (checkpointer)
        checkpointer->After(std::move(then));
    else
        then();
}

std::size_t Store::CommitsThatWaited() const
{
    return checkpointer ? checkpointer->waited.load() : 0;
}

Store::Transaction::Transaction(Store& itsStore) : store(itsStore)
{
    store.Run("BEGIN IMMEDIATE");
}

Store::Transaction::~Transaction()
{
    if (!sqlite3_get_autocommit(store.database.get()))
        sqlite3_exec(store.database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Store::Transaction::Commit()
{
    store.Run("COMMIT");
}

std::optional<std::string> Store::Read(const std::string& scope, const std::string& key)
{
    ++documentsRead;
    return First("SELECT json FROM documents WHERE scope = ? AND key = ?", {scope, key});
}

void Store::Write(const std::string& scope, const std::string& key, const std::string& text)
{
    Run("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)", {scope, key, text});
}

std::vector<std::string> Store::Keys(const std::string& scope)
{
    std::vector<std::string> keys = Run("SELECT key FROM documents WHERE scope = ?", {scope});
    documentsRead += keys.size();
    return keys;
}

std::vector<std::string> Store::KeysBetween(const std::string& scope, const std::string& from, const std::string& to,
                                            int limit, bool descending)
{
    std::vector<std::string> keys =
        Run(descending ? "SELECT key FROM documents WHERE scope = ? AND key >= ? AND key < ? AND json != 'null'"
                         " ORDER BY key DESC LIMIT ?"
                       : "SELECT key FROM documents WHERE scope = ? AND key >= ? AND key < ? AND json != 'null'"
                         " ORDER BY key LIMIT ?",
            {scope, from, to, std::to_string(limit)});
    documentsRead += keys.size();
    return keys;
}

std::optional<std::string> Store::FindReply(int uid, const std::string& requestId)
{
    return First("SELECT reply FROM replies WHERE uid = ? AND request = ?", {std::to_string(uid), requestId});
}

std::map<int, std::int64_t> Store::KeepReply(int uid, const std::string& requestId, int run, std::int64_t stamp,
                                             const std::string& bytes)
{
    const std::string player = std::to_string(uid);
    Run("INSERT INTO replies (uid, request, reply, run, stamp) VALUES (?, ?, CAST(? AS BLOB), ?, ?)",
        {player, requestId, bytes, std::to_string(run), std::to_string(stamp)});
    std::map<int, std::int64_t> newest;
    for (const std::string& row :
         Run("SELECT run || ' ' || MAX(stamp) FROM replies WHERE run IS NOT NULL AND id IN (SELECT id FROM replies"
             " WHERE uid = ? ORDER BY id DESC LIMIT -1 OFFSET ?) GROUP BY run",
             {player, kRepliesKept}))
    {
        const std::size_t blank = row.find(' ');
        newest[std::stoi(row.substr(0, blank))] = std::stoll(row.substr(blank + 1));
    }
    Run("DELETE FROM replies WHERE id IN (SELECT id FROM replies WHERE uid = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {player, kRepliesKept});
    return newest;
}

std::vector<std::string> Store::Run(const char* sql, std::initializer_list<std::string_view> parameters)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr) != SQLITE_OK)
        Fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int index = 0;
    for (const std::string_view text : parameters)
        if (sqlite3_bind_text64(statement, ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
            Fail();

    std::vector<std::string> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        rows.emplace_back(bytes, bytes + sqlite3_column_bytes(statement, 0));
    }
    if (result != SQLITE_DONE)
        Fail();
    return rows;
}

std::optional<std::string> Store::First(const char* sql, std::initializer_list<std::string_view> parameters)
{
    auto rows = Run(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

void Store::Fail() const
{
    throw std::runtime_error(std::string("the server's store: ") + sqlite3_errmsg(database.get()));
}

} // namespace server
