#include "platform/host/Disk.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace host
{
namespace fs = std::filesystem;

namespace
{
bool writeAll(int file, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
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
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool writeFile(const fs::path& path, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::string temporary = path.string() + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0)
        return false;
    const bool written = writeAll(file, bytes);
    if (close(file) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    fs::remove(temporary, error);
    return false;
}

bool isSafeRelativePath(std::string_view name)
{
    const auto forbidden = [](unsigned char byte) { return byte < ' ' || byte == 0x7f || byte == '\\'; };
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
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}
} // namespace host
