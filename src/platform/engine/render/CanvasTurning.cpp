// Large pictures that turn from frame to frame, turned here over the part that shows, and the turns of the frame
// before, which tell whether one keeps its angle and whether a still holds SDL's own turning of it.
#include "platform/engine/render/Canvas.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <numbers>

namespace engine
{
namespace
{
Texture::Turned::Turn turnOf(const DrawCall& call)
{
    return {call.degrees, call.place.width, call.place.height, call.mirrored};
}

// Between two pixels, by `share` of 256 towards the second, each channel apart.
uint32_t between(uint32_t first, uint32_t second, uint32_t share)
{
    const uint32_t keep = 256 - share;
    const uint32_t redBlue = ((first & 0x00ff00ff) * keep + (second & 0x00ff00ff) * share) >> 8 & 0x00ff00ff;
    const uint32_t greenCover =
        (((first >> 8) & 0x00ff00ff) * keep + ((second >> 8) & 0x00ff00ff) * share) & 0xff00ff00;
    return redBlue | greenCover;
}

// Eight channels of 16 bits: two pixels side by side, or a pixel weighed two ways.
using Channels = uint16_t __attribute__((vector_size(16)));
using FourChannels = uint16_t __attribute__((vector_size(8)));
using TwoPixels = uint8_t __attribute__((vector_size(8)));
using OnePixel = uint8_t __attribute__((vector_size(4)));

Channels channelsOf(const uint32_t* pair)
{
    TwoPixels bytes;
    std::memcpy(&bytes, pair, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

Channels weights(uint32_t share)
{
    const auto keep = static_cast<uint16_t>(256 - share);
    const auto towards = static_cast<uint16_t>(share);
    return Channels{keep, keep, keep, keep, towards, towards, towards, towards};
}

// `between` across a pixel and the one on its right, the same below them, and then down, every channel at once. No
// sum reaches 16 bits, so each is the same as there.
uint32_t betweenFour(const uint32_t* corner, int width, uint32_t shareX, uint32_t shareY)
{
    const Channels across = weights(shareX);
    const Channels top = channelsOf(corner) * across;
    const Channels bottom = channelsOf(corner + width) * across;
    const Channels rows = (__builtin_shufflevector(top, bottom, 0, 1, 2, 3, 8, 9, 10, 11) +
                           __builtin_shufflevector(top, bottom, 4, 5, 6, 7, 12, 13, 14, 15)) >>
                          8;
    const Channels down = rows * weights(shareY);
    const FourChannels sum =
        (__builtin_shufflevector(down, down, 0, 1, 2, 3) + __builtin_shufflevector(down, down, 4, 5, 6, 7)) >> 8;
    const OnePixel pixel = __builtin_convertvector(sum, OnePixel);
    uint32_t result = 0;
    std::memcpy(&result, &pixel, sizeof result);
    return result;
}

// Turns a picture clockwise about the centre of its place, as SDL turns it, over the pixels of `region` alone, into
// rows `pitch` pixels apart. Each pixel is taken between the four nearest of the picture, with SDL's edges.
void turn(const Texture::Turned& from, const SDL_Rect& place, double degrees, bool mirrored, const SDL_Rect& region,
          uint32_t* into, int pitch)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double mirror = mirrored ? -1 : 1;
    // SDL mirrors the whole pixels of a place and keeps the share between them, which moves the picture by one pixel.
    const double mirrorShift = mirrored ? 1 : 0;
    const double toSourceX = from.width / static_cast<double>(place.w);
    const double toSourceY = from.height / static_cast<double>(place.h);
    const double centreX = place.x + place.w / 2.0;
    const double centreY = place.y + place.h / 2.0;
    constexpr double kOne = 65536;
    const int64_t stepX = std::llround(mirror * cosine * toSourceX * kOne);
    const int64_t stepY = std::llround(-sine * toSourceY * kOne);
    const int width = from.width;
    const int height = from.height;
    const uint32_t* pixels = from.pixels.data();
    const auto at = [&](int64_t x, int64_t y) {
        return pixels[std::clamp<int64_t>(y, 0, height - 1) * width + std::clamp<int64_t>(x, 0, width - 1)];
    };
    // SDL takes a pixel of the stretched picture only from between the centres of its first and last pixels; beyond
    // them it is clear.
    const double lowX = (0.5 * toSourceX - 0.5) * kOne;
    const double highX = ((place.w - 0.5) * toSourceX - 0.5) * kOne;
    const double lowY = (0.5 * toSourceY - 0.5) * kOne;
    const double highY = ((place.h - 0.5) * toSourceY - 0.5) * kOne;
    // The same bounds for whole numbers.
    const auto whole = [](double bound) { return static_cast<int64_t>(std::ceil(bound)); };
    const int64_t firstX = whole(lowX), pastX = whole(highX), firstY = whole(lowY), pastY = whole(highY);
    const auto turnRows = [&](int firstRow, int pastRow) {
        for (int row = firstRow; row < pastRow; ++row)
        {
            const double down = region.y + row + 0.5 - centreY;
            const double across = region.x + 0.5 - centreX;
            int64_t x = std::llround(
                ((across * cosine + down * sine) * mirror + place.w / 2.0 + mirrorShift) * toSourceX * kOne - kOne / 2);
            int64_t y = std::llround((down * cosine - across * sine + place.h / 2.0) * toSourceY * kOne - kOne / 2);
            uint32_t* line = into + static_cast<ptrdiff_t>(row) * pitch;
            // The columns whose pixels come from the picture or its edge; the others are clear.
            double first = 0;
            double last = region.w;
            const auto keepWithin = [&](int64_t start, int64_t step, double low, double high) {
                if (step == 0)
                {
                    if (start < low || start >= high)
                        last = first;
                    return;
                }
                const double one = (low - static_cast<double>(start)) / static_cast<double>(step);
                const double other = (high - static_cast<double>(start)) / static_cast<double>(step);
                first = std::max(first, std::floor(std::min(one, other)));
                last = std::min(last, std::ceil(std::max(one, other)) + 1);
            };
            keepWithin(x, stepX, lowX, highX);
            keepWithin(y, stepY, lowY, highY);
            const int from = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(region.w)));
            const int to = std::max(from, static_cast<int>(std::clamp(last, 0.0, static_cast<double>(region.w))));
            std::fill(line, line + from, 0u);
            std::fill(line + to, line + region.w, 0u);
            x += stepX * from;
            y += stepY * from;
            for (int column = from; column < to; ++column, x += stepX, y += stepY)
            {
                const int64_t left = x >> 16;
                const int64_t top = y >> 16;
                const auto shareX = static_cast<uint32_t>(x >> 8 & 0xff);
                const auto shareY = static_cast<uint32_t>(y >> 8 & 0xff);
                if (x < firstX || x >= pastX || y < firstY || y >= pastY)
                    line[column] = 0;
                else if (left >= 0 && top >= 0 && left < width - 1 && top < height - 1)
                    line[column] = betweenFour(pixels + top * width + left, width, shareX, shareY);
                else
                    line[column] = between(between(at(left, top), at(left + 1, top), shareX),
                                           between(at(left, top + 1), at(left + 1, top + 1), shareX), shareY);
            }
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(region.h, std::max(1, 20'000 / std::max(1, region.w)), std::cref(turnRows));
}
} // namespace

// SDL turns the whole of a picture, also what lies beyond the frame, and stretches it first where it is scaled. A
// picture that turns from frame to frame is turned here over the pixels that show, in one step, which differs from
// SDL's two by a little; one that keeps its angle is left to SDL from its second frame on, for SDL's own pixels.
bool Canvas::turnAlone(const DrawCall& call, const SDL_Rect& source, const SDL_Rect& place, const SDL_Rect& shown)
{
    Texture::Turned& turned = Texture::turnedOf(renderer, call.texture, source);
    if (SDL_GetRenderTarget(renderer))
        SDL_RenderSetClipRect(renderer, &shown);
    if (keepsItsTurn(call, source) || turned.pixels.empty())
        return false;

    const double radians = call.degrees * std::numbers::pi / 180;
    const double halfWidth = std::abs(place.w / 2.0 * std::cos(radians)) + std::abs(place.h / 2.0 * std::sin(radians));
    const double halfHeight = std::abs(place.w / 2.0 * std::sin(radians)) + std::abs(place.h / 2.0 * std::cos(radians));
    const double centreX = place.x + place.w / 2.0;
    const double centreY = place.y + place.h / 2.0;
    const int left = static_cast<int>(std::floor(centreX - halfWidth)) - 1;
    const int top = static_cast<int>(std::floor(centreY - halfHeight)) - 1;
    const SDL_Rect reach{left, top, static_cast<int>(std::ceil(centreX + halfWidth)) + 1 - left,
                         static_cast<int>(std::ceil(centreY + halfHeight)) + 1 - top};
    SDL_Rect region;
    if (!SDL_IntersectRect(&reach, &shown, &region))
        return true;
    if (!turned.shown || turned.shownWidth < region.w || turned.shownHeight < region.h)
    {
        if (turned.shown)
            SDL_DestroyTexture(turned.shown);
        turned.shownWidth = std::max(turned.shownWidth, region.w);
        turned.shownHeight = std::max(turned.shownHeight, region.h);
        turned.shown = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         turned.shownWidth, turned.shownHeight);
        if (!turned.shown)
            return false;
    }
    const SDL_Rect part{0, 0, region.w, region.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turned.shown, &part, &pixels, &pitch) != 0)
        return false;
    turn(turned, place, call.degrees, call.mirrored, region, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(turned.shown);
    SDL_SetTextureBlendMode(turned.shown, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(turned.shown, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(turned.shown, call.opacity);
    SDL_RenderCopy(renderer, turned.shown, &part, &region);
    return true;
}

bool Canvas::keepsItsTurn(const DrawCall& call, const SDL_Rect& source)
{
    Texture::Turned& turned = Texture::turnedOf(renderer, call.texture, source);
    if (turned.frame != frames)
    {
        turned.lastFrame = std::exchange(turned.thisFrame, {});
        turned.frame = frames;
    }
    const Texture::Turned::Turn drawing = turnOf(call);
    const bool kept = std::ranges::find(turned.lastFrame, drawing) != turned.lastFrame.end();
    if (std::ranges::find(turned.thisFrame, drawing) == turned.thisFrame.end())
        turned.thisFrame.push_back(drawing);
    return kept;
}

// A picture that turns anew in this frame is turned here, and a still has SDL's turning of it.
bool Canvas::holdsSdlsTurns(std::span<const DrawCall> calls)
{
    return std::ranges::all_of(calls, [this](const DrawCall& call) {
        if (!isTurnedHere(call))
            return true;
        const Texture::Turned& turned = Texture::turnedOf(renderer, call.texture, sourceOf(call));
        const std::vector<Texture::Turned::Turn>& before = turned.frame == frames ? turned.lastFrame : turned.thisFrame;
        return turned.pixels.empty() || std::ranges::find(before, turnOf(call)) != before.end();
    });
}
} // namespace engine
