/*
 * Turns a value into a list of timeline names and plays one layout instance for each, at a fixed
 * spacing.
 */
#include "ui/animation/NumAction.h"

namespace
{
constexpr Size kGlyphSize{20, 40};
// Indexed by eAttribute, so the order must match it.
constexpr const char* kAttributeTimelines[] = {"bat", "att", "st", "def", "hp"};
} // namespace

CNumAction* CNumAction::Create(int value, const std::string& file, bool sign)
{
    auto* number = make<CNumAction>();
    number->Init(value, file, sign);
    return number;
}

CNumAction* CNumAction::CreateExtensive(int value, const std::string& file, bool sign, int attribute)
{
    auto* number = make<CNumAction>();
    number->InitExtensive(value, file, sign, attribute);
    return number;
}

void CNumAction::Init(int value, const std::string& file, bool sign)
{
    std::vector<std::string> glyphs;
    if (sign)
        glyphs.emplace_back(value < 0 ? "minus" : "plus");
    // llabs works in long long, so even the lowest int has an absolute value. Zero counts as
    // positive above and gets "plus".
    for (const char digit : std::to_string(std::llabs(value)))
        glyphs.emplace_back(1, digit);

    // With a sign, -35 makes three glyphs at x 0, 20 and 40, in a size of 60 by 40.
    setContentSize({kGlyphSize.width * glyphs.size(), kGlyphSize.height});
    for (size_t i = 0; i < glyphs.size(); ++i)
        playLayout(this, file, glyphs[i], {kGlyphSize.width * i, 0});
}

void CNumAction::InitExtensive(int value, const std::string& file, bool sign, int attribute)
{
    Init(value, file, sign);
    if (attribute >= TAG_POWER && attribute <= TAG_LIVES)
        playLayout(this, file, kAttributeTimelines[attribute], {width(), 0});
}
