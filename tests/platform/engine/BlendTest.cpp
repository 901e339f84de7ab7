// The canvas's blending (Blend.h): its sums, SDL's to the pixel, and which calls it blends itself and which it leaves
// to SDL.
#include "platform/engine/render/Blend.h"
#include "platform/engine/Drawing.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/widgets/ScrollView.h"

#include <SDL.h>
#include <cstring>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace drawing;

class BlendingDrawing : public Drawing
{
};

namespace
{
// A frame of 400 x 300 of the frame's own format, drawn by SDL's software renderer, as an off-screen canvas draws.
class BlendingInto : public testing::Test
{
protected:
    BlendingInto()
        : frame(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, Blending::kFrameFormat)),
          renderer(SDL_CreateSoftwareRenderer(frame)), uploads(std::make_unique<Uploads>(renderer)),
          readBacks(std::make_unique<ReadBacks>(*uploads))
    {
    }
    ~BlendingInto() override
    {
        pictures.clear();
        readBacks.reset();
        uploads.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
    }

    // Every pixel of its own colour and cover, from clear to opaque.
    SDL_Texture* Picture(int width, int height, int access, bool opaque = false)
    {
        pictures.push_back(uploads->createOwned(SDL_PIXELFORMAT_ARGB8888, access, width, height));
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = (opaque ? 255u : (x + 3 * y) % 256u) << 24 |
                                                             uint32_t(x % 256) << 16 | uint32_t(y % 256) << 8 |
                                                             uint32_t(x * y % 256);
        SDL_UpdateTexture(pictures.back().get(), nullptr, pixels.data(), width * 4);
        return pictures.back().get();
    }

    void PaintBelow() const
    {
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x)
                static_cast<uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x] =
                    uint32_t(255 - x % 256) << 16 | uint32_t((x + y) % 256) << 8 | uint32_t(y % 256);
    }

    std::vector<uint32_t> Pixels() const
    {
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> pixels(static_cast<size_t>(frame->w) * frame->h);
        for (int y = 0; y < frame->h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * frame->w],
                        static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch,
                        size_t{4} * frame->w);
        return pixels;
    }

    SDL_Surface* const frame;
    SDL_Renderer* const renderer;
    std::unique_ptr<Uploads> uploads;
    std::unique_ptr<ReadBacks> readBacks;
    std::vector<OwnedTexture> pictures;
};

// A call as SDL draws it alone.
void DrawBySdl(SDL_Renderer* renderer, const DrawCall& call)
{
    const SDL_Rect place{call.place.x, call.place.y, call.place.width, call.place.height};
    const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (call.kind == DrawCall::Kind::Fill)
    {
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.opacity);
        SDL_RenderFillRect(renderer, &place);
        return;
    }
    setPaint(call.texture, SDL_BLENDMODE_BLEND, call.color, call.opacity);
    SDL_RenderCopyEx(renderer, call.texture, &source, &place, call.degrees, nullptr, SDL_FLIP_NONE);
}
DrawCall FillCall(int width, int height, uint8_t opacity)
{
    return {.kind = DrawCall::Kind::Fill, .place = {30, 40, width, height}, .color = {20, 200, 90}, .opacity = opacity};
}

// Unscaled, or as wide as `width`.
DrawCall PictureCall(SDL_Texture* texture, uint8_t opacity, Color tint = kWhite, int width = 0, double degrees = 0)
{
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {.kind = DrawCall::Kind::Picture,
            .texture = texture,
            .textureNumber = Uploads::numberOf(texture),
            .source = {0, 0, w, h},
            .place = {70, 50, width ? width : w, h},
            .degrees = degrees,
            .color = tint,
            .opacity = opacity};
}
} // namespace

