#include "platform/engine/Drawing.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/render/Bands.h"
#include "platform/engine/render/Blend.h"
#include "platform/engine/render/Fill.h"
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/render/Stretch.h"
#include "platform/engine/render/StretchedCopies.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TurnedPictures.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/host/Disk.h"
#include "platform/host/Log.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace drawing;

TEST_F(Drawing, SpritesTurnClockwiseAndMirror)
{
    struct Case
    {
        float rotation;
        Vec2 scale;
        std::vector<Color> expected;
    };
    const Case cases[] = {
        {0, {1, 1}, {kRed, kGreen, kBlue, kWhite}},   {90, {1, 1}, {kBlue, kRed, kWhite, kGreen}},
        {0, {-1, 1}, {kGreen, kRed, kWhite, kBlue}},  {0, {1, -1}, {kBlue, kWhite, kRed, kGreen}},
        {90, {-1, 1}, {kWhite, kGreen, kBlue, kRed}},
    };
    Sprite* sprite = Place(scene, MakeSprite("quarters.png"), {200, 200});
    for (const auto& [rotation, scale, expected] : cases)
    {
        sprite->setRotation(rotation);
        sprite->setScale(scale.x, scale.y);
        EXPECT_EQ(Around({200, 200}), expected) << rotation << " " << scale.x << " " << scale.y;
    }
}

TEST_F(Drawing, ChildrenFollowTheirParentButNotItsTint)
{
    auto* layer = Place(scene, make<ColorLayer>(kRed, 255, Size{100, 100}), {100, 100});
    Place(layer, make<ColorLayer>(kGreen, 255, Size{20, 20}), {90, 0});
    Place(layer, make<ColorLayer>(kBlue, 255, Size{20, 20}), {-10, 0}, -1);
    EXPECT_EQ(driver.ColorAt({205, 105}), kGreen);
    EXPECT_EQ(driver.ColorAt({95, 105}), kBlue);
    EXPECT_EQ(driver.ColorAt({105, 105}), kRed);

    layer->setHonoursAnchor(true);
    layer->setScale(2);
    EXPECT_EQ(layer->getWorldBox(), Rect(0, 0, 200, 200));
    EXPECT_EQ(driver.ColorAt({215, 35}), kGreen);
}

TEST_F(Drawing, ClipsCutPixels)
{
    auto* scroll = Place(scene, make<ScrollView>(Size{100, 100}), {50, 50});
    scroll->getContainer()->addChild(make<ColorLayer>(kRed, 255, Size{300, 300}));
    EXPECT_EQ(Around({150, 150}, 1), (std::vector{kBlack, kBlack, kRed, kBlack}));

    for (const bool inverted : {false, true})
    {
        scene->removeAllChildren();
        auto* diamond = make<Polygon>(std::vector<Vec2>{{-50, 0}, {0, 50}, {50, 0}, {0, -50}});
        diamond->setPosition({300, 300});
        Place(scene, make<ClipNode>(diamond, inverted), {})->addChild(make<ColorLayer>(kGreen, 255));
        EXPECT_EQ(Around({300, 300}, 22), std::vector(4, inverted ? kBlack : kGreen));
        EXPECT_EQ(Around({300, 300}, 28), std::vector(4, inverted ? kGreen : kBlack));
    }
}

TEST_F(Drawing, ProgressShowsItsShareAndNineSlicesKeepTheirCorners)
{
    auto* bar = Place(scene, make<Progress>("quarters.png"), {100, 100});
    bar->setPercentage(50);
    EXPECT_EQ(Around({100, 100}), (std::vector{kRed, kBlack, kBlue, kBlack}));
    auto* dial = Place(scene, make<Progress>("quarters.png", Progress::Fill::Clockwise), {200, 100});
    dial->setPercentage(75);
    EXPECT_EQ(Around({200, 100}), (std::vector{kBlack, kGreen, kBlue, kWhite}));

    // Only the white quarter stretches.
    Place(scene, MakePanel("quarters.png", {200, 200}, {40, 40, 10, 10}), {300, 300}, kBottomLeft);
    EXPECT_EQ(Around({330, 470}, 3), (std::vector{kRed, kGreen, kBlue, kWhite}));
}

