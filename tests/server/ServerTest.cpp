/*
 * Starts a server inside the test process and drives it through Peer clients, direct calls such as
 * Transact and Execute, and once a bare socket. A Peer signs a request, sends it and reads the
 * reply, while its heard list records the names of the messages that came in, so order can be
 * checked as well as content. Restart tests destroy one server and open another on the same data
 * folder. The last tests go below the server, to the SQLite store and the link layer, and count on
 * threads other than the test's own.
 */
#include "core/net/Signature.h"
#include "platform/host/Clock.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "platform/sfs/Link.h"
#include "platform/sfs/Traffic.h"
#include "server/world/Accounts.h"
#include "server/world/Game.h"
#include "server/world/Store.h"
#include "support/Harbour.h"
#include "support/Peer.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <atomic>
#include <gmock/gmock.h>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace server;
using test::Peer;
using testing::ElementsAre;

// Gives each test its own server with ann already logged in. server is declared before ann, so it
// is built first and outlives her. heard is cleared after the login, so the lists that the tests
// compare start with their own requests.
struct GameServer : testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(ann.LogInAs("ann"), kStatusOk);
        uid = ann.client.MySelf()->id;
        ann.heard.clear();
    }

    // Only pay and port enter the signed text, "5&2". Extras such as tell or wreck can therefore
    // be added without changing it, while a changed pay no longer matches the signature.
    Object Sail(const Object& extra = {}) { return ann.Signed(Object{{"pay", 5}, {"port", 2}}.PutAll(extra), "5&2"); }
    int Golds() { return ann.client.MySelf()->variables.GetInt("golds"); }

    Server server{{.extraFeature = test::AddHarbour}};
    Peer ann{server};
    int uid = 0;
};

TEST_F(GameServer, SendsVariablesBeforeTheReplyAndPushesAfterIt)
{
    const int before = Golds();
    // ann names herself as the one to tell, so all three kinds of message reach one connection and
    // their order shows in a single list.
    EXPECT_EQ(ann.Send("sail", Sail({{"tell", uid}})).GetInt("status"), kStatusOk);
    EXPECT_THAT(ann.heard, ElementsAre("variables", "sail", "on_sailed"));
    EXPECT_EQ(Golds(), before + 5);

    Peer bob(server);
    bob.LogInAs("bob");
    // Now the push goes to someone else: bob gets the variables of his login and on_sailed, but no
    // "sail", since the reply belongs to ann.
    ann.Send("sail", Sail({{"tell", bob.client.MySelf()->id}}));
    // bob has sent nothing that a reply could answer, so the push has to be drained before his
    // list is read.
    bob.Drain();
    EXPECT_THAT(bob.heard, ElementsAre("login", "variables", "on_sailed"));
}

TEST_F(GameServer, AnswersEveryFailureAndKeepsNothingOfIt)
{
    // This request is signed correctly and fails while it is carried out. Although it names ann in
    // tell, neither "variables" nor "on_sailed" may show up in her list below.
    EXPECT_EQ(ann.Send("sail", Sail({{"wreck", true}, {"tell", uid}})).GetInt("status"), test::kStatusWrecked);
    // pay is replaced after signing, so the signature still stands for "5&2" and the request is
    // refused.
    EXPECT_EQ(ann.Send("sail", Sail().Put("pay", 5000)).GetInt("status"), 1004);
    EXPECT_EQ(ann.Send("sail", {}).GetInt("status"), 1004);
    EXPECT_EQ(ann.Send("fly", ann.Signed({})).GetInt("status"), 1001);
    // The request carries ann's valid signature, but this connection has not logged in. It counts
    // as a command that cannot be served, like the unknown "fly".
    EXPECT_EQ(Peer(server).Send("sail", Sail()).GetInt("status"), 1001);
    EXPECT_THAT(ann.heard, ElementsAre("sail", "sail", "sail", "fly"));
    // The first voyage that succeeds is number 1, so none of the failed ones was counted.
    EXPECT_EQ(ann.Send("sail", Sail()).GetInt("voyages"), 1);
}

