/*
 * Reads and replaces whole files, and checks names that are to be joined to a folder. writeFile
 * fills a temporary file beside the target and renames it over the target as the last step, so a
 * failure before that leaves the old file untouched. A killed program can leave the temporary file
 * behind; removeCutShortWrites finds it by the shape of its name.
 */
#include "platform/host/Disk.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace host
{
namespace fs = std::filesystem;

namespace
{
// mkstemp puts letters and digits in place of the Xs.
constexpr std::string_view kTemporaryEnding = ".XXXXXX";

bool isLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTemporaryOf(std::string_view name, std::string_view file)
{
    // "save.dat.Ab12Cd" belongs to "save.dat": 8 characters, a dot and six more. The length is
    // compared first, which keeps the index in range.
    return name.size() == file.size() + kTemporaryEnding.size() && name.starts_with(file) && name[file.size()] == '.' &&
           std::all_of(name.begin() + file.size() + 1, name.end(), isLetterOrDigit);
}

bool writeAll(int file, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // write may take fewer bytes than it was given, so the rest is offered again.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Makes a rename in the folder last through a power loss.
bool syncFolder(const fs::path& folder)
{
    // A path without a folder has an empty parent, which means the current one.
    const int opened = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = opened >= 0 && fsync(opened) == 0;
    if (opened >= 0)
        close(opened);
    return synced;
}
} // namespace

std::optional<std::string> readFile(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    // A file that shrank after its size was taken fails here instead of coming back padded with
    // zeros.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool writeFile(const fs::path& path, std::string_view bytes, Durability durability)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // In the target's own folder, since rename cannot cross file systems.
    std::string temporary = path.string() + std::string(kTemporaryEnding);
    const int file = mkstemp(temporary.data());
    if (file < 0)
        return false;
    const bool sync = durability == Durability::Synced;
    // The bytes have to reach the disk before the rename does, or a power loss could leave the new
    // name on an incomplete file.
    const bool written = writeAll(file, bytes) && (!sync || fsync(file) == 0);
    // close stands first so that it runs even after a failed write. If only syncFolder fails, the
    // answer is false although the new file is already in place.
    if (close(file) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0)
        return !sync || syncFolder(path.parent_path());
    fs::remove(temporary, error);
    return false;
}

void removeCutShortWrites(const fs::path& path)
{
    const std::string file = path.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(path.parent_path().empty() ? "." : path.parent_path(), error), end;
         !error && entry != end; entry.increment(error))
    {
        std::error_code ignored;
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (isTemporaryOf(entry->path().filename().string(), file) &&
            entry->symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(entry->path(), ignored);
    }
}

bool isSafeRelativePath(std::string_view name)
{
    // Unsigned, so that bytes above 0x7f, as in UTF-8 names, do not count as below a space.
    const auto forbidden = [](unsigned char byte) { return byte < ' ' || byte == 0x7f || byte == '\\'; };
    // Two dots are refused anywhere, so "a..b" fails as well as "../a".
    return !name.empty() && name != "." && name.front() != '/' && name.find("..") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), forbidden);
}

bool isBareFileName(std::string_view name)
{
    return isSafeRelativePath(name) && name.find('/') == std::string_view::npos;
}

fs::path installFolder()
{
    std::error_code error;
    // A program at /opt/game/bin/run gives /opt/game. If the link cannot be read, the result is an
    // empty path.
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}
} // namespace host