// A picture much larger than the frame is handed over only where it shows, and an opaque one over the whole frame
// saves drawing what lies below it; neither may move a pixel or hide one that shows through.
TEST_F(Drawing, APictureOverTheWholeFrameKeepsItsPlaceAndShowsWhatIsBelowItsTranslucentParts)
{
    Place(scene, make<ColorLayer>(kBlue, 255), {});
    Sprite* cover = Place(scene, MakeSprite("quarters.png"), {430, 470});
    cover->setScale(17);
    EXPECT_EQ(Around({430, 470}, 12), (std::vector{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(driver.ColorAt({2, 958}), kRed);
    EXPECT_EQ(driver.ColorAt({638, 2}), kWhite);

    cover->setOpacity(128);
    const Color mixed = driver.ColorAt({100, 900});
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.b, 100);
}

// Scaled and turned pictures are drawn from kept stretched copies; every pixel must be the one that SDL's own
// stretching gives, over the frame's edge, inside a clip, faded, tinted, turned and mirrored alike. (One that a clip
// cuts inside the frame SDL draws wrongly: AScaledPictureCutByAClipShowsWhatItShowsUncut.)
TEST_F(Drawing, KeptStretchedCopiesDrawExactlyWhatStretchingEachTimeDraws)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    struct Case
    {
        const char* picture;
        Vec2 place;
        Vec2 scale;
        float rotation;
        uint8_t opacity;
        Color tint;
        bool clipped;
    };
    const Case cases[] = {
        {"ramp.png", {300, 400}, {3.7f, 2.2f}, 0, 255, kWhite, false},
        {"ramp.png", {300, 400}, {0.6f, 0.7f}, 0, 150, {200, 120, 255}, false},
        {"ramp.png", {20, 940}, {5, 5}, 0, 255, kWhite, false},
        {"ramp.png", {300, 400}, {2.5f, 2.5f}, 0, 255, kWhite, true},
        {"ramp.png", {320, 480}, {1.8f, 1.3f}, 33, 200, kWhite, false},
        {"ramp.png", {300, 400}, {2.6f, 1.9f}, 0, 120, kWhite, false},
        {"ramp.png", {20, 940}, {4.2f, 3.1f}, 0, 33, kWhite, false},
        {"ramp.png", {320, 480}, {-2, 2}, 0, 255, kWhite, false},
        {"quarters.png", {320, 480}, {3.3f, 2.9f}, 0, 255, kWhite, false},
        {"quarters.png", {320, 480}, {3.1f, 2.7f}, 0, 255, {90, 200, 40}, false},
    };
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.picture << " at " << c.place.x << "," << c.place.y << " scale "
                                        << c.scale.x << "x" << c.scale.y << " turned " << c.rotation);
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(Color{30, 160, 90}, 255), {});
        Node* parent = scene;
        if (c.clipped)
        {
            auto* scroll = Place(scene, make<ScrollView>(Size{100, 100}), {250, 350});
            parent = scroll->getContainer();
        }
        Sprite* sprite = Place(parent, MakeSprite(c.picture), c.clipped ? Vec2{50, 50} : c.place);
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setRotation(c.rotation);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);

        ExpectAsSdlAloneDraws(renderer, DrawnTillKeptStretched(driver.GetCanvas()));
    }
}

// A panel whose middle is opaque, though its edges are not, is drawn from a copy of its middle kept stretched, and
// tinted where it is tinted, without blending; every pixel is still the one that SDL's own stretching and tinting
// give: tinted, faded, tinted and faded, and where the frame's edge cuts it.
TEST_F(Drawing, TheOpaqueMiddleOfATranslucentPanelDrawsWhatSdlDraws)
{
    // 24 x 24: a ring four pixels wide, half clear, around an opaque middle of every colour.
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const bool ring = x < 4 || y < 4 || x >= 20 || y >= 20;
            static_cast<uint32_t*>(framed->pixels)[y * 24 + x] =
                SDL_MapRGBA(framed->format, x * 11, 255 - y * 10, (x * y * 7) % 256, ring ? 120 : 255);
        }
    ASSERT_EQ(IMG_SavePNG(framed, (files::writableFolder() + "framed.png").c_str()), 0);
    SDL_FreeSurface(framed);
    struct Case
    {
        Color tint;
        uint8_t opacity;
        Vec2 place;
        Size size;
    };
    const Case cases[] = {
        {{255, 255, 255}, 255, {150, 300}, {331, 277}}, {{96, 121, 152}, 255, {150, 300}, {331, 277}},
        {{255, 255, 255}, 150, {150, 300}, {345, 260}}, {{34, 42, 94}, 200, {150, 300}, {301, 290}},
        {{200, 30, 255}, 255, {-60, 820}, {331, 277}},
    };
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tint " << int{c.tint.r} << "," << int{c.tint.g} << "," << int{c.tint.b}
                                        << " opacity " << int{c.opacity} << " at " << c.place.x << "," << c.place.y);
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        NineSlice* panel = Place(scene, MakePanel("framed.png", c.size, {4, 4, 16, 16}), c.place, kBottomLeft);
        panel->setColor(c.tint);
        panel->setOpacity(c.opacity);
        ExpectAsSdlAloneDraws(renderer, DrawnTillKeptStretched(driver.GetCanvas()));
    }
}