TEST_F(GameServer, AppliesARequestSentAgainOnlyOnce)
{
    // Kept as one object, because each call of Sail signs a new request; only the very same one
    // counts as sent again.
    const Object request = Sail();
    const Object first = ann.Send("sail", request);
    EXPECT_FALSE(first.Has("is_reconnect_flag"));
    EXPECT_EQ(ann.Send("sail", Sail()).GetInt("voyages"), 2);
    // The whole first reply must come back, still with voyages 1 although a second voyage was made
    // since. The flag is the only difference. The next new request then gets 3, not 4.
    EXPECT_TRUE(ann.Send("sail", request) == Object(first).Put("is_reconnect_flag", 1));
    EXPECT_EQ(ann.Send("sail", Sail()).GetInt("voyages"), 3);
}

TEST_F(GameServer, ARequestOlderThanTheOldestReplyKeptIsRefused)
{
    const Object early = Sail();
    ASSERT_EQ(ann.Send("sail", early).GetInt("voyages"), 1);
    // Enough for its reply to be let go of; they are new requests, whose "ts" lies long in the past.
    for (int i = 0; i < 260; ++i)
        ASSERT_EQ(ann.Send("do_nothing", ann.Signed({})).GetInt("status"), kStatusOk);
    // Read after the first voyage was paid, so the sum at the end can grow only by the other
    // device's voyage.
    const int golds = Golds();
    // With its reply gone the server can no longer repeat the answer, so the request is refused
    // instead of being carried out a second time.
    EXPECT_EQ(ann.Send("sail", early).GetInt("status"), kStatusBadSignature);
    Peer back(server);
    // Logging in with the token on a new connection must not make the old request acceptable
    // again.
    ASSERT_EQ(back.LogIn(LOGIN_TYPE_TOKEN, {{"our_token", ann.loginData.GetUtfString("our_token")}}), kStatusOk);
    EXPECT_EQ(back.Send("sail", early).GetInt("status"), kStatusBadSignature);

    // Another device, whose clock is behind the first one's, logs in with the password and plays on.
    Peer otherDevice(server);
    ASSERT_EQ(otherDevice.LogIn(LOGIN_TYPE_THIRD_PLATFORM,
                                {{"third_token", "test-token"}, {"third_id", uid}, {"ud", "other"}}),
              kStatusOk);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(otherDevice.Send("do_nothing", otherDevice.Signed({})).GetInt("status"), kStatusOk) << i;
    // Voyage 2 shows that both refused copies left the count at 1. Had one of them been applied,
    // golds would also be 5 higher than expected below.
    EXPECT_EQ(otherDevice.Send("sail", otherDevice.Signed({{"pay", 5}, {"port", 2}}, "5&2")).GetInt("voyages"), 2);
    server.WithPlayer(uid, [&](Player& player) { EXPECT_EQ(player.Var("golds"), golds + 5); });
}

TEST_F(GameServer, DailyStateStartsAgainAtFiveInTheMorning)
{
    // The number is 21:00 UTC on 1 March, so the five o'clock meant here is that of UTC+8.
    constexpr std::time_t kFive = 1772398800; // 2 March 2026, 05:00
    // The reply's "today" counts the voyages made before this one on the same game day, so 0 means
    // that a new day has begun.
    const auto sailedEarlierToday = [&](std::time_t at) {
        host::freezeClock(at);
        return server.Execute(uid, "sail").GetInt("today");
    };
    EXPECT_EQ(sailedEarlierToday(kFive - 6 * kSecondsPerHour), 0);
    // The two calls are at 23:00 and 04:59:59. Midnight lies between them, yet the earlier voyage
    // still counts.
    EXPECT_EQ(sailedEarlierToday(kFive - 1), 1);
    // The plus makes a temporary of kFive. EXPECT_EQ binds its arguments by reference, which would
    // otherwise need kFive to be captured.
    server.Transact([](World& world) { EXPECT_EQ(world.EndOfToday(), +kFive); });
    EXPECT_EQ(sailedEarlierToday(kFive), 0);
}