// The canvas blends a large translucent fill, a faded picture unscaled, and a large one of its own unscaled, and leaves
// to SDL all else: a small fill or picture of its own, an opaque fill or picture unfaded, a tinted, scaled or turned
// picture, another unfaded picture, and any picture where SDL blends otherwise on this machine, or where the frame is
// not what the renderer draws into. Either way the frame shows what SDL alone draws, to the pixel.
TEST_F(BlendingInto, TheCanvasBlendsWhatItMayAndSdlDrawsTheRest)
{
    SDL_Texture* own = Picture(250, 200, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* ownSmall = Picture(150, 150, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* ownOpaque = Picture(250, 200, SDL_TEXTUREACCESS_STREAMING, true);
    SDL_Texture* uploaded = Picture(250, 200, SDL_TEXTUREACCESS_STATIC);
    SDL_Texture* target = Picture(40, 40, SDL_TEXTUREACCESS_TARGET);
    struct Case
    {
        std::string what;
        DrawCall call;
        bool blendedHere;
        bool sdlBlendsAlike = true;
        bool intoATexture = false;
    };
    const Case cases[] = {
        {"a large translucent fill", FillCall(250, 200, 150), true},
        {"a fill a column short of the least", FillCall(Blending::kLeastFill / 200 - 1, 200, 150), false},
        {"an opaque fill", FillCall(250, 200, 255), false},
        {"a large picture of its own", PictureCall(own, 255), true},
        {"the same faded", PictureCall(own, 90), true},
        {"the same tinted", PictureCall(own, 255, {200, 100, 50}), false},
        {"the same scaled", PictureCall(own, 255, kWhite, 260), false},
        {"the same turned", PictureCall(own, 255, kWhite, 0, 30), false},
        {"a small picture of its own", PictureCall(ownSmall, 255), false},
        {"the same faded, from its pixels read back", PictureCall(ownSmall, 90), true},
        {"an opaque picture unfaded", PictureCall(ownOpaque, 255), false},
        {"an uploaded picture unfaded", PictureCall(uploaded, 255), false},
        {"the same faded", PictureCall(uploaded, 90), true},
        {"the same where SDL blends otherwise", PictureCall(uploaded, 90), false, false},
        {"a fill where SDL blends otherwise", FillCall(250, 200, 150), true, false},
        {"a fill into a texture", FillCall(250, 200, 150), false, true, true},
        {"a faded picture into a texture", PictureCall(uploaded, 90), false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Blending blending(renderer, frame, true, *readBacks,
                          c.sdlBlendsAlike ? SdlBlending::onThisMachine() : SdlBlending{});
        const DrawCall& call = c.call;
        const StretchedCopies::Drawing drawing{
            .texture = call.texture,
            .number = call.textureNumber,
            .source = {call.source.x, call.source.y, call.source.width, call.source.height},
            .place = {call.place.x, call.place.y, call.place.width, call.place.height},
            .opaque = call.texture == ownOpaque};
        const auto drawn = [&](bool bySdlAlone) {
            PaintBelow();
            if (c.intoATexture)
                SDL_SetRenderTarget(renderer, target);
            const bool here = !bySdlAlone && (call.kind == DrawCall::Kind::Fill ? blending.fill(call)
                                                                                : blending.picture(call, drawing));
            if (!here)
                DrawBySdl(renderer, call);
            SDL_SetRenderTarget(renderer, nullptr);
            return std::pair(here, Pixels());
        };
        const auto [here, pixels] = drawn(false);
        EXPECT_EQ(here, c.blendedHere);
        const std::vector<uint32_t> bySdl = drawn(true).second;
        EXPECT_EQ(std::ranges::mismatch(pixels, bySdl).in1 - pixels.begin(), static_cast<ptrdiff_t>(pixels.size()))
            << "the first pixel that differs";
    }
}

// Pixels that a part makes for one drawing, such as a faded turn, are blended here only faded and untinted, and only
// over the part of the place that the clip leaves, which alone is made; a clip that leaves nothing makes nothing.
TEST_F(BlendingInto, MadePixelsAreBlendedFadedOverWhatTheClipLeaves)
{
    Blending blending(renderer, frame, true, *readBacks);
    const SDL_Rect region{50, 60, 200, 100};
    std::vector<uint32_t> made;
    std::vector<SDL_Rect> asked;
    const auto make = [&](const SDL_Rect& area) {
        asked.push_back(area);
        made.assign(static_cast<size_t>(area.w) * area.h, 0x80ff0000u);
        return made.data();
    };
    EXPECT_FALSE(blending.blendMadePixels(region, kWhite, 255, make));
    EXPECT_FALSE(blending.blendMadePixels(region, {255, 0, 0}, 100, make));
    EXPECT_TRUE(asked.empty());

    PaintBelow();
    const SDL_Rect clip{100, 0, 400, 120};
    SDL_RenderSetClipRect(renderer, &clip);
    EXPECT_TRUE(blending.blendMadePixels(region, kWhite, 100, make));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].x, 100);
    EXPECT_EQ(asked[0].y, 60);
    EXPECT_EQ(asked[0].w, 150);
    EXPECT_EQ(asked[0].h, 60);
    const std::vector<uint32_t> blended = Pixels();
    PaintBelow();
    const std::vector<uint32_t> below = Pixels();
    int changedOutside = 0;
    int keptInside = 0;
    for (size_t i = 0; i < below.size(); ++i)
    {
        const int x = static_cast<int>(i) % frame->w;
        const int y = static_cast<int>(i) / frame->w;
        const bool inside = x >= 100 && x < 250 && y >= 60 && y < 120;
        changedOutside += !inside && blended[i] != below[i];
        keptInside += inside && blended[i] == below[i];
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(keptInside, 0);

    const SDL_Rect nothing{300, 200, 10, 10};
    SDL_RenderSetClipRect(renderer, &nothing);
    EXPECT_TRUE(blending.blendMadePixels(region, kWhite, 100, make));
    EXPECT_EQ(asked.size(), 1u);
    SDL_RenderSetClipRect(renderer, nullptr);
}

// A faded picture is blended by the canvas, two pixels at a time, to SDL's own sums, for every cover, fade, channel
// and pixel under it, from pictures of either layout that the pages' pictures have.
TEST(Blend, AFadedPictureBlendsAsSdlSumsIt)
{
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
    {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, Blending::kFrameFormat);
        const auto pixelsOf = [](SDL_Surface* surface) { return static_cast<uint32_t*>(surface->pixels); };
        std::vector<uint32_t> pixels(256 * 256);
        for (uint32_t cover = 0; cover < 256; ++cover)
            for (uint32_t channel = 0; channel < 256; ++channel)
                pixels[cover * 256 + channel] =
                    cover << 24 | channel << 16 | (channel * 7 & 255) << 8 | (255 - channel);
        SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 256 * 4, format, picture->pixels,
                          picture->pitch);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        int differ = 0;
        for (const int opacity : {1, 77, 134, 135, 200, 254})
        {
            EXPECT_TRUE(SdlBlending::onThisMachine().blendsAlike(format, static_cast<uint8_t>(opacity)));
            for (const int under : {0, 1, 100, 200, 255})
            {
                const uint32_t below = uint32_t(under) << 16 | (under * 3 & 255) << 8 | (255 - under);
                std::vector<uint32_t> ours(256 * 256, below);
                blendPicture(pixels.data(), 256, ours.data(), 256, 256, 256, static_cast<uint8_t>(opacity));
                std::fill_n(pixelsOf(frame), 256 * 256, below);
                SDL_SetSurfaceAlphaMod(picture, static_cast<uint8_t>(opacity));
                SDL_BlitSurface(picture, nullptr, frame, nullptr);
                for (int i = 0; i < 256 * 256; ++i)
                    differ += ours[i] != (pixelsOf(frame)[i] & 0xffffff);
            }
        }
        EXPECT_EQ(differ, 0);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(frame);
    }
}