// A large picture that grows, as in a box popping in, is drawn at each size once and kept at none; it is stretched here
// over the helper threads for that drawing alone, and blended here where it is untinted, and every pixel is still the
// one that SDL's own stretching and blending give: translucent, faded, faded and tinted, and an opaque panel tinted, as
// it shrinks too.
TEST_F(Drawing, ALargePictureAtANewSizeInEveryFrameDrawsWhatSdlDraws)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    struct Case
    {
        const char* what;
        bool panel;
        uint8_t opacity;
        Color tint;
        std::vector<float> scales;
    };
    const Case cases[] = {
        {"translucent", false, 255, kWhite, {5.1f, 5.6f, 6.2f, 6.9f}},
        {"faded", false, 120, kWhite, {4.6f, 5.2f, 5.9f}},
        {"faded and tinted", false, 170, {200, 120, 255}, {4.3f, 4.8f, 5.4f}},
        {"an opaque panel, tinted", true, 255, {90, 200, 40}, {2.1f, 2.6f, 3.2f}},
        {"an opaque panel, shrinking", true, 255, kWhite, {3.3f, 2.9f, 2.4f}},
    };
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        Node* picture = c.panel ? static_cast<Node*>(MakePanel("quarters.png", {120, 100}, {10, 10, 40, 40}))
                                : MakeSprite("ramp.png");
        Place(scene, picture, {320, 480});
        picture->setOpacity(c.opacity);
        picture->setColor(c.tint);
        const size_t keptBefore = driver.GetCanvas().stretchedBytes();
        for (const float scale : c.scales)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", scale " << scale);
            picture->setScale(scale, scale * 0.8f);
            std::vector<DrawCall> calls = DrawRecorded(driver.GetCanvas());
            ExpectAsSdlAloneDraws(renderer, calls);
        }
        EXPECT_EQ(driver.GetCanvas().stretchedBytes(), keptBefore);
    }
}

