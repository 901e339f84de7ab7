// What the drawing tests share: a sheet of four colours, pictures of their own, and ways to draw a frame and compare
// it with the same calls made otherwise.
#pragma once

#include "platform/engine/files/Files.h"
#include "platform/engine/render/Texture.h"
#include "support/Driver.h"
#include "ui/Widgets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <gmock/gmock.h>

namespace drawing
{
constexpr Color kBlue{0, 0, 255};
constexpr Color kBackground{30, 160, 90};

// 40 x 30, every pixel of its own colour and translucency, from clear to opaque.
inline void SaveRamp(const std::string& file)
{
    SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < ramp->h; ++y)
        for (int x = 0; x < ramp->w; ++x)
            static_cast<uint32_t*>(ramp->pixels)[y * ramp->w + x] =
                SDL_MapRGBA(ramp->format, x * 6, y * 8, (x * y) % 256, std::min(255, (x + y) * 5));
    EXPECT_EQ(IMG_SavePNG(ramp, file.c_str()), 0);
    SDL_FreeSurface(ramp);
}

// The calls as SDL's software renderer makes them, stretching every scaled picture itself.
inline void DrawWithSdlAlone(SDL_Renderer* renderer, const std::vector<DrawCall>& calls)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCall& call : calls)
    {
        const SDL_Rect place{call.place.x, call.place.y, call.place.width, call.place.height};
        const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
        if (call.kind == DrawCall::Kind::Clip)
            SDL_RenderSetClipRect(renderer, &place);
        else if (call.kind == DrawCall::Kind::Fill)
        {
            SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.opacity);
            SDL_RenderFillRect(renderer, &place);
        }
        else if (call.kind == DrawCall::Kind::Picture)
        {
            SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.opacity);
            SDL_RenderCopyEx(renderer, call.texture, &source, &place, call.degrees, nullptr,
                             call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        else
            ADD_FAILURE() << "no such call expected";
    }
}

// Walks the scene for its calls, and makes them as the canvas makes them.
inline std::vector<DrawCall> DrawRecorded(Canvas& canvas)
{
    std::vector<DrawCall> calls;
    canvas.recordInto(&calls);
    director().draw(canvas);
    canvas.present();
    canvas.recordInto(nullptr);
    for (const DrawCall& call : calls)
        canvas.execute(call);
    return calls;
}

inline std::vector<uint32_t> Frame(SDL_Renderer* renderer)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4);
    for (uint32_t& pixel : pixels)
        pixel &= 0xffffff;
    return pixels;
}

// Draws three frames, by which the canvas keeps a stretched copy of what is drawn scaled, and expects that it does;
// the last frame's calls.
inline std::vector<DrawCall> DrawnTillKeptStretched(Canvas& canvas)
{
    std::vector<DrawCall> calls;
    const size_t keptBefore = canvas.stretchedBytes();
    for (int frame = 0; frame < 3; ++frame)
        calls = DrawRecorded(canvas);
    EXPECT_GT(canvas.stretchedBytes(), keptBefore);
    return calls;
}

// Expects the frame as it stands to be, pixel for pixel, what SDL alone makes of the calls that drew it, which the
// frame then holds.
inline void ExpectAsSdlAloneDraws(SDL_Renderer* renderer, std::vector<DrawCall> calls)
{
    const std::vector<uint32_t> drawn = Frame(renderer);
    std::erase_if(calls, [](const DrawCall& call) { return call.kind == DrawCall::Kind::Clear; });
    DrawWithSdlAlone(renderer, calls);
    const std::vector<uint32_t> bySdl = Frame(renderer);
    EXPECT_EQ(std::ranges::mismatch(drawn, bySdl).in1 - drawn.begin(), static_cast<ptrdiff_t>(drawn.size()))
        << "the first pixel that differs";
}

struct Difference
{
    int largest = 0;
    double mean = 0;
    double shareOver = 0; // of pixels that differ by more than a few levels
};

// Over the pixels that show something other than the background in either frame.
inline Difference Compare(const std::vector<uint32_t>& one, const std::vector<uint32_t>& other, int few = 8)
{
    constexpr uint32_t background = uint32_t{kBackground.r} << 16 | uint32_t{kBackground.g} << 8 | kBackground.b;
    Difference difference;
    size_t over = 0;
    size_t counted = 0;
    for (size_t i = 0; i < one.size(); ++i)
    {
        if (one[i] == background && other[i] == background)
            continue;
        ++counted;
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(
                most, std::abs(static_cast<int>(one[i] >> shift & 0xff) - static_cast<int>(other[i] >> shift & 0xff)));
        difference.largest = std::max(difference.largest, most);
        difference.mean += most;
        over += most > few;
    }
    EXPECT_GT(counted, 0u);
    difference.mean /= static_cast<double>(std::max<size_t>(counted, 1));
    difference.shareOver = static_cast<double>(over) / static_cast<double>(std::max<size_t>(counted, 1));
    return difference;
}

// A picture of the canvas's own, 64 x 64, whose every pixel is `level` in each channel.
inline void PaintAll(Uploads& uploads, SDL_Texture* picture, uint8_t level)
{
    const TextureWrite into(uploads, picture);
    ASSERT_TRUE(into);
    for (int y = 0; y < 64; ++y)
        std::fill_n(into.rows() + static_cast<ptrdiff_t>(y) * into.pitch(), 64, 0x01010101u * level);
}

inline std::vector<uint32_t> DrawnFrame(Driver& driver)
{
    director().draw(driver.GetCanvas());
    driver.GetCanvas().present();
    return Frame(driver.GetCanvas().getRenderer());
}
} // namespace drawing

class Drawing : public testing::Test
{
protected:
    Drawing()
    {
        // 60 x 60: red at the top left, green at the top right, blue at the bottom left, white at the bottom right.
        Canvas sheet(Size{60, 60});
        sheet.beginFrame({});
        sheet.fillRect({0, 0, 30, 30}, {{}, kRed, 255});
        sheet.fillRect({30, 0, 30, 30}, {{}, kGreen, 255});
        sheet.fillRect({0, 30, 30, 30}, {{}, drawing::kBlue, 255});
        sheet.fillRect({30, 30, 30, 30}, {{}, kWhite, 255});
        EXPECT_TRUE(sheet.savePng(files::writableFolder() + "quarters.png"));
    }

    // The colours around a point, in reading order.
    std::vector<Color> Around(Vec2 point, float reach = 12)
    {
        return {driver.ColorAt(point + Vec2{-reach, reach}), driver.ColorAt(point + Vec2{reach, reach}),
                driver.ColorAt(point + Vec2{-reach, -reach}), driver.ColorAt(point + Vec2{reach, -reach})};
    }

    Driver driver;
    Scene* scene = driver.HostScene();
};
