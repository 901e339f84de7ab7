// SDL's linear stretching, to the pixel (Stretch.h).
#include "platform/engine/render/Stretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

// Stretching over the helper threads gives SDL's own linear stretch, to the pixel: enlarged, reduced, from one pixel
// along a side or two, and to a size that is not a whole multiple; and a part of it alone, the same pixels.
TEST(Stretch, StretchesAsSdlDoesToThePixel)
{
    struct Case
    {
        int width, height, toWidth, toHeight;
    };
    const Case cases[] = {{40, 30, 148, 66}, {40, 30, 17, 13},     {1, 5, 9, 20},  {7, 1, 30, 3},
                          {2, 2, 5, 5},      {300, 200, 301, 199}, {60, 60, 2, 2}, {640, 480, 960, 700}};
    uint32_t seed = 12345;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, c.toWidth, c.toHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < c.width * c.height; ++i)
            static_cast<uint32_t*>(from->pixels)[i] = seed = seed * 1664525 + 1013904223;
        ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, sdl, nullptr), 0);
        std::vector<uint32_t> ours(static_cast<size_t>(c.toWidth) * c.toHeight);
        stretchLinear(static_cast<const uint32_t*>(from->pixels), c.width, c.height, from->pitch / 4, ours.data(),
                      c.toWidth, c.toHeight, c.toWidth);
        int differing = 0;
        for (int y = 0; y < c.toHeight; ++y)
            for (int x = 0; x < c.toWidth; ++x)
                differing += ours[static_cast<size_t>(y) * c.toWidth + x] !=
                             static_cast<const uint32_t*>(sdl->pixels)[y * sdl->pitch / 4 + x];
        EXPECT_EQ(differing, 0);
        // A part of the stretch alone: its right and lower thirds.
        const VisiblePart window{c.toWidth / 3, c.toHeight / 3, c.toWidth - c.toWidth / 3, c.toHeight - c.toHeight / 3};
        std::vector<uint32_t> part(static_cast<size_t>(window.across) * window.down);
        stretchLinear(static_cast<const uint32_t*>(from->pixels), c.width, c.height, from->pitch / 4, part.data(),
                      c.toWidth, c.toHeight, window.across, window);
        int differingInPart = 0;
        for (int y = 0; y < window.down; ++y)
            for (int x = 0; x < window.across; ++x)
                differingInPart += part[static_cast<size_t>(y) * window.across + x] !=
                                   ours[static_cast<size_t>(y + window.top) * c.toWidth + x + window.left];
        EXPECT_EQ(differingInPart, 0);
        SDL_FreeSurface(from);
        SDL_FreeSurface(sdl);
    }
}

// The pixels that stretchedRun names, along each side, are made of the run of source pixels alone, enlarged or reduced
// by any ratio, also a few pixels stretched hundreds of times over, where SDL's steps drift by pixels: a run of one
// colour among others stretches to that very colour over them.
TEST(Stretch, ARunOfSourcePixelsStretchesOverThePixelsNamedForIt)
{
    uint32_t seed = 7;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<int>((seed >> 8) % below);
    };
    constexpr uint32_t kRun = 0xff405060;
    // A source and the size that it is stretched to, each as a width and a height, random where they are none.
    struct Sizes
    {
        int width = 0, height = 0, toWidth = 0, toHeight = 0;
    };
    std::vector<Sizes> stretches(1500);
    for (const Sizes large : {Sizes{3, 2, 1200, 3}, Sizes{10, 3, 2000, 7}, Sizes{2, 10, 3, 4000}, Sizes{7, 2, 4000, 2}})
        for (int trial = 0; trial < 20; ++trial)
            stretches.push_back(large);
    int named = 0;
    for (const Sizes& sizes : stretches)
    {
        const int width = sizes.width ? sizes.width : 1 + next(120);
        const int height = sizes.height ? sizes.height : 1 + next(40);
        const int left = next(static_cast<uint32_t>(width));
        const int right = left + 1 + next(static_cast<uint32_t>(width - left));
        const int top = next(static_cast<uint32_t>(height));
        const int bottom = top + 1 + next(static_cast<uint32_t>(height - top));
        std::vector<uint32_t> from(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                from[static_cast<size_t>(y) * width + x] =
                    x >= left && x < right && y >= top && y < bottom ? kRun : 0x80c0e0f0u - 0x01010101u * ((x + y) % 7);
        const int toWidth = sizes.toWidth ? sizes.toWidth : 1 + next(static_cast<uint32_t>(3 * width));
        const int toHeight = sizes.toHeight ? sizes.toHeight : 1 + next(static_cast<uint32_t>(3 * height));
        std::vector<uint32_t> into(static_cast<size_t>(toWidth) * toHeight);
        stretchLinear(from.data(), width, height, width, into.data(), toWidth, toHeight, toWidth);
        const auto [first, past] = stretchedRun(left, right, width, toWidth);
        const auto [firstRow, pastRow] = stretchedRun(top, bottom, height, toHeight);
        for (int y = std::max(0, firstRow); y < std::min(pastRow, toHeight); ++y)
            for (int x = std::max(0, first); x < std::min(past, toWidth); ++x, ++named)
                ASSERT_EQ(into[static_cast<size_t>(y) * toWidth + x], kRun)
                    << width << " x " << height << " to " << toWidth << " x " << toHeight << ", the run " << left
                    << " to " << right << " across and " << top << " to " << bottom << " down, at " << x << ", " << y;
    }
    EXPECT_GT(named, 100'000);
}
