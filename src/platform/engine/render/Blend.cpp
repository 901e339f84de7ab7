#include "platform/engine/render/Blend.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/PixelChannels.h"
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/render/TurnedPictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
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
uint32_t blendFadedPixel(uint32_t pixel, uint32_t below, uint8_t opacity)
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
        into[x] = blendFadedPixel(from[x], into[x], opacity);
}

// Red and blue change places.
uint32_t swapped(uint32_t pixel)
{
    return (pixel & 0xff00ff00) | (pixel >> 16 & 0xff) | (pixel & 0xff) << 16;
}

// SDL's own blending of a picture of `format` with every cover over every level of red, over other pixels below, and
// blendPicture's of the same pixels.
bool blitsAsBlendPicture(uint32_t format, uint8_t opacity)
{
    constexpr int kSide = 256;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format), SDL_FreeSurface);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> below(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, Blending::kFrameFormat), SDL_FreeSurface);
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

bool isUnscaled(const SDL_Rect& source, const SDL_Rect& place)
{
    return source.w == place.w && source.h == place.h;
}
} // namespace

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
    const int least = opacity == 255 ? kLeastPixelsInABand : kLeastPixelsInABandOfPairs;
    inBands(height, std::max(1, least / width), std::cref(blendRows));
}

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
    inBands(area.h, std::max(1, kLeastPixelsInABandOfLookUps / area.w), std::cref(blendRows));
}

const SdlBlending& SdlBlending::onThisMachine()
{
    static const SdlBlending found = [] {
        SdlBlending sdl;
        sdl.argb = SdlBlending::found(SDL_PIXELFORMAT_ARGB8888);
        sdl.abgr = SdlBlending::found(SDL_PIXELFORMAT_ABGR8888);
        return sdl;
    }();
    return found;
}

SdlBlending::Alike SdlBlending::found(uint32_t format)
{
    return {.unfaded = blitsAsBlendPicture(format, 255),
            .faded = blitsAsBlendPicture(format, 200) && blitsAsBlendPicture(format, 1)};
}

bool SdlBlending::blendsAlike(uint32_t format, uint8_t opacity) const
{
    const Alike* alike = format == SDL_PIXELFORMAT_ARGB8888   ? &argb
                         : format == SDL_PIXELFORMAT_ABGR8888 ? &abgr
                                                              : nullptr;
    return alike && (opacity == 255 ? alike->unfaded : alike->faded);
}

Blending::Blending(SDL_Renderer* renderer, SDL_Surface* memory, bool software, ReadBacks& readBacks,
                   std::optional<SdlBlending> sdl)
    : renderer(renderer), memory(memory), software(software), readBacks(readBacks),
      sdl(!software ? SdlBlending{}
          : sdl     ? *sdl
                    : SdlBlending::onThisMachine())
{
}

bool Blending::fill(const DrawCall& call)
{
    const SDL_Rect place = placeOf(call);
    if (!software || call.opacity == 255 || int64_t{place.w} * place.h < kLeastFill)
        return false;
    const std::optional<FramePixels> into = framePixels(place);
    if (!into)
        return false;
    if (!SDL_RectEmpty(&into->area))
        blendFill(into->pixels, into->pitch, into->area, {call.color.r, call.color.g, call.color.b, call.opacity});
    return true;
}

// An opaque picture drawn unfaded is SDL's, which draws it unblended.
bool Blending::picture(const DrawCall& call, const StretchedCopies::Drawing& drawing)
{
    const Color tint = drawing.tinted ? kWhite : call.color;
    if (!software || TurnedPictures::isTurned(call) || tint != kWhite || (drawing.opaque && call.opacity == 255) ||
        !isUnscaled(drawing.source, drawing.place))
        return false;
    // A copy made for this drawing alone is not worth reading back: in the canvas's own layout, where its picture has
    // it, it is a picture of the canvas's own, and in any other it is SDL's.
    return (call.opacity != 255 && !drawing.once && fadedPicture(drawing, call.opacity)) ||
           ownPicture(drawing, call.opacity);
}

// Such as the glow that pulses over the main page's sky.
bool Blending::fadedPicture(const StretchedCopies::Drawing& drawing, uint8_t opacity)
{
    uint32_t format = 0;
    if (SDL_QueryTexture(drawing.texture, &format, nullptr, nullptr, nullptr) != 0 || !sdl.blendsAlike(format, opacity))
        return false;
    const std::optional<FramePixels> into = framePixels(drawing.place);
    if (!into || SDL_RectEmpty(&into->area))
        return into.has_value();
    const ReadBacks::Pixels pixels =
        readBacks.readOnce(drawing.texture, drawing.number, drawing.source, SDL_PIXELFORMAT_ARGB8888);
    if (pixels->empty())
        return false;
    blendInto(*into, pixels->data(), drawing.source.w, drawing.place, opacity);
    return true;
}

// Such as a piece of a growing box.
bool Blending::ownPicture(const StretchedCopies::Drawing& drawing, uint8_t opacity)
{
    const SDL_Rect& place = drawing.place;
    uint32_t format = 0;
    int access = 0;
    if (int64_t{place.w} * place.h < kLeastOwnPicture ||
        SDL_QueryTexture(drawing.texture, &format, &access, nullptr, nullptr) != 0 ||
        format != GrowingTexture::kOwnPicture.format || access != GrowingTexture::kOwnPicture.access ||
        !sdl.blendsAlike(format, opacity))
        return false;
    const std::optional<FramePixels> into = framePixels(place);
    void* pixels = nullptr;
    int pitch = 0;
    if (!into || SDL_RectEmpty(&into->area))
        return into.has_value();
    // Locked only to be read: the software renderer hands over the texture's own pixels, and changes none.
    if (SDL_LockTexture(drawing.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const SDL_Rect& source = drawing.source;
    blendInto(*into, static_cast<const uint32_t*>(pixels) + static_cast<ptrdiff_t>(source.y) * (pitch / 4) + source.x,
              pitch / 4, place, opacity);
    SDL_UnlockTexture(drawing.texture);
    return true;
}

bool Blending::blendMadePixels(const SDL_Rect& region, Color tint, uint8_t opacity, const MakePixels& make)
{
    if (!software || opacity == 255 || tint != kWhite || !sdl.blendsAlike(SDL_PIXELFORMAT_ARGB8888, opacity))
        return false;
    const std::optional<FramePixels> into = framePixels(region);
    if (!into)
        return false;
    if (!SDL_RectEmpty(&into->area))
        blendInto(*into, make(into->area), into->area.w, into->area, opacity);
    return true;
}

std::optional<Blending::FramePixels> Blending::framePixels(const SDL_Rect& place) const
{
    SDL_Surface* surface = memory ? memory : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer));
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
    if (!surface || surface->format->format != kFrameFormat || surface->w != width || surface->h != height ||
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

void Blending::blendInto(const FramePixels& into, const uint32_t* pixels, int pitch, const SDL_Rect& place,
                         uint8_t opacity)
{
    const SDL_Rect& area = into.area;
    blendPicture(pixels + static_cast<ptrdiff_t>(area.y - place.y) * pitch + (area.x - place.x), pitch,
                 into.pixels + static_cast<ptrdiff_t>(area.y) * into.pitch + area.x, into.pitch, area.w, area.h,
                 opacity);
}
} // namespace engine