// A faded picture is blended by the canvas, two pixels at a time, to SDL's own sums, for every cover, fade, channel
// and pixel under it, from pictures of either layout that the pages' pictures have.
TEST(Blend, AFadedPictureBlendsAsSdlSumsIt)
{
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
    {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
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
            EXPECT_TRUE(blendsAsSdl(format, static_cast<uint8_t>(opacity)));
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

// A scaled picture that a clip cuts, as a scroll view cuts its rows, shows inside the clip the very pixels that it
// shows without it: neither one pixel of its picture stretched flat, nor another picture of its sheet. In its first
// frame, stretched for that drawing alone, and from its kept copy afterwards.
TEST_F(Drawing, AScaledPictureCutByAClipShowsWhatItShowsUncut)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    struct Case
    {
        const char* what;
        const char* picture;
        Vec2 scale;
        Vec2 at; // in the view
        Rect centre;
    };
    const Case cases[] = {
        {"enlarged, cut on every side", "quarters.png", {4.3f, 3.9f}, {50, 50}, {}},
        {"enlarged a little, cut on two sides", "ramp.png", {1.3f, 1.7f}, {23, 71}, {}},
        {"reduced", "ramp.png", {0.6f, 0.55f}, {13, 91}, {}},
        {"larger than the frame", "quarters.png", {17, 17}, {50, 50}, {}},
        {"a panel's centre of two pixels", "quarters.png", {1, 1}, {50, 50}, {29, 29, 2, 2}},
    };
    const Vec2 origin{250, 350};
    const Size view{100, 100};
    const Rect pixels = director().worldToPixels().apply(Rect(origin, view));
    const auto shown = [&] {
        const std::vector<uint32_t> frame = DrawnFrame(driver);
        std::vector<uint32_t> inside;
        for (int y = static_cast<int>(pixels.y); y < static_cast<int>(pixels.maxY()); ++y)
            for (int x = static_cast<int>(pixels.x); x < static_cast<int>(pixels.maxX()); ++x)
                inside.push_back(frame[static_cast<size_t>(y) * 640 + x]);
        return inside;
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        Node* picture =
            c.centre.width > 0 ? static_cast<Node*>(MakePanel(c.picture, {300, 250}, c.centre)) : MakeSprite(c.picture);
        picture->setScale(c.scale.x, c.scale.y);
        auto* scroll = Place(scene, make<ScrollView>(view), origin);
        Place(scroll->getContainer(), picture, c.at);
        std::vector<std::vector<uint32_t>> cut;
        for (int frame = 0; frame < 3; ++frame)
            cut.push_back(shown());
        picture->removeFromParent();
        Place(scene, picture, origin + c.at);
        const std::vector<uint32_t> uncut = shown();
        for (size_t frame = 0; frame < cut.size(); ++frame)
            EXPECT_EQ(std::ranges::mismatch(cut[frame], uncut).in1 - cut[frame].begin(),
                      static_cast<ptrdiff_t>(uncut.size()))
                << c.what << ", frame " << frame << ": the first pixel that differs";
    }
}

// A scaled picture that the window's edge cuts shows there exactly what it shows inside the window, also while it
// grows, in a size drawn for the first time. Beside it, a copy of its picture lies inside, the same number of pixels
// along, at the same size.
TEST_F(Drawing, AScaledPictureCutByTheWindowsEdgeShowsWhatItShowsInside)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    SaveRamp(files::writableFolder() + "ramp2.png");
    struct Case
    {
        const char* edge;
        Vec2 cut;
        Vec2 inside;
    };
    const Case cases[] = {
        {"left", {10, 300}, {330, 300}},
        {"right", {630, 300}, {310, 300}},
        {"bottom", {150, 12}, {470, 312}},
        {"top", {150, 948}, {470, 648}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edge);
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        Sprite* cut = Place(scene, MakeSprite("ramp.png"), c.cut);
        Sprite* inside = Place(scene, MakeSprite("ramp2.png"), c.inside);
        const int dx = static_cast<int>(c.inside.x - c.cut.x);
        const int dy = static_cast<int>(c.cut.y - c.inside.y); // pixels count downwards
        for (const float scale : {3.5f, 3.5f, 3.5f, 3.75f, 4.f, 4.25f})
        {
            SCOPED_TRACE(testing::Message() << "scale " << scale);
            for (Sprite* sprite : {cut, inside})
                sprite->setScale(scale, scale * 0.75f);
            const std::vector<uint32_t> frame = DrawnFrame(driver);
            const Rect shown = director().worldToPixels().apply(cut->getWorldBox()).intersection({0, 0, 640, 960});
            int differing = 0;
            for (int y = static_cast<int>(shown.y); y < static_cast<int>(shown.maxY()); ++y)
                for (int x = static_cast<int>(shown.x); x < static_cast<int>(shown.maxX()); ++x)
                    differing +=
                        frame[static_cast<size_t>(y) * 640 + x] != frame[static_cast<size_t>(y + dy) * 640 + x + dx];
            EXPECT_EQ(differing, 0);
        }
    }
}

// Large scaled pictures drawn at a size not kept are stretched here for that drawing alone, each in turn into the same
// scratch: two in one frame, cut by the window's edges or not, growing from frame to frame, show what SDL shows.
TEST_F(Drawing, LargePicturesStretchedForOneDrawingInTheSameFrameShowWhatSdlShows)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    SaveRamp(files::writableFolder() + "ramp2.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    Sprite* inside = Place(scene, MakeSprite("ramp2.png"), {330, 700});
    Sprite* left = Place(scene, MakeSprite("ramp.png"), {20, 300});
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const float scale : {6.f, 6.5f, 7.f, 7.5f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        inside->setScale(scale);
        left->setScale(scale, scale * 0.8f);
        ExpectAsSdlAloneDraws(renderer, DrawRecorded(driver.GetCanvas()));
    }
}

