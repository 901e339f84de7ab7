/*
 * Checks that files are replaced whole, that leftovers of interrupted writes are cleared, and that
 * important files are synced in the right order. An fsync defined here takes the place of the C
 * library's for the whole test program, notes its calls in one shared record while a file is
 * watched, and then passes them on. The fixture switches the watch on around a write and hands
 * back the syncs that concern that file.
 */
#include "platform/host/Disk.h"

#include "core/net/LoginData.h"
#include "platform/engine/files/Files.h"
#include "platform/host/KeyStore.h"
#include "support/TempFolder.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <mutex>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// What was synced while a test watched: the file or folder, and whether the watched name then existed.
struct SyncWatch
{
    std::mutex mutex;
    fs::path watched;
    std::vector<std::pair<fs::path, bool>> synced;
};

// Made on first use, so that it exists however early something calls fsync.
SyncWatch& Watch()
{
    static SyncWatch watch;
    return watch;
}

class WatchedWrites : public testing::Test
{
protected:
    std::vector<std::pair<fs::path, bool>> SyncsOf(const fs::path& file, const std::function<void()>& write)
    {
        {
            const std::scoped_lock lock(Watch().mutex);
            Watch().watched = file;
            Watch().synced.clear();
        }
        // Runs without the lock, because the fsync below takes the same mutex and would otherwise
        // wait for it forever.
        write();
        const std::scoped_lock lock(Watch().mutex);
        Watch().watched.clear();
        // Keeps the syncs of the folder itself and of what lies directly in it, which takes in a
        // temporary file beside the watched one.
        std::erase_if(Watch().synced, [&](const auto& sync) {
            return sync.first.parent_path() != file.parent_path() && sync.first != file.parent_path();
        });
        return Watch().synced;
    }

    TempFolder folder;
};
} // namespace

// Stands in for the C library's, so that a test can see what is synced, and when.
extern "C" int fsync(int descriptor)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    std::error_code error;
    // Linux lists the open descriptors here as links to their files. Read at the time of the call,
    // the link still gives the temporary name that the file has before its rename.
    const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    {
        const std::scoped_lock lock(Watch().mutex);
        // An empty name means that no test is watching, and nothing is noted.
        if (!Watch().watched.empty())
            Watch().synced.emplace_back(path, fs::exists(Watch().watched, error));
    }
    // Called last and outside the lock, so that its result and errno reach the caller as they are.
    return real(descriptor);
}

// A kill between a write and its rename leaves "name.Xy12Ab" beside "name". Only such files go, whatever else is there.
TEST(CutShortWrites, OnlyTheTemporaryFilesOfTheFileGo)
{
    const TempFolder folder;
    const fs::path file = folder / "a.aps";
    // mkstemp replaces the six X with characters of its own choice, so a genuine temporary name is
    // tried as well as the fixed one of digits.
    std::string made = file.string() + ".XXXXXX";
    close(mkstemp(made.data()));
    ASSERT_TRUE(host::writeFile(folder / "a.aps.000000", ""));
    const fs::path leftOver[] = {made, folder / "a.aps.000000"};
    // Near misses: the file itself, then endings of five and seven characters, one with a dash,
    // one set off by an underscore, and two that belong to other files.
    const fs::path kept[] = {file,
                             folder / "a.aps.Xy12A",
                             folder / "a.aps.Xy12Ab7",
                             folder / "a.aps.Xy-2Ab",
                             folder / "a.aps_Xy12Ab",
                             folder / "b.aps.Xy12Ab",
                             folder / "ba.aps.Xy12Ab"};
    for (const auto& each : kept)
        ASSERT_TRUE(host::writeFile(each, ""));
    // "Folder" and "Linked" have six letters and so fit the pattern; what must save these two is
    // that they are no regular files.
    fs::create_directory(folder / "a.aps.Folder");
    fs::create_symlink(folder / "b.aps.Xy12Ab", folder / "a.aps.Linked");

    host::removeCutShortWrites(file);
    for (const auto& each : leftOver)
        EXPECT_FALSE(fs::exists(each)) << each;
    for (const auto& each : kept)
        EXPECT_TRUE(fs::exists(each)) << each;
    EXPECT_TRUE(fs::is_directory(folder / "a.aps.Folder"));
    EXPECT_TRUE(fs::is_symlink(folder / "a.aps.Linked"));
    // A folder that does not exist must not make it throw.
    host::removeCutShortWrites(folder / "missing/a.aps");
}

TEST(CutShortWrites, TheDeviceKeyAndTheAccountFileStartWithout)
{
    const TempFolder folder;
    const fs::path keys = std::getenv("FROSTMOOR_KEY_DIR");
    setenv("FROSTMOOR_KEY_DIR", (folder / "keys").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::files::setWritableFolder(folder / "game");
    const fs::path leftOver[] = {host::deviceKeyFile().string() + ".Xy12Ab",
                                 folder / "game" / (CLoginData::AccountFileName() + ".Ab34Cd")};
    for (const auto& each : leftOver)
        ASSERT_TRUE(host::writeFile(each, ""));
    // Asking for a secret has to clear up beside the key file, and constructing the login data
    // beside the account file.
    host::deviceSecret("a");
    const CLoginData login;
    setenv("FROSTMOOR_KEY_DIR", keys.c_str(), 1);
    for (const auto& each : leftOver)
        EXPECT_FALSE(fs::exists(each)) << each;
}

TEST_F(WatchedWrites, ASyncedFileIsSyncedBeforeItsRenameAndItsFolderAfter)
{
    const fs::path file = folder / "a/b";
    const auto syncs = SyncsOf(file, [&] { ASSERT_TRUE(host::writeFile(file, "1", host::Durability::Synced)); });
    // The contents are synced under the temporary name while "b" does not exist yet, so the name
    // can't come to stand for unwritten data. The folder follows once "b" is there, which makes
    // the rename itself last.
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_THAT(syncs[0].first.string(), testing::StartsWith(file.string() + "."));
    EXPECT_FALSE(syncs[0].second);
    EXPECT_EQ(syncs[1], std::pair(file.parent_path(), true));
    EXPECT_EQ(host::readFile(file), "1");

    EXPECT_THAT(SyncsOf(file, [&] { ASSERT_TRUE(host::writeFile(file, "2")); }), testing::IsEmpty());
}

TEST_F(WatchedWrites, TheDeviceKeyAndTheAccountFileAreSynced)
{
    const fs::path keys = std::getenv("FROSTMOOR_KEY_DIR");
    setenv("FROSTMOOR_KEY_DIR", (folder / "keys").c_str(), 1);
    // The key folder is new, so this call has to make and store a key: one sync for the file and
    // one for its folder.
    EXPECT_THAT(SyncsOf(host::deviceKeyFile(), [] { host::deviceSecret("a"); }), testing::SizeIs(2));
    setenv("FROSTMOOR_KEY_DIR", keys.c_str(), 1);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::files::setWritableFolder(folder.Path());
    // Constructed before the watch starts, so that what is counted comes from saving alone.
    CLoginData login;
    const fs::path account = folder / CLoginData::AccountFileName();
    EXPECT_THAT(SyncsOf(account, [&] { login.SaveToBinary(); }), testing::SizeIs(2));
}
