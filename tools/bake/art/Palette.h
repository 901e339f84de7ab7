// Colours as the art files write them: "#rrggbb", or a name, followed by "+20" (lighter), "-20" (darker), "/50"
// (alpha).
#pragma once

#include "tools/bake/art/Arguments.h"
#include "tools/bake/art/Image.h"

#include <map>

namespace art
{
class Palette
{
public:
    // Takes a `colour NAME VALUE` statement.
    void define(const Statement& statement);
    Colour colour(const std::string& text, const Arguments& source) const;
    // Colours separated by commas. Where `width` is given, a number at the end of the list is stored there.
    std::vector<Colour> colours(const std::string& text, const Arguments& source, float* width = nullptr) const;
    // Changes when a colour named in the text does.
    std::string fingerprint(const std::string& text) const;

private:
    std::map<std::string, Colour> named;
};
} // namespace art
