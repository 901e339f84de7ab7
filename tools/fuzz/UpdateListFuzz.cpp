// The resource update as a hostile resource host and a damaged disk may make it: the stored index of downloaded files,
// the update list, and the MD5 list of the table caches that arrives with it. Every listed file is "downloaded" and
// stored, the index is saved and read again, and the tables are loaded. Nothing may be written outside the writable
// folder, nor over the player's account file.
#include "core/config/ConfigTables.h"
#include "core/net/LoginData.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "shell/login/DownloadData.h"
#include "tools/fuzz/OffScreen.h"

#include <cstdlib>
#include <set>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kMD5ListName = "checkfiles.aps";
constexpr const char* kIndexName = "allFiles.aps";
constexpr const char* kAccount = "the player's own";

// Without its closing "/".
fs::path Folder()
{
    return fs::path(engine::files::writableFolder()).parent_path();
}

std::set<fs::path> Around()
{
    std::set<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Folder().parent_path()))
        found.insert(entry.path());
    return found;
}

// What lies beside the writable folder at the start.
std::set<fs::path> around;

// The input holds the three files one after another, each behind its length in two bytes.
std::string_view TakePart(std::string_view& input)
{
    if (input.size() < 2)
        return std::exchange(input, {});
    const std::size_t length = std::min<std::size_t>(
        static_cast<std::uint8_t>(input[0]) | static_cast<std::uint8_t>(input[1]) << 8, input.size() - 2);
    const std::string_view part = input.substr(2, length);
    input.remove_prefix(2 + length);
    return part;
}

engine::http::Response Delivered(std::string_view body)
{
    engine::http::Response response;
    response.succeeded = true;
    response.status = 200;
    response.body = body;
    return response;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Screen();
    around = Around();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view index = TakePart(input);
    const std::string_view md5List = TakePart(input);
    const std::string_view updateList = input;

    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    const fs::path account = Folder() / CLoginData::AccountFileName();
    Require(host::writeFile(account, kAccount) && host::writeFile(Folder() / kIndexName, index));

    CDownloadData download;
    download.OnCheckUpdateCompleted(Delivered(updateList));
    const CDownloadData::Versions queue = download.GetQueue();
    for (const auto& [name, version] : queue)
        download.onHttpRequestCompleted(name, Delivered(name == kMD5ListName ? md5List : name));
    CConfigTables tables;
    (void)tables.LoadCaches(Folder());

    // The index now holds every file stored, so the same list asks at most for what it asked before: a name that it
    // lists twice, with two versions, is asked for every time.
    CDownloadData again;
    again.OnCheckUpdateCompleted(Delivered(updateList));
    for (const auto& [name, version] : again.GetQueue())
        Require(queue.contains(name));

    Require(host::readFile(account) == kAccount);
    Require(Around() == around);
    // The alert of a failed store.
    fuzz::Screen().scene->removeAllChildren();
    fuzz::Screen().driver.Step();
    return 0;
}
