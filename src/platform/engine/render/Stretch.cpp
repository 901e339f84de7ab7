#include "platform/engine/render/Stretch.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/PixelChannels.h"

#include <algorithm>
#include <cmath>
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

using namespace pixels;
using FourPixels = uint8_t __attribute__((vector_size(16)));
using SixteenChannels = uint16_t __attribute__((vector_size(32)));

// Two source pixels, each as its four channels taken down between the row above and the one below.
Channels twoOf(const uint16_t* down, int first, int second)
{
    FourChannels one, other;
    std::memcpy(&one, down + 4 * first, sizeof one);
    std::memcpy(&other, down + 4 * second, sizeof other);
    return __builtin_shufflevector(one, other, 0, 1, 2, 3, 4, 5, 6, 7);
}

// Two pixels side by side, across between the source pixels on their left and those on their right, already taken
// down in 128ths; rounded down once at the end, as SDL does on cores with vector instructions. Every step fits in 16
// bits: each sum across is taken apart into its 128ths and what is left.
TwoPixels across(Channels left, Channels right, Channels leftShare, Channels rightShare)
{
    const Channels in128ths = (left >> kShareBits) * leftShare + (right >> kShareBits) * rightShare;
    const Channels rest = (left & (kWhole - 1)) * leftShare + (right & (kWhole - 1)) * rightShare;
    return __builtin_convertvector((in128ths + (rest >> kShareBits)) >> kShareBits, TwoPixels);
}

// Two pixels of a line across: the source columns on their left, and their shares of the column on the right of each.
struct PixelPair
{
    int first, second;
    Channels leftShare, rightShare;
};

// The pairs of pixels of the visible part's lines, from the source columns from `firstColumn` on; an odd pixel at the
// end is its own pair.
std::vector<PixelPair> pairsOf(const Along& columns, const VisiblePart& visible, int firstColumn)
{
    std::vector<PixelPair> pairs(static_cast<size_t>(visible.across + 1) / 2);
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const auto one = static_cast<size_t>(visible.left) + 2 * i;
        const size_t other = std::min(one + 1, static_cast<size_t>(visible.left + visible.across - 1));
        const auto right = static_cast<uint16_t>(columns.share[one]);
        const auto nextRight = static_cast<uint16_t>(columns.share[other]);
        const auto left = static_cast<uint16_t>(kWhole - right);
        const auto nextLeft = static_cast<uint16_t>(kWhole - nextRight);
        pairs[i] = {columns.first[one] - firstColumn, columns.first[other] - firstColumn,
                    Channels{left, left, left, left, nextLeft, nextLeft, nextLeft, nextLeft},
                    Channels{right, right, right, right, nextRight, nextRight, nextRight, nextRight}};
    }
    return pairs;
}

// Each of `span` source columns between the row `upper` and the row `lower`, by their shares, into `down`.
void takeDown(const uint32_t* upper, const uint32_t* lower, int span, uint16_t upward, uint16_t downward,
              std::vector<uint16_t>& down)
{
    // Four source pixels at a time, then two, then one.
    int column = 0;
    for (; column + 3 < span; column += 4)
    {
        FourPixels above, below;
        std::memcpy(&above, upper + column, sizeof above);
        std::memcpy(&below, lower + column, sizeof below);
        const SixteenChannels four = __builtin_convertvector(above, SixteenChannels) * upward +
                                     __builtin_convertvector(below, SixteenChannels) * downward;
        std::memcpy(&down[4 * static_cast<size_t>(column)], &four, sizeof four);
    }
    for (; column + 1 < span; column += 2)
    {
        const Channels both = channelsOf(upper + column) * upward + channelsOf(lower + column) * downward;
        std::memcpy(&down[4 * static_cast<size_t>(column)], &both, sizeof both);
    }
    if (column < span)
    {
        const FourChannels one = channelsOf(upper[column]) * upward + channelsOf(lower[column]) * downward;
        std::memcpy(&down[4 * static_cast<size_t>(column)], &one, sizeof one);
    }
}

