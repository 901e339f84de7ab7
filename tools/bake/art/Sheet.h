// Packs pictures into one PNG with an XML index.
#pragma once

#include "tools/bake/art/Image.h"

#include <map>
#include <string>

namespace art
{
// Writes NAME.png and NAME.plist into the folder. Throws when the pictures do not fit a texture.
void writeSheet(const std::filesystem::path& folder, const std::string& name,
                const std::map<std::string, Image>& pictures);
// Writes one picture that shows them all, named, for a person to look at.
void writeContactSheet(const std::filesystem::path& file, const std::map<std::string, Image>& pictures);
} // namespace art
