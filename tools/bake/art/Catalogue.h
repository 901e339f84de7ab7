// Everything that the art files describe, expanded and by name.
#pragma once

#include "tools/bake/art/Palette.h"
#include "tools/bake/art/Script.h"

#include <filesystem>
#include <map>
#include <set>

namespace art
{
struct Catalogue
{
    // Reads every "*.art" file of the folder. Throws Error for the first bad entry or repeated name.
    static Catalogue read(const std::filesystem::path& folder);

    // Changes whenever the picture would: with its own words, its colours or the pictures that it uses.
    std::string fingerprint(const Statement& picture, int depth = 0) const;
    // Fails, at `user`, when there is no such picture.
    const Statement& picture(const std::string& name, const Statement& user) const;

    Palette palette;
    std::map<std::string, Statement> pictures;
    std::map<std::string, Statement> layouts;
    std::map<std::string, Statement> sounds;
    // The names of the pictures in each sheet; those under "" are loose files.
    std::map<std::string, std::set<std::string>> sheets;
};
} // namespace art