// A picture that a window made again cannot make again, as one whose file went, draws nothing there, also as the
// triangles of a dial.
TEST(Screen, APictureThatAWindowMadeAgainCannotMakeDrawsNothing)
{
    Ref<Node> sprite;
    Ref<Node> dial;
    for (int window = 0; window < 2; ++window)
    {
        Driver driver;
        Scene* scene = driver.HostScene();
        const std::string file = files::writableFolder() + "gone.png";
        if (window == 0)
        {
            Canvas sheet(Size{60, 60});
            sheet.beginFrame({});
            sheet.fillRect({0, 0, 60, 60}, {{}, kRed, 255});
            ASSERT_TRUE(sheet.savePng(file));
            sprite = MakeSprite("gone.png");
            auto* fan = make<Progress>("gone.png", Progress::Fill::Clockwise);
            fan->setPercentage(100);
            dial = fan;
        }
        Place(scene, make<ColorLayer>(kBlack, 255), {});
        Place(scene, sprite.get(), {200, 200});
        Place(scene, dial.get(), {400, 200});
        EXPECT_EQ(driver.ColorAt({200, 200}), window == 0 ? kRed : kBlack) << "a sprite, window " << window;
        EXPECT_EQ(driver.ColorAt({400, 200}), window == 0 ? kRed : kBlack) << "a dial, window " << window;
        sprite->removeFromParent();
        dial->removeFromParent();
        pictures::removeTexture("gone.png");
        std::filesystem::remove(file);
    }
}

// Copies go with their texture, and those drawn longest ago go when the copies would outgrow their budget.
TEST_F(Drawing, StretchedCopiesGoWithTheirPictureAndStayWithinTheirBudget)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Sprite* sprite = Place(scene, MakeSprite("ramp.png"), {320, 480});
    // Made whole, a frame draws its picture again where nothing changed.
    driver.GetCanvas().keepStills(false);
    for (float scale = 1.5f; scale < 40; scale *= 1.25f)
    {
        sprite->setScale(scale);
        driver.ColorAt({0, 0});
        driver.ColorAt({0, 0});
        EXPECT_LE(driver.GetCanvas().stretchedBytes(), StretchedCopies::kMostBytes);
    }
    EXPECT_GT(driver.GetCanvas().stretchedBytes(), StretchedCopies::kMostBytes / 2);

    sprite->removeFromParent();
    driver.Step();
    pictures::removeTexture("ramp.png");
    driver.Step();
    EXPECT_EQ(driver.GetCanvas().stretchedBytes(), 0u);
}

namespace
{
// A picture of the canvas's own, 64 x 64, whose every pixel is `level` in each channel.
void PaintAll(Uploads& uploads, SDL_Texture* picture, uint8_t level)
{
    const TextureWrite into(uploads, picture);
    ASSERT_TRUE(into);
    for (int y = 0; y < 64; ++y)
        std::fill_n(into.rows() + static_cast<ptrdiff_t>(y) * into.pitch(), 64, 0x01010101u * level);
}
} // namespace

