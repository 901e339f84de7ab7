// Whole files on the device's disk. Safe on any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host
{
std::optional<std::string> readFile(const std::filesystem::path& path);

enum class Durability
{
    Whole,  // a crash of the program leaves the old file or the new one
    Synced, // so does a power loss, at the cost of waiting for the disk
};

// Writes under a temporary name and renames, so the file is always whole. Only its owner can read it.
// Missing folders are made.
[[nodiscard]] bool writeFile(const std::filesystem::path& path, std::string_view bytes,
                             Durability durability = Durability::Whole);
// Removes the temporary files that writes of `path` left beside it when the program was killed before their rename,
// and nothing else. For the start of whatever owns the file.
void removeCutShortWrites(const std::filesystem::path& path);

// Whether a name from outside stays inside the folder that it is joined to; a bare name has no folders either.
bool isSafeRelativePath(std::string_view name);
bool isBareFileName(std::string_view name);

// The folder above the running program's own, which holds the baked res/ and served/.
std::filesystem::path installFolder();
} // namespace host