TEST_F(GameServer, ChecksEveryKindOfLogin)
{
    server.Transact([](World& world) { Accounts(world).Register("cat", "secret1", false); });
    Peer peer(server);
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "dog"), 1021);
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret2"}}, "cat"), 1022);
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_ACCOUNT, {}, ""), 1021);
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_THIRD_PLATFORM, {{"third_id", uid}, {"third_token", "guess"}}), 1020);
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_THIRD_PLATFORM, {{"third_id", kFirstOtherUid}}), 1020);
    EXPECT_EQ(peer.LogInAs("ann", "another token"), 1020);
    // The token starts with the right uid, so it is the rest of it that must be checked.
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_TOKEN, {{"our_token", std::to_string(uid) + "-guess"}}), 1062);
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), 1000);

    const auto change = [&](const char* from) {
        // This command carries both passwords as MD5 hex, not as plain text.
        const Object request{{"oldpass", host::md5Hex(from)}, {"newpass", host::md5Hex("secret2")}};
        return peer.Send("modify_user_passwd", peer.Signed(request)).GetInt("status");
    };
    EXPECT_EQ(change("wrong"), 1022);
    EXPECT_EQ(change("secret1"), 1000);
    // The same password was answered with 1022 before the change.
    EXPECT_EQ(peer.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret2"}}, "cat"), 1000);

    server.Ban(uid);
    EXPECT_EQ(peer.LogInAs("ann"), 1009);
    // A client that signs with another salt gets the status of a wrong signature, even for a name
    // that could log in.
    peer.salt = "another salt";
    EXPECT_EQ(peer.LogInAs("bob"), 1004);
}

TEST_F(GameServer, ATokenLoginReplacesTheConnectionAndAFreshOneKicksIt)
{
    const Object token{{"our_token", ann.loginData.GetUtfString("our_token")}};
    Peer lostItsReply(server);
    // A token stays good after it has been used, so a client whose login reply was lost can try
    // once more with the same one.
    EXPECT_EQ(lostItsReply.LogIn(LOGIN_TYPE_TOKEN, token), kStatusOk);
    Peer again(server);
    EXPECT_EQ(again.LogIn(LOGIN_TYPE_TOKEN, token), kStatusOk);
    ann.Drain();
    // ann's replaced connection hears "unknown" and no "kick", which is kept for a login from
    // elsewhere.
    EXPECT_THAT(ann.heard, ElementsAre("unknown"));

    Peer otherDevice(server);
    otherDevice.LogInAs("ann");
    again.Drain();
    EXPECT_EQ(again.heard.back(), "kick");
    // The fresh login also ended the old token, so the kicked client cannot come back with it.
    EXPECT_EQ(Peer(server).LogIn(LOGIN_TYPE_TOKEN, token), 1062);
}

TEST_F(GameServer, ABadFrameClosesOnlyItsOwnConnection)
{
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(server.GamePort()), {htonl(INADDR_LOOPBACK)}, {}};
    ASSERT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(write(raw, "GET /", 5), 5);
    char byte = 0;
    // The read blocks until the server hangs up. An orderly close gives 0 and a reset gives -1,
    // and either will do.
    EXPECT_LE(read(raw, &byte, 1), 0);
    close(raw);
    EXPECT_EQ(ann.Send("sail", Sail()).GetInt("status"), kStatusOk);
}

