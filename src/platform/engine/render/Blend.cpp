#include "platform/engine/render/Blend.h"

#include "platform/engine/render/Bands.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace engine
{
namespace
{
// Each product of two levels divided by 255, rounded down, as SDL divides them.
const std::array<std::array<uint8_t, 256>, 256>& overLevels()
{
    static const auto* const table = [] {
        auto* products = new std::array<std::array<uint8_t, 256>, 256>;
        for (uint32_t one = 0; one < 256; ++one)
            for (uint32_t other = 0; other < 256; ++other)
                (*products)[one][other] = static_cast<uint8_t>(one * other / 255);
        return products;
    }();
    return *table;
}

// Unfaded, SDL weighs the picture's pixel and the one below in 256ths, each rounded down, and a whole byte above the
// colours too; a clear pixel leaves the one below, an opaque one replaces it.
uint32_t blendWhole(uint32_t pixel, uint32_t below)
{
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0)
        return below;
    if (alpha == 255)
        return pixel;
    uint32_t blended = ((alpha * 255 >> 8) + ((below >> 24) * (255 - alpha) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        blended |= (((pixel >> shift & 0xff) * alpha >> 8) + ((below >> shift & 0xff) * (255 - alpha) >> 8)) << shift;
    return blended;
}

// Faded, it weighs the pixel's alpha by the opacity, the colours by that, and the one below by what shows through,
// each divided by 255 and rounded down (an opaque colour stays as it is); the byte above the colours is left clear.
uint32_t blendFaded(uint32_t pixel, uint32_t below, uint8_t opacity,
                    const std::array<std::array<uint8_t, 256>, 256>& over)
{
    const uint8_t alpha = over[pixel >> 24][opacity];
    const auto& cover = over[alpha];
    const auto& through = over[255 - alpha];
    uint32_t blended = 0;
    for (int shift = 0; shift < 24; shift += 8)
        blended |= (uint32_t{cover[pixel >> shift & 0xff]} + through[below >> shift & 0xff]) << shift;
    return blended;
}

// SDL's own blending of every alpha over every level, beside every level below, and blendCopy's of the same.
bool blendsAlike(uint8_t opacity)
{
    constexpr int kSide = 256;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> below(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    if (!picture || !below || picture->pitch != 4 * kSide || below->pitch != 4 * kSide)
        return false;
    auto* from = static_cast<uint32_t*>(picture->pixels);
    auto* into = static_cast<uint32_t*>(below->pixels);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x)
        {
            from[y * kSide + x] = y << 24 | x << 16 | (x * 7 + y) % 256 << 8 | (255 - x);
            into[y * kSide + x] = (x * 3 + y) % 256 << 24 | (x + y * 5) % 256 << 16 | (255 - x) << 8 | x;
        }
    std::vector<uint32_t> expected(into, into + kSide * kSide);
    blendCopy(from, kSide, expected.data(), kSide, kSide, kSide, opacity);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture.get(), opacity);
    return SDL_BlitSurface(picture.get(), nullptr, below.get(), nullptr) == 0 &&
           std::equal(expected.begin(), expected.end(), into);
}
} // namespace

bool blendsAsSdl()
{
    static const bool alike = blendsAlike(255) && blendsAlike(200) && blendsAlike(1);
    return alike;
}

void blendCopy(const uint32_t* from, int fromPitch, uint32_t* into, int intoPitch, int width, int height,
               uint8_t opacity)
{
    if (width <= 0 || height <= 0)
        return;
    const auto& over = overLevels();
    const auto blendRows = [&](int first, int past) {
        for (int row = first; row < past; ++row)
        {
            const uint32_t* pixels = from + static_cast<ptrdiff_t>(row) * fromPitch;
            uint32_t* line = into + static_cast<ptrdiff_t>(row) * intoPitch;
            if (opacity == 255)
                for (int x = 0; x < width; ++x)
                    line[x] = blendWhole(pixels[x], line[x]);
            else
                for (int x = 0; x < width; ++x)
                    line[x] = blendFaded(pixels[x], line[x], opacity, over);
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(height, std::max(1, 20'000 / width), std::cref(blendRows));
}
} // namespace engine
