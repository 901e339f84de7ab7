// An empty folder that lasts as long as the object.
#pragma once

#include <cstdlib>
#include <filesystem>

class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
        std::string pattern = std::filesystem::temp_directory_path() / "frostmoor-XXXXXX";
        folder = mkdtemp(pattern.data());
    }
    // With two owners, the first to go would delete the folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    const std::filesystem::path& Path() const { return folder; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};