// The pictures' pixels read back for the parts of the canvas share one budget: those used longest ago go, and a part
// too large for it is not read, and leaves those kept as they are. A picture whose pixels change is read anew.
TEST(ReadBacks, ThoseUsedLongestAgoGoAndAPartTooLargeLeavesTheOthers)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    {
        Uploads uploads(renderer);
        constexpr size_t kPart = 4 * 16 * 16;
        ReadBacks readBacks(uploads, 3 * kPart);
        const OwnedTexture picture = uploads.makeOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
        PaintAll(uploads, picture.get(), 10);
        const auto levelOf = [&](const SDL_Rect& part) {
            const ReadBacks::Pixels pixels =
                readBacks.of(picture.get(), Uploads::numberOf(picture.get()), part, SDL_PIXELFORMAT_ARGB8888);
            return pixels->empty() ? -1 : static_cast<int>(pixels->front() & 0xff);
        };
        const SDL_Rect parts[] = {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}, {48, 0, 16, 16}};
        uint64_t number = 0;
        // What was handed out holds while it is held, also once its place is taken.
        ReadBacks::Pixels held;
        for (const SDL_Rect& part : {parts[0], parts[1], parts[2], parts[0]})
        {
            readBacks.beginFrame(++number);
            EXPECT_EQ(levelOf(part), 10);
            if (part.x == parts[1].x)
                held = readBacks.of(picture.get(), Uploads::numberOf(picture.get()), part, SDL_PIXELFORMAT_ARGB8888);
        }
        EXPECT_EQ(readBacks.bytes(), 3 * kPart);
        readBacks.beginFrame(++number);
        EXPECT_EQ(levelOf({0, 0, 40, 40}), -1);
        EXPECT_EQ(readBacks.bytes(), 3 * kPart);

        // Changed behind the canvas's back, what is kept shows the old pixels, and what is read anew the new ones: the
        // fourth part takes the place of the second, used longest ago.
        {
            void* pixels = nullptr;
            int pitch = 0;
            ASSERT_EQ(SDL_LockTexture(picture.get(), nullptr, &pixels, &pitch), 0);
            std::fill_n(static_cast<uint32_t*>(pixels), pitch / 4 * 64, 0x14141414u);
            SDL_UnlockTexture(picture.get());
        }
        readBacks.beginFrame(++number);
        EXPECT_EQ(levelOf(parts[3]), 20);
        EXPECT_EQ(held->front() & 0xff, 10u);
        EXPECT_EQ(levelOf(parts[0]), 10);
        EXPECT_EQ(levelOf(parts[2]), 10);
        EXPECT_EQ(levelOf(parts[1]), 20);
        // Written as the canvas writes its own, it takes a new number, and nothing kept of its old pixels holds.
        PaintAll(uploads, picture.get(), 30);
        for (const SDL_Rect& part : parts)
            EXPECT_EQ(levelOf(part), 30);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

// What the parts keep by a texture's number goes as the texture goes, or takes a new number as its pixels change, in
// every part that keeps by number; a part that kept something by a texture of its own would draw from pixels no longer
// there, and stops the game as the texture goes.
TEST(Uploads, EachPartForgetsATextureThatGoesAndNoneKeepsByOneOfItsOwn)
{
    struct Part final : KeepsByNumber
    {
        std::vector<uint64_t> kept;
        bool forget(uint64_t texture) override { return std::erase(kept, texture) > 0; }
    };
    const auto withUploads = [](const std::function<void(Uploads&)>& use) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
        {
            Uploads uploads(renderer);
            use(uploads);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
    };
    withUploads([](Uploads& uploads) {
        Part maker, other;
        uploads.tellOfGone(maker);
        uploads.tellOfGone(other);
        OwnedTexture texture = uploads.makeOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64, &maker);
        other.kept = {Uploads::numberOf(texture.get()), 99};
        PaintAll(uploads, texture.get(), 1);
        EXPECT_EQ(other.kept, std::vector<uint64_t>{99}) << "its pixels changed";
        other.kept.push_back(Uploads::numberOf(texture.get()));
        texture.reset();
        EXPECT_EQ(other.kept, std::vector<uint64_t>{99}) << "it went";
        uploads.stopTelling(other);
        uploads.stopTelling(maker);
    });
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(withUploads([](Uploads& uploads) {
                     Part maker;
                     uploads.tellOfGone(maker);
                     OwnedTexture texture =
                         uploads.makeOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64, &maker);
                     maker.kept = {Uploads::numberOf(texture.get())};
                     texture.reset();
                 }),
                 "keeps something by a texture it made");
}

// A picture drawn on a second renderer while the first lives moves to it: the first forgets it, and neither holds it
// after it went.
TEST(Uploads, APictureUploadedToASecondRendererMovesToIt)
{
    SDL_Surface* frames[2] = {SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888),
                              SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888)};
    SDL_Renderer* renderers[2] = {SDL_CreateSoftwareRenderer(frames[0]), SDL_CreateSoftwareRenderer(frames[1])};
    const auto pixels = [] { return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888); };
    {
        auto first = std::make_unique<Uploads>(renderers[0]);
        Uploads second(renderers[1]);
        {
            Texture picture(pixels(), pixels);
            EXPECT_NE(picture.upload(*first), nullptr);
            EXPECT_NE(picture.upload(second), nullptr);
        }
        first.reset();
    }
    for (int i = 0; i < 2; ++i)
    {
        SDL_DestroyRenderer(renderers[i]);
        SDL_FreeSurface(frames[i]);
    }
}

