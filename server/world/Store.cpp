#include "server/world/Store.h"

#include "platform/host/Disk.h"

#include <sqlite3.h>
#include <stdexcept>

namespace server
{
namespace
{

// A client waits for one request of each command at most, and there are about a hundred commands.
constexpr const char* kRepliesKept = "256";

} // namespace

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
    return First("SELECT json FROM documents WHERE scope = ? AND key = ?", {scope, key});
}

void Store::Write(const std::string& scope, const std::string& key, const std::string& text)
{
    Run("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)", {scope, key, text});
}

std::vector<std::string> Store::Keys(const std::string& scope)
{
    return Run("SELECT key FROM documents WHERE scope = ?", {scope});
}

std::optional<std::string> Store::FindReply(int uid, const std::string& requestId)
{
    return First("SELECT reply FROM replies WHERE uid = ? AND request = ?", {std::to_string(uid), requestId});
}

std::optional<std::int64_t> Store::KeepReply(int uid, const std::string& requestId, int run, std::int64_t stamp,
                                             const std::string& bytes)
{
    const std::string player = std::to_string(uid);
    const std::string runNumber = std::to_string(run);
    Run("INSERT INTO replies (uid, request, reply, run, stamp) VALUES (?, ?, CAST(? AS BLOB), ?, ?)",
        {player, requestId, bytes, runNumber, std::to_string(stamp)});
    const auto newest = First("SELECT stamp FROM replies WHERE run = ? AND id IN (SELECT id FROM replies WHERE uid = ?"
                              " ORDER BY id DESC LIMIT -1 OFFSET ?) ORDER BY stamp DESC LIMIT 1",
                              {runNumber, player, kRepliesKept});
    Run("DELETE FROM replies WHERE id IN (SELECT id FROM replies WHERE uid = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {player, kRepliesKept});
    return newest ? std::optional(std::stoll(*newest)) : std::nullopt;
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
