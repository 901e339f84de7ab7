// Turns a layout entry into the JSON that the engine reads (see platform/engine/layout/LayoutFile.h).
#pragma once

#include "tools/bake/art/Catalogue.h"

namespace art
{
// Returns the file's text. Pictures that the layout draws itself are added to the catalogue, as loose files.
std::string compileLayout(const Statement& layout, Catalogue& catalogue);
} // namespace art
