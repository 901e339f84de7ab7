/*
 * Resolves content names against an ordered list of search folders, and keeps the one folder for
 * writing. Lookups all go through fullPath, where an empty text means not found. Folders are
 * stored with a closing slash, so a name can simply be appended.
 */
#include "platform/engine/files/Files.h"

#include "platform/host/Disk.h"
#include "platform/host/Fresh.h"

#include <algorithm>
#include <cstdlib>

namespace engine::files
{
namespace fs = std::filesystem;

namespace
{
std::string chosenFolder;
std::vector<std::string> paths;
const fresh::Forget forgetFolders([] {
    chosenFolder.clear();
    paths.clear();
});

fs::path defaultFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "frostmoor";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/frostmoor";
}

bool isFile(const std::string& path)
{
    std::error_code error;
    // With the error code, an unreadable path counts as no file instead of throwing.
    return fs::is_regular_file(path, error);
}
} // namespace

const std::string& writableFolder()
{
    if (chosenFolder.empty())
        setWritableFolder(defaultFolder());
    return chosenFolder;
}

void setWritableFolder(const fs::path& folder)
{
    // Joining with an empty name adds the closing slash, and does not double one already there.
    // Made absolute, the folder survives a change of working directory.
    chosenFolder = fs::absolute(folder) / "";
}

void addSearchPath(std::string_view folder)
{
    // An absolute folder replaces the install folder in this join.
    const std::string path = host::installFolder() / folder / "";
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

const std::vector<std::string>& searchPaths()
{
    return paths;
}

std::string fullPath(std::string_view name)
{
    if (name.starts_with('/'))
        return isFile(std::string(name)) ? std::string(name) : "";
    if (!host::isSafeRelativePath(name))
        return {};
    // Each path is a copy, so appending the name leaves the stored folder as it was.
    for (std::string path : paths)
        if (isFile(path += name))
            return path;
    return {};
}

bool exists(std::string_view name)
{
    return !fullPath(name).empty();
}

std::optional<std::string> read(std::string_view name)
{
    return host::readFile(fullPath(name));
}
} // namespace engine::files