// A box that pops in again draws each size of its last opening in one frame only: none of them is kept stretched, and a
// size held into the next frame is; one drawn again only frames later is not.
TEST_F(Drawing, OnlyASizeHeldIntoTheNextFrameIsKeptStretched)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Sprite* sprite = Place(scene, MakeSprite("ramp.png"), {320, 480});
    driver.GetCanvas().keepStills(false);
    const size_t before = driver.GetCanvas().stretchedBytes();
    for (int opening = 0; opening < 2; ++opening)
        for (const float scale : {1.5f, 2.5f, 3.5f})
        {
            sprite->setScale(scale);
            DrawnFrame(driver);
        }
    EXPECT_EQ(driver.GetCanvas().stretchedBytes(), before);
    DrawnFrame(driver);
    EXPECT_GT(driver.GetCanvas().stretchedBytes(), before);

    // Frames that draw only kept copies count too: a size drawn again after them is not held into the next frame.
    Place(scene, MakeSprite("quarters.png"), {100, 100})->setScale(2);
    DrawnFrame(driver);
    DrawnFrame(driver);
    sprite->setScale(4.5f);
    DrawnFrame(driver);
    const size_t held = driver.GetCanvas().stretchedBytes();
    sprite->setVisible(false);
    for (int frame = 0; frame < 5; ++frame)
        DrawnFrame(driver);
    sprite->setVisible(true);
    DrawnFrame(driver);
    EXPECT_EQ(driver.GetCanvas().stretchedBytes(), held);
}

TEST_F(Drawing, ChineseWrapsAtTheBox)
{
    Label* label = MakeLabel("一二三四五六七\n八", 20);
    const float line = label->height() / 2;
    EXPECT_EQ(label->width(), 140);
    label->setBox({65, 0});
    EXPECT_EQ(label->getContentSize(), Size(65, 4 * line));
}

TEST_F(Drawing, SheetsComeAndGoAndBadContentIsLoggedOnce)
{
    const std::string folder = files::writableFolder();
    ASSERT_TRUE(
        host::writeFile(folder + "good.plist",
                        R"(<sheet picture="quarters.png"><frame name="g.png" x="30" y="0" w="30" h="30"/></sheet>)"));
    ASSERT_TRUE(host::writeFile(folder + "bad.plist", "<sheet picture="));
    ASSERT_TRUE(host::writeFile(folder + "bad.png", "\x89PNG\r\n"));
    std::vector<std::string> log;
    setMissingHandler({});
    host::setLogSink([&](host::LogLevel, std::string_view line) { log.emplace_back(line); });

    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(pictures::addSheet("good.plist"));
        Place(scene, MakeSprite("g.png"), {100, 100});
        pictures::removeSheet("good.plist");
        EXPECT_FALSE(pictures::exists("g.png"));
        EXPECT_FALSE(pictures::addSheet("bad.plist"));
        Place(scene, MakeSprite("bad.png"), {100, 100});
        EXPECT_EQ(driver.ColorAt({100, 100}), kGreen);
    }
    host::setLogSink({});
    EXPECT_THAT(log, testing::ElementsAre(testing::HasSubstr("bad.plist"), testing::HasSubstr("bad.png")));
}

TEST(Screen, ATallFrameShowsTheMiddle640Points)
{
    Driver driver({720, 1280});
    driver.HostScene();
    const Rect visible = director().getVisibleRect();
    EXPECT_NEAR(visible.width, 640, 0.01);
    EXPECT_NEAR(visible.height, 1137.78, 0.01);
    EXPECT_NEAR(visible.x, 59.26, 0.01);
}

// On a busy machine a helper may have no core for a while. Here the helpers hold their bands until the calling thread
// has done a second one, which it does only by taking the bands that no helper has begun.
TEST(Bands, TheCallingThreadDoesTheBandsThatNoHelperHasBegun)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable done;
    int doneByCaller = 0;
    bool aHelperWaitedInVain = false;
    std::vector<int> times(1000);
    inBands(static_cast<int>(times.size()), 1, [&](int first, int past) {
        std::unique_lock lock(mutex);
        if (std::this_thread::get_id() == caller)
        {
            ++doneByCaller;
            done.notify_all();
        }
        else if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return doneByCaller >= 2; }))
            aHelperWaitedInVain = true;
        for (int i = first; i < past; ++i)
            ++times[i];
    });
    EXPECT_FALSE(aHelperWaitedInVain);
    EXPECT_THAT(times, testing::Each(1));
}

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
        const ShownPart window{c.toWidth / 3, c.toHeight / 3, c.toWidth - c.toWidth / 3, c.toHeight - c.toHeight / 3};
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

