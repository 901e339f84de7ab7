// Where the game's files are found, and where it may write. Game thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files
{
// Ends in "/". Until set, the game's folder in the user's XDG data folder.
const std::string& writableFolder();
void setWritableFolder(const std::filesystem::path& folder);

// Behind the existing ones. A relative folder, such as "res/", lies in the game's install folder.
void addSearchPath(std::string_view folder);
const std::vector<std::string>& searchPaths();

// The first file of that name on the search paths, or an empty text. An absolute path stands for itself,
// and a name that would leave its folder is never found.
std::string fullPath(std::string_view name);
bool exists(std::string_view name);
std::optional<std::string> read(std::string_view name);
} // namespace engine::files