TEST(ServerStore, KeepsPlayersTokensAndRepliesOverARestartButNoSecretInTheClear)
{
    const TempFolder folder;
    const Options options{.dataFolder = folder / "data", .extraFeature = test::AddHarbour};
    Object request;
    std::string token;
    {
        // The inner scope destroys the first server before its file is read and before the second
        // one opens the same folder.
        Server first(options);
        first.Transact([](World& world) { Accounts(world).Register("cat", "secret1", false); });
        Peer peer(first);
        peer.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat");
        token = peer.loginData.GetUtfString("our_token");
        request = peer.Signed({}, "0&0");
        peer.Send("sail", request);
    }
    // The file is searched as raw bytes, so a secret would be found in whichever table or column
    // it was stored.
    const std::string stored = host::readFile(folder / "data/server.sqlite").value();
    for (const std::string& secret : {token, std::string("secret1"), host::md5Hex("secret1")})
        EXPECT_EQ(stored.find(secret), std::string::npos);

    Server second(options);
    Peer peer(second);
    ASSERT_EQ(peer.LogIn(LOGIN_TYPE_TOKEN, {{"our_token", token}}), kStatusOk);
    // The flag shows that the reply was read back from disk and that the voyage was not made
    // again.
    EXPECT_EQ(peer.Send("sail", request).GetInt("is_reconnect_flag"), 1);
    second.Transact([](World& world) { EXPECT_EQ(world.AllPlayers().size(), kOtherPlayers + 1u); });

    std::string error;
    const auto settings = host::loadSettings(folder / "data" / kClientSettingsName, error);
    EXPECT_EQ(settings.value().signingSalt, peer.salt);
    // The port is still held by second, so the constructor has to throw rather than leave a server
    // that nobody can reach.
    EXPECT_THROW(Server({.gamePort = second.GamePort()}), std::exception);
}

// While it lives, the database files that SQLite opens count their syncs: those made on the thread that made this, and
// the others. The log's own syncs are not counted.
class DatabaseSyncs
{
public:
    // Starts as a copy of the default VFS, so everything but xOpen goes straight to the real
    // functions.
    DatabaseSyncs() : real(sqlite3_vfs_find(nullptr)), counting(*real)
    {
        itself = this;
        counting.zName = "counted-syncs";
        counting.xOpen = &DatabaseSyncs::Open;
        // The 1 makes this the default VFS, which is used by databases opened from now on without
        // naming one. Those opened earlier are not counted.
        sqlite3_vfs_register(&counting, 1);
    }
    DatabaseSyncs(const DatabaseSyncs&) = delete;
    DatabaseSyncs& operator=(const DatabaseSyncs&) = delete;
    ~DatabaseSyncs()
    {
        // The real VFS becomes the default again before the counting one goes, as SQLite would
        // otherwise pick a default itself. Databases opened meanwhile must be closed by now, since
        // their files point into methods.
        sqlite3_vfs_register(real, 1);
        sqlite3_vfs_unregister(&counting);
        itself = nullptr;
    }

    std::atomic<int> here = 0;
    std::atomic<int> elsewhere = 0;

private:
    // The real file's own methods, but for its sync.
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int result = itself->real->xOpen(itself->real, name, file, flags, outFlags);
        // The flag singles out the main database file. The log is opened through here too, but
        // keeps its real methods.
        if (result == SQLITE_OK && file->pMethods && (flags & SQLITE_OPEN_MAIN_DB))
        {
            const std::scoped_lock lock(itself->mutex);
            // One altered copy is made for each real method table and shared by the files that use
            // it. The lock is held because connections may be opened on several threads.
            auto& counted = itself->methods[file->pMethods];
            if (!counted)
            {
                counted = std::make_unique<Methods>(Methods{*file->pMethods, file->pMethods});
                counted->own.xSync = &DatabaseSyncs::Sync;
            }
            file->pMethods = &counted->own;
        }
        return result;
    }

    static int Sync(sqlite3_file* file, int flags)
    {
        ++(std::this_thread::get_id() == itself->owner ? itself->here : itself->elsewhere);
        // own is the first member of Methods, so the file's pointer to it is also the address of
        // the whole struct, which leads back to the real sync.
        return reinterpret_cast<const Methods*>(file->pMethods)->real->xSync(file, flags);
    }

    struct Methods
    {
        sqlite3_io_methods own;
        const sqlite3_io_methods* real;
    };

    // SQLite calls plain functions, which reach the counters through this pointer. Only one
    // DatabaseSyncs may therefore live at a time.
    static inline DatabaseSyncs* itself = nullptr;
    sqlite3_vfs* real;
    sqlite3_vfs counting;
    const std::thread::id owner = std::this_thread::get_id();
    std::mutex mutex;
    std::map<const sqlite3_io_methods*, std::unique_ptr<Methods>> methods;
};