// A translucent fill blended over the helper threads gives SDL's own blend, to the pixel, at every opacity, over every
// level of every colour below it.
TEST(Fill, BlendsAsSdlDoesToThePixel)
{
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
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
TEST(Blend, BlendsAsSdlsRendererDoesToThePixel)
{
    EXPECT_TRUE(blendsAsSdl(SDL_PIXELFORMAT_ARGB8888, 255));
    EXPECT_TRUE(blendsAsSdl(SDL_PIXELFORMAT_ARGB8888, 200));
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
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
TEST_F(Drawing, ALargeTranslucentFillDrawsWhatSdlDraws)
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

// Two threads that share work out at once, and a band that shares out work of its own, each have their own work done,
// every part once.
TEST(Bands, WorkSharedOutFromTwoThreadsAtOnceIsEachDoneOnce)
{
    const auto shareOut = [](std::vector<int>& times) {
        inBands(static_cast<int>(times.size()), 100, [&](int first, int past) {
            for (int i = first; i < past; ++i)
                ++times[i];
        });
    };
    std::vector<std::vector<int>> times(2, std::vector<int>(20'000));
    std::thread other([&] {
        for (int round = 0; round < 200; ++round)
            shareOut(times[1]);
    });
    for (int round = 0; round < 200; ++round)
        shareOut(times[0]);
    other.join();
    EXPECT_THAT(times[0], testing::Each(200));
    EXPECT_THAT(times[1], testing::Each(200));

    std::vector<int> inner(1000);
    std::mutex mutex;
    inBands(8, 1, [&](int, int) {
        std::vector<int> own(1000);
        shareOut(own);
        const std::scoped_lock lock(mutex);
        for (size_t i = 0; i < own.size(); ++i)
            inner[i] += own[i];
    });
    EXPECT_THAT(inner, testing::Each(8));
}

// An opaque picture drawn whole and unfaded is copied without blending; a faded dial of it must still blend.
TEST_F(Drawing, AFadedDialOfAnOpaquePictureStaysFadedAfterAWholeCopy)
{
    Place(scene, make<ColorLayer>(kBlack, 255), {});
    auto* dial = Place(scene, make<Progress>("quarters.png", Progress::Fill::Clockwise), {200, 200});
    dial->setPercentage(100);
    dial->setOpacity(128);
    Place(scene, MakeSprite("quarters.png"), {400, 400});
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(driver.ColorAt({185, 215}).r, 128) << "frame " << frame;
}

// A window made again in the same process, as a port may do when its view is recreated, draws the words and the
// pictures that the one before drew: those looked up again, and those of a node kept from the window before.
TEST(Screen, AWindowMadeAgainDrawsWhatTheOneBeforeDrew)
{
    const auto shows = [](Driver& driver, Vec2 from, Vec2 to) {
        int lit = 0;
        for (float x = from.x; x < to.x; x += 2)
            lit += driver.ColorAt({x, from.y}) != kBlack;
        return lit > 5;
    };
    Ref<Node> kept;
    for (int window = 0; window < 2; ++window)
    {
        Driver driver;
        Scene* scene = driver.HostScene();
        Place(scene, MakeLabel("霜原", 60), {200, 200});
        Place(scene, MakeSprite("button_normal_m_orange.png"), {400, 600});
        Place(scene, MakeSprite("16x26_blue.png"), {100, 600});
        if (!kept)
            kept = MakeLabel("冰原", 60);
        kept->removeFromParent();
        Place(scene, kept.get(), {200, 400});
        EXPECT_TRUE(shows(driver, {150, 200}, {250, 200})) << "the words, window " << window;
        EXPECT_TRUE(shows(driver, {150, 400}, {250, 400})) << "the kept words, window " << window;
        EXPECT_NE(driver.ColorAt({400, 600}), kBlack) << "a picture of a sheet, window " << window;
        EXPECT_NE(driver.ColorAt({100, 600}), kBlack) << "a picture of its own, window " << window;
    }
}
