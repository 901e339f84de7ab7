#include "platform/engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine
{
namespace
{
bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) != text.end();
}
} // namespace

bool prefersSoftwareRenderer(const RendererFacts& facts)
{
    // Mesa's rasterisers, and the fallback of other systems' OpenGL, which run on the processor.
    constexpr std::string_view kRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                 "gdi generic"};
    if (!facts.asked.empty() || facts.software || !facts.name.starts_with("opengl"))
        return false;
    return std::ranges::any_of(
        kRasterisers, [&](std::string_view rasteriser) { return containsIgnoringCase(facts.openGl, rasteriser); });
}
} // namespace engine
