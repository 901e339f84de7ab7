#include "platform/engine/render/Fill.h"

#include "platform/engine/render/Bands.h"

#include <algorithm>
#include <array>
#include <span>

namespace engine
{
// SDL weighs the colour by its opacity once, and each pixel below by what shows through, each rounded down; the byte
// above the colours is left clear.
void blendFill(uint32_t* pixels, int pitch, const SDL_Rect& area, SDL_Color color)
{
    if (area.w <= 0 || area.h <= 0)
        return;
    const uint32_t through = 255u - color.a;
    // What each level of each colour becomes.
    std::array<std::array<uint32_t, 256>, 3> blended{};
    const std::array<uint32_t, 3> levels{color.r, color.g, color.b};
    for (size_t colour = 0; colour < 3; ++colour)
        for (uint32_t level = 0; level < 256; ++level)
            blended[colour][level] = (level * through / 255 + levels[colour] * color.a / 255) << (16 - 8 * colour);
    const auto blendRows = [&](int first, int past) {
        for (int row = first; row < past; ++row)
            for (uint32_t& pixel :
                 std::span(pixels + static_cast<ptrdiff_t>(area.y + row) * pitch + area.x, static_cast<size_t>(area.w)))
                pixel = blended[0][pixel >> 16 & 0xff] | blended[1][pixel >> 8 & 0xff] | blended[2][pixel & 0xff];
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(area.h, std::max(1, 20'000 / area.w), std::cref(blendRows));
}
} // namespace engine
