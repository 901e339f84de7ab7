/*
 * Resolves the colours of the art files to premultiplied values. define() stores a finished value,
 * so a colour can build on names defined before it but not on later ones. colours() splits a list
 * and passes the items to colour(), which applies the modifiers from left to right.
 */
#include "tools/bake/art/Palette.h"

#include <algorithm>
#include <cctype>

namespace art
{
namespace
{
constexpr const char* kModifiers = "+-/";

std::optional<Colour> parseHex(const std::string& text)
{
    const auto isHex = [](unsigned char letter) { return std::isxdigit(letter) != 0; };
    if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), isHex))
        return std::nullopt;
    const auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255;
    };
    return Colour{channel(1), channel(3), channel(5), 1};
}
} // namespace

void Palette::define(const Statement& statement)
{
    Arguments arguments(statement);
    const std::string name = arguments.required("a name");
    // The value is resolved before the name is stored; a duplicate leaves the first value in place
    // and fails.
    if (!named.emplace(name, colour(arguments.required("a value"), arguments)).second)
        statement.fail("the colour '" + name + "' is already defined");
    arguments.finish();
}

Colour Palette::colour(const std::string& text, const Arguments& source) const
{
    // The base ends at the first '+', '-' or '/', so a name must contain none of these to be
    // found.
    size_t at = text.find_first_of(kModifiers);
    const std::string base = text.substr(0, at);
    auto result = named.contains(base) ? named.at(base) : parseHex(base);
    if (!result)
        source.fail("'" + text + "' is not a colour");
    while (at != std::string::npos)
    {
        const size_t end = text.find_first_of(kModifiers, at + 1);
        const float share = std::clamp(source.toNumber(text.substr(at + 1, end - at - 1)) / 100, 0.0f, 1.0f);
        // White and the night blue are scaled by alpha to stay premultiplied: `#000000/50+20`
        // mixes 20% of (0.5, 0.5, 0.5, 0.5) into black and gives 0.1 per channel at alpha 0.5.
        const float alpha = result->a;
        if (text[at] == '/')
            result = *result * share;
        else if (text[at] == '+')
            result = mix(*result, Colour{1, 1, 1, 1} * alpha, share);
        else // Shades lean to the blue of the night, which is livelier than black.
            result = mix(*result, Colour{0.03f, 0.02f, 0.12f, 1} * alpha, share);
        at = end;
    }
    return *result;
}

std::vector<Colour> Palette::colours(const std::string& text, const Arguments& source, float* width) const
{
    std::vector<std::string> parts = split(text, ',');
    // In `#ffffff,3` the 3 becomes the width; a lone `3` is read as a colour.
    if (width && parts.size() > 1 && parseNumber(parts.back()))
    {
        *width = std::max(source.toNumber(parts.back()), 0.0f);
        parts.pop_back();
    }
    std::vector<Colour> result;
    result.reserve(parts.size());
    for (const std::string& part : parts)
        result.push_back(colour(part, source));
    return result;
}

std::string Palette::fingerprint(const std::string& text) const
{
    std::string values;
    for (const auto& [name, value] : named)
    {
        // A plain substring search: `red` is also found in `bored`, which adds a value without
        // need but misses no name in use.
        if (text.find(name) == std::string::npos)
            continue;
        for (const float channel : {value.r, value.g, value.b, value.a})
            values += std::to_string(channel);
    }
    return values;
}
} // namespace art
