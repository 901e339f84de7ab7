#include "platform/engine/render/Stretch.h"

#include "platform/engine/render/Bands.h"

#include <algorithm>
#include <array>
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

// Eight channels of 16 bits: two pixels side by side.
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

FourChannels sumOfHalves(Channels channels)
{
    return __builtin_shufflevector(channels, channels, 0, 1, 2, 3) +
           __builtin_shufflevector(channels, channels, 4, 5, 6, 7);
}

// Between the four pixels around a place, the two above `upper` and the two below, each of the four bytes apart: down
// first and then across, rounded down once at the end, as SDL does on cores with vector instructions. Every step fits
// in 16 bits: each sum across is taken apart into its 128ths and what is left.
uint32_t betweenFour(const uint32_t* upper, const uint32_t* lower, uint32_t across, uint32_t down)
{
    const auto downward = static_cast<uint16_t>(down);
    const auto upward = static_cast<uint16_t>(kWhole - down);
    const Channels column = channelsOf(upper) * upward + channelsOf(lower) * downward;
    const auto right = static_cast<uint16_t>(across);
    const auto left = static_cast<uint16_t>(kWhole - across);
    const Channels weights{left, left, left, left, right, right, right, right};
    const FourChannels whole = sumOfHalves((column >> kShareBits) * weights);
    const FourChannels rest = sumOfHalves((column & (kWhole - 1)) * weights);
    const OnePixel pixel = __builtin_convertvector((whole + (rest >> kShareBits)) >> kShareBits, OnePixel);
    uint32_t result = 0;
    std::memcpy(&result, &pixel, sizeof result);
    return result;
}
} // namespace

// A pixel beside itself, for a picture one pixel wide.
std::array<uint32_t, 2> pair(uint32_t pixel)
{
    return {pixel, pixel};
}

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
                line[column] = second == 1 ? betweenFour(upper + left, lower + left, across.share[at], towards)
                                           : betweenFour(pair(upper[left]).data(), pair(lower[left]).data(),
                                                         across.share[at], towards);
            }
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(window.down, std::max(1, 20'000 / window.across), std::cref(stretchRows));
}
} // namespace engine
