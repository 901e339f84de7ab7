#include "platform/engine/render/Blend.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/PixelChannels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace engine
{
namespace
{
using namespace pixels;

// Unfaded, SDL weighs the picture's pixel and the one below in 256ths, each rounded down, and a whole byte above the
// colours too; a clear pixel leaves the one below, an opaque one replaces it.
uint32_t blendUnfaded(uint32_t pixel, uint32_t below)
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

// A product of two levels divided by 255 and rounded down, as SDL divides, for every product up to 255 * 255.
template <class Value>
Value divided(Value product)
{
    return (product + 1 + (product >> 8)) >> 8;
}

// Faded, SDL weighs the pixel's cover by the opacity, the colours by that, and the one below by what shows through,
// each divided by 255 and rounded down (an opaque colour stays as it is); the byte above the colours is left clear.
uint32_t blendFaded(uint32_t pixel, uint32_t below, uint8_t opacity)
{
    const uint32_t cover = divided((pixel >> 24) * opacity);
    uint32_t sum = 0;
    for (const int shift : {0, 8, 16})
        sum |= (divided((pixel >> shift & 0xff) * cover) + divided((255 - cover) * (below >> shift & 0xff))) << shift;
    return sum;
}

// The same, two pixels at a time, every channel at once.
void blendFadedRow(const uint32_t* from, uint32_t* into, int width, uint8_t opacity)
{
    int x = 0;
    for (; x + 2 <= width; x += 2)
    {
        const Channels pixel = channelsOf(from + x);
        const Channels below = channelsOf(into + x);
        const Channels cover =
            divided<Channels>(__builtin_shufflevector(pixel, pixel, 3, 3, 3, 3, 7, 7, 7, 7) * opacity);
        const Channels sum = divided<Channels>(pixel * cover) + divided<Channels>((255 - cover) * below);
        const TwoPixels bytes = __builtin_convertvector(sum, TwoPixels);
        uint32_t pair[2];
        std::memcpy(pair, &bytes, sizeof pair);
        into[x] = pair[0] & 0xffffff;
        into[x + 1] = pair[1] & 0xffffff;
    }
    for (; x < width; ++x)
        into[x] = blendFaded(from[x], into[x], opacity);
}

// Red and blue change places.
uint32_t swapped(uint32_t pixel)
{
    return (pixel & 0xff00ff00) | (pixel >> 16 & 0xff) | (pixel & 0xff) << 16;
}

// SDL's own blending of a picture of `format` with every cover over every level, beside every level below, and
// blendPicture's of the same pixels.
bool blendsAlike(uint32_t format, uint8_t opacity)
{
    constexpr int kSide = 256;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format), SDL_FreeSurface);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> below(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    if (!picture || !below || picture->pitch != 4 * kSide || below->pitch != 4 * kSide)
        return false;
    std::vector<uint32_t> from(kSide * kSide);
    auto* into = static_cast<uint32_t*>(below->pixels);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x)
        {
            from[y * kSide + x] = y << 24 | x << 16 | (x * 7 + y) % 256 << 8 | (255 - x);
            into[y * kSide + x] = (x * 3 + y) % 256 << 24 | (x + y * 5) % 256 << 16 | (255 - x) << 8 | x;
        }
    std::ranges::transform(from, static_cast<uint32_t*>(picture->pixels), [format](uint32_t pixel) {
        return format == SDL_PIXELFORMAT_ABGR8888 ? swapped(pixel) : pixel;
    });
    std::vector<uint32_t> expected(into, into + kSide * kSide);
    blendPicture(from.data(), kSide, expected.data(), kSide, kSide, kSide, opacity);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture.get(), opacity);
    return SDL_BlitSurface(picture.get(), nullptr, below.get(), nullptr) == 0 &&
           std::equal(expected.begin(), expected.end(), into);
}

// Unfaded and faded, for each format.
struct Alike
{
    bool unfaded = false, faded = false;

    explicit Alike(uint32_t format)
        : unfaded(blendsAlike(format, 255)), faded(blendsAlike(format, 200) && blendsAlike(format, 1))
    {
    }
    bool at(uint8_t opacity) const { return opacity == 255 ? unfaded : faded; }
};
} // namespace

bool blendsAsSdl(uint32_t format, uint8_t opacity)
{
    static const Alike argb(SDL_PIXELFORMAT_ARGB8888);
    static const Alike abgr(SDL_PIXELFORMAT_ABGR8888);
    return format == SDL_PIXELFORMAT_ARGB8888 ? argb.at(opacity)
                                              : format == SDL_PIXELFORMAT_ABGR8888 && abgr.at(opacity);
}

void blendPicture(const uint32_t* from, int fromPitch, uint32_t* into, int intoPitch, int width, int height,
                  uint8_t opacity)
{
    if (width <= 0 || height <= 0)
        return;
    const auto blendRows = [&](int first, int past) {
        for (int row = first; row < past; ++row)
        {
            const uint32_t* pixels = from + static_cast<ptrdiff_t>(row) * fromPitch;
            uint32_t* line = into + static_cast<ptrdiff_t>(row) * intoPitch;
            if (opacity == 255)
                for (int x = 0; x < width; ++x)
                    line[x] = blendUnfaded(pixels[x], line[x]);
            else
                blendFadedRow(pixels, line, width, opacity);
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels; faded pixels, blended two at a time,
    // from about 200,000, below which waking a helper costs more than it saves.
    const int least = opacity == 255 ? 20'000 : 200'000;
    inBands(height, std::max(1, least / width), std::cref(blendRows));
}

std::optional<FramePixels> framePixelsOf(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& place)
{
    if (SDL_GetRenderTarget(renderer))
        return std::nullopt;
    int width = 0;
    int height = 0;
    float scaleX = 0;
    float scaleY = 0;
    SDL_Rect viewport;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderGetViewport(renderer, &viewport);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->w != width || surface->h != height ||
        scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 || SDL_MUSTLOCK(surface))
        return std::nullopt;
    SDL_Rect area{0, 0, width, height};
    SDL_Rect clipped;
    if (SDL_RenderIsClipEnabled(renderer))
        SDL_RenderGetClipRect(renderer, &area);
    if (!SDL_IntersectRect(&area, &place, &clipped) || !SDL_IntersectRect(&clipped, &viewport, &area))
        area = {};
    else
        SDL_RenderFlush(renderer);
    return FramePixels{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, area};
}

void blendIntoFrame(const FramePixels& into, const uint32_t* pixels, int pitch, const SDL_Rect& place, uint8_t opacity)
{
    const SDL_Rect& area = into.area;
    blendPicture(pixels + static_cast<ptrdiff_t>(area.y - place.y) * pitch + (area.x - place.x), pitch,
                 into.pixels + static_cast<ptrdiff_t>(area.y) * into.pitch + area.x, into.pitch, area.w, area.h,
                 opacity);
}
} // namespace engine