// A translucent fill blended over the helper threads gives SDL's own blend, to the pixel, at every opacity, over every
// level of every colour below it.
TEST(Blend, AFillBlendsAsSdlDoesToThePixel)
{
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, Blending::kFrameFormat);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, Blending::kFrameFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
    const auto below = [](SDL_Surface* surface) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    0xff000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x ^ y);
    };
    const SDL_Rect area{3, 5, 250, 248};
    int differing = 0;
    for (int opacity = 0; opacity < 256; opacity += 3)
        for (const SDL_Color color : {SDL_Color{0, 0, 0, 0}, SDL_Color{255, 255, 255, 0}, SDL_Color{77, 200, 1, 0}})
        {
            below(ours);
            below(sdl);
            blendFill(static_cast<uint32_t*>(ours->pixels), ours->pitch / 4, area,
                      {color.r, color.g, color.b, static_cast<uint8_t>(opacity)});
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, static_cast<uint8_t>(opacity));
            ASSERT_EQ(SDL_RenderFillRect(renderer, &area), 0);
            SDL_RenderFlush(renderer);
            differing += std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * 256) != 0;
        }
    EXPECT_EQ(differing, 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
}

// A picture of every colour and translucency, drawn by SDL's software renderer over pixels of every level, faded and
// not, and blended here: the same pixels, and the same byte above the colours. This machine's SDL blends so, and the
// canvas blends its own large pictures itself.
TEST(Blend, APictureBlendsAsSdlsRendererDoesToThePixel)
{
    EXPECT_TRUE(SdlBlending::onThisMachine().blendsAlike(SDL_PIXELFORMAT_ARGB8888, 255));
    EXPECT_TRUE(SdlBlending::onThisMachine().blendsAlike(SDL_PIXELFORMAT_ARGB8888, 200));
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, Blending::kFrameFormat);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, Blending::kFrameFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 256, 256);
    std::vector<uint32_t> pixels(256 * 256);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            pixels[y * 256 + x] = y << 24 | x << 16 | (x * 3 + y) % 256 << 8 | (x ^ y);
    ASSERT_EQ(SDL_UpdateTexture(picture, nullptr, pixels.data(), 256 * 4), 0);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    const auto below = [](SDL_Surface* surface, uint32_t shift) {
        for (uint32_t y = 0; y < 256; ++y)
            for (uint32_t x = 0; x < 256; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    (x + shift) % 256 << 24 | (255 - x) << 16 | (y * 7 + shift) % 256 << 8 | (x + y + shift) % 256;
    };
    int differing = 0;
    for (int opacity = 255; opacity > 0; opacity -= 5)
        for (const uint32_t shift : {0u, 101u})
        {
            below(ours, shift);
            below(sdl, shift);
            blendPicture(pixels.data(), 256, static_cast<uint32_t*>(ours->pixels), ours->pitch / 4, 256, 256,
                         static_cast<uint8_t>(opacity));
            SDL_SetTextureAlphaMod(picture, static_cast<uint8_t>(opacity));
            ASSERT_EQ(SDL_RenderCopy(renderer, picture, nullptr, nullptr), 0);
            SDL_RenderFlush(renderer);
            differing += std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * 256) != 0;
        }
    EXPECT_EQ(differing, 0);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
}

// The shade under a box, a large translucent fill, is blended by the canvas itself; in a clip, over pictures, and
// faded, every pixel is the one that SDL blends.
TEST_F(BlendingDrawing, ALargeTranslucentFillDrawsWhatSdlDraws)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const bool clipped : {false, true})
    {
        SCOPED_TRACE(clipped ? "in a clip" : "over the whole frame");
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        Place(scene, MakeSprite("ramp.png"), {320, 480})->setScale(9, 20);
        Node* parent = scene;
        if (clipped)
            parent = Place(scene, make<ScrollView>(Size{400, 500}), {100, 200})->getContainer();
        Place(parent, make<ColorLayer>(Color{20, 40, 200}, 150), {});
        std::vector<DrawCall> calls = DrawRecorded(driver.GetCanvas());
        ExpectAsSdlAloneDraws(renderer, calls);
    }
}