TEST(ServerStore, CommitsWithoutWaitingForTheDiskAndStillKeepsItsLogSmall)
{
    const TempFolder folder;
    const std::string text(100'000, 'x');
    constexpr int kCommits = 600;
    std::uintmax_t longestLog = 0;
    // Made first, since turning a new file to a log of its own syncs it.
    Store(folder / "store.sqlite");
    {
        // Made before the store, so that the store opens its file through it and is closed before
        // it goes.
        DatabaseSyncs syncs;
        Store store(folder / "store.sqlite");
        for (int commit = 0; commit < kCommits; ++commit)
        {
            Store::Transaction transaction(store);
            store.Write("pets", std::to_string(commit), text);
            transaction.Commit();
            longestLog = std::max(longestLog, std::filesystem::file_size(folder / "store.sqlite-wal"));
        }
        // No commit synced the database file on the thread that made it. The syncs counted
        // elsewhere show that the log was nevertheless copied over, on another thread.
        EXPECT_EQ(syncs.here, 0);
        EXPECT_GT(syncs.elsewhere, 0);
    }
    // Sixty megabytes were committed; the log was copied into the file long before it held them all.
    EXPECT_LT(longestLog, 24u << 20);
    Store again(folder / "store.sqlite");
    EXPECT_EQ(again.Keys("pets").size(), static_cast<std::size_t>(kCommits));
    EXPECT_EQ(again.Read("pets", std::to_string(kCommits - 1)), text);
}

TEST(ServerStore, StartsWithoutWhatKilledWritesOfItsFilesLeft)
{
    const TempFolder folder;
    // Each name is that of a real file with a dot and six characters added. The server has to
    // remove them while it starts, as nothing else is called.
    const std::filesystem::path leftOver[] = {folder / "server.sqlite.Xy12Ab",
                                              folder / (std::string(kClientSettingsName) + ".Ab34Cd")};
    for (const auto& file : leftOver)
        ASSERT_TRUE(host::writeFile(file, ""));
    const Server server({.dataFolder = folder.Path()});
    for (const auto& file : leftOver)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST(Traffic, IsQuietOnlyOnceTheLastEchoAndTheCloseHaveArrived)
{
    // Each end sends the count back, one lower, and the listener hangs up at zero.
    const auto echo = [](sfs::Link& link, const Object& message) {
        message.GetInt("left") > 0 ? link.Send({{"left", message.GetInt("left") - 1}}) : link.Close();
    };
    const sfs::Listener listener(0, [&](const auto& link) {
        // link is captured by copy, because the handler runs long after the call that was given
        // the reference.
        return sfs::LinkHandlers{{}, [&, link](const Object& message) { echo(*link, message); }, {}};
    });
    for (int round = 0; round < 300; ++round)
    {
        std::atomic<bool> closed = false;
        sfs::Link* own = nullptr;
        const sfs::LinkHandlers handlers{[&](sfs::Link& link) { own = &link; },
                                         [&](const Object& message) { echo(*own, message); }, [&] { closed = true; }};
        // The client sends 4, the listener 3, the client 2, the listener 1 and the client 0, on
        // which the listener closes.
        sfs::Connect("127.0.0.1", listener.Port(), handlers)->Send({{"left", 4}});
        // The wait must cover the gaps between one message and the next, and the close as well.
        // The handlers also refer to this round's own and closed, which are gone once the round
        // ends.
        ASSERT_TRUE(sfs::traffic::WaitUntilQuiet());
        ASSERT_TRUE(closed) << round;
    }
}

} // namespace
