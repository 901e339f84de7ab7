#include "platform/engine/render/Stretch.h"

#include "platform/engine/render/Bands.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine
{
namespace
{
// SDL's steps are in 16.16 fixed point, and its shares between two pixels in sevenths of a bit: out of 128.
constexpr int kShareBits = 7;
constexpr uint32_t kWhole = 1u << kShareBits;

// Where each pixel along one side comes from: the first of the two pixels it lies between, and its share of the
// second. Before the centre of the first pixel and past that of the last, it is the edge pixel itself.
struct Along
{
    std::vector<int> first;
    std::vector<uint32_t> share;

    Along(int from, int to) : first(static_cast<size_t>(to)), share(static_cast<size_t>(to))
    {
        const auto step = static_cast<int32_t>((static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to));
        // The centre of the first pixel, rounded as SDL rounds it, then back by half a pixel.
        int64_t at = ((int64_t{step} * 0x8000 + 0x8000) >> 16) - 0x8000;
        for (int i = 0; i < to; ++i, at += step)
        {
            const auto index = static_cast<int>(static_cast<uint32_t>(at) >> 16);
            if (at < 0)
                set(i, 0, 0);
            else if (index > from - 2)
                set(i, std::max(0, from - 2), from >= 2 ? kWhole : 0);
            else
                set(i, index, static_cast<uint32_t>(at >> (16 - kShareBits)) & (kWhole - 1));
        }
        // A side one pixel long has no second pixel: its edge is the pixel itself.
        if (from == 1)
            std::ranges::fill(share, 0u);
    }

    void set(int i, int index, uint32_t towards)
    {
        first[static_cast<size_t>(i)] = index;
        share[static_cast<size_t>(i)] = towards;
    }
};

using Channels = uint32_t __attribute__((vector_size(16)));
using OnePixel = uint8_t __attribute__((vector_size(4)));

Channels channelsOf(uint32_t pixel)
{
    OnePixel bytes;
    std::memcpy(&bytes, &pixel, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

// Between the four pixels around a place, each of the four bytes apart: down first and then across, rounded down
// once at the end, as SDL does on cores with vector instructions.
uint32_t betweenFour(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight, uint32_t across,
                     uint32_t down)
{
    const uint32_t up = kWhole - down;
    const Channels left = channelsOf(topLeft) * up + channelsOf(bottomLeft) * down;
    const Channels right = channelsOf(topRight) * up + channelsOf(bottomRight) * down;
    const Channels sum = (left * (kWhole - across) + right * across) >> (2 * kShareBits);
    const OnePixel pixel = __builtin_convertvector(sum, OnePixel);
    uint32_t result = 0;
    std::memcpy(&result, &pixel, sizeof result);
    return result;
}
} // namespace

// Each pixel between two rows of the picture and two columns.
void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch)
{
    stretchLinear(from, width, height, fromPitch, into, toWidth, toHeight, toPitch, {0, 0, toWidth, toHeight});
}

void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch, const Window& window)
{
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0 || window.left < 0 || window.top < 0 ||
        window.across <= 0 || window.down <= 0 || window.left + window.across > toWidth ||
        window.top + window.down > toHeight)
        return;
    const Along across(width, toWidth);
    const Along down(height, toHeight);
    const int second = width >= 2 ? 1 : 0;
    const auto stretchRows = [&](int firstRow, int pastRow) {
        for (int row = firstRow; row < pastRow; ++row)
        {
            const int top = down.first[static_cast<size_t>(window.top + row)];
            const uint32_t towards = down.share[static_cast<size_t>(window.top + row)];
            const uint32_t* upper = from + static_cast<ptrdiff_t>(top) * fromPitch;
            const uint32_t* lower = height >= 2 ? upper + fromPitch : upper;
            uint32_t* line = into + static_cast<ptrdiff_t>(row) * toPitch;
            for (int column = 0; column < window.across; ++column)
            {
                const auto at = static_cast<size_t>(window.left + column);
                const int left = across.first[at];
                line[column] = betweenFour(upper[left], upper[left + second], lower[left], lower[left + second],
                                           across.share[at], towards);
            }
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(window.down, std::max(1, 20'000 / window.across), std::cref(stretchRows));
}
} // namespace engine
