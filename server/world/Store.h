// The server's SQLite file: documents by scope and key, and each player's latest replies. Every failure throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server
{

class Store
{
public:
    // With an empty path it lives in memory.
    explicit Store(const std::filesystem::path& file);
    ~Store();

    // Rolled back unless it is committed.
    class Transaction
    {
    public:
        explicit Transaction(Store& itsStore);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void Commit();

    private:
        Store& store;
    };

    std::optional<std::string> Read(const std::string& scope, const std::string& key);
    void Write(const std::string& scope, const std::string& key, const std::string& text);
    std::vector<std::string> Keys(const std::string& scope);
    // At most `limit` keys of the documents that are not null, from `from` up to but not including `to`, in order.
    std::vector<std::string> KeysBetween(const std::string& scope, const std::string& from, const std::string& to,
                                         int limit, bool descending = false);
    // How many documents have been read since the store was opened, so that a test can count a command's work.
    std::size_t DocumentsRead() const { return documentsRead; }

    std::optional<std::string> FindReply(int uid, const std::string& requestId);
    // The request's stamp, and the run of the client's clock that it belongs to, are kept beside its reply. Returns the
    // newest stamp of each run among the replies that this lets go of.
    std::map<int, std::int64_t> KeepReply(int uid, const std::string& requestId, int run, std::int64_t stamp,
                                          const std::string& bytes);

    // How many pages the log held after the last commit; 0 in memory, and after the log starts again from its
    // beginning it counts from there.
    int LogPages() const { return log.pages; }
    // How many times the log has started again from its beginning.
    std::uint64_t LogStarts() const { return log.starts; }
    // Whether the log has grown so far, and is not all copied yet, that those who wrote much of it are to wait until it
    // has been (see AfterCheckpoint), so that the commits of the others need not.
    bool LogIsLong() const;
    // Asks for the log to be copied into the file, and calls `then` on the store's own thread once it has been tried.
    // In memory there is no log, and `then` is called here.
    void AfterCheckpoint(std::function<void()> then);
    // How many commits have waited for the log to be copied, so that a test can tell who waited for the disk.
    std::size_t CommitsThatWaited() const;

private:
    // The first column of every row.
    std::vector<std::string> Run(const char* sql, std::initializer_list<std::string_view> parameters = {});
    std::optional<std::string> First(const char* sql, std::initializer_list<std::string_view> parameters);
    [[noreturn]] void Fail() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::size_t documentsRead = 0;
    struct Log
    {
        int pages = 0;
        std::uint64_t starts = 0;
    } log;
    // Copies the log of a store on disk into its file on a thread of its own; closed before the database.
    class Checkpointer;
    std::unique_ptr<Checkpointer> checkpointer;
};

} // namespace server