// A line of `count` pixels across the columns taken down, two pixels at a time.
void acrossLine(const std::vector<uint16_t>& down, const std::vector<PixelPair>& pairs, int count, uint32_t* line)
{
    const auto pixelsAt = [&](size_t i) {
        const PixelPair& pair = pairs[i];
        return across(twoOf(down.data(), pair.first, pair.second), twoOf(down.data(), pair.first + 1, pair.second + 1),
                      pair.leftShare, pair.rightShare);
    };
    const auto fullPairs = static_cast<size_t>(count / 2);
    for (size_t i = 0; i < fullPairs; ++i)
    {
        const TwoPixels two = pixelsAt(i);
        std::memcpy(line + 2 * i, &two, sizeof two);
    }
    if (fullPairs < pairs.size())
    {
        const TwoPixels two = pixelsAt(fullPairs);
        std::memcpy(line + 2 * fullPairs, &two, sizeof(uint32_t));
    }
}
} // namespace

// The centre of a pixel of the stretch lies at (x + 0.5) * from / to - 0.5 of the source's pixels: from one pixel in
// from the first whose centre lies at `first` or beyond, to two in from the last whose centre lies at `past - 1` or
// before. SDL's step falls short of from / to by less than a 65536th of a source pixel, so that its centres fall
// behind by up to to * to / (from * 65536) pixels of the stretch at its end; so many more are spared at each end.
std::pair<int, int> stretchedRun(int first, int past, int from, int to)
{
    const double scale = static_cast<double>(to) / from;
    const auto behind = static_cast<int>(int64_t{to} * to / (int64_t{from} << 16));
    return {static_cast<int>(std::ceil((first + 0.5) * scale - 0.5)) + 1 + behind,
            static_cast<int>(std::floor((past - 0.5) * scale - 0.5)) - 1 - behind};
}

// Each pixel between two rows of the picture and two columns.
void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch)
{
    stretchLinear(from, width, height, fromPitch, into, toWidth, toHeight, toPitch, {0, 0, toWidth, toHeight});
}

void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch, const VisiblePart& visible)
{
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0 || visible.left < 0 || visible.top < 0 ||
        visible.across <= 0 || visible.down <= 0 || visible.left + visible.across > toWidth ||
        visible.top + visible.down > toHeight)
        return;
    const Along columns(width, toWidth);
    const Along rows(height, toHeight);
    // The source columns that the visible part's pixels lie between, and each pair of pixels' shares of theirs.
    const int firstColumn = columns.first[static_cast<size_t>(visible.left)];
    const int pastColumn = std::min(width, columns.first[static_cast<size_t>(visible.left + visible.across - 1)] + 2);
    const std::vector<PixelPair> pairs = pairsOf(columns, visible, firstColumn);
    const auto stretchRows = [&](int firstRow, int pastRow) {
        // Each source column of the band's current row pair, taken down once for every pixel across that uses it; a
        // picture one pixel wide has its pixel beside itself.
        const int span = pastColumn - firstColumn;
        std::vector<uint16_t> down(4 * static_cast<size_t>(span + 1));
        for (int row = firstRow; row < pastRow; ++row)
        {
            const auto at = static_cast<size_t>(visible.top + row);
            const uint32_t* upper = from + static_cast<ptrdiff_t>(rows.first[at]) * fromPitch + firstColumn;
            const uint32_t* lower = height >= 2 ? upper + fromPitch : upper;
            const auto downward = static_cast<uint16_t>(rows.share[at]);
            takeDown(upper, lower, span, static_cast<uint16_t>(kWhole - downward), downward, down);
            if (width == 1)
                std::memcpy(&down[4], &down[0], 8);
            // Then across, two pixels of the line at a time.
            acrossLine(down, pairs, visible.across, into + static_cast<ptrdiff_t>(row) * toPitch);
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(visible.down, std::max(1, kLeastPixelsInABand / visible.across), std::cref(stretchRows));
}
} // namespace engine
