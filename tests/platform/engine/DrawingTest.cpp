#include "platform/engine/files/Files.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/host/Disk.h"
#include "platform/host/Log.h"
#include "support/Driver.h"
#include "ui/Widgets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

namespace
{
constexpr Color kBlue{0, 0, 255};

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
        sheet.fillRect({0, 30, 30, 30}, {{}, kBlue, 255});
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
} // namespace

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

namespace
{
// 40 x 30, every pixel of its own colour and translucency, from clear to opaque.
void SaveRamp(const std::string& file)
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
void DrawWithSdlAlone(SDL_Renderer* renderer, const std::vector<DrawCall>& calls)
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
        else if (call.kind == DrawCall::Kind::Copy)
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
std::vector<DrawCall> DrawRecorded(Canvas& canvas)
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

std::vector<uint32_t> Frame(SDL_Renderer* renderer)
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
} // namespace

// Scaled and turned pictures are drawn from kept stretched copies; every pixel must be the one that SDL's own
// stretching gives, over the frame's edge, inside a clip, faded, tinted, turned and mirrored alike.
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
        // Cut by the clip inside the frame: SDL stretches only the part that shows, so no copy is kept.
        {"ramp.png", {300, 400}, {4.3f, 3.9f}, 0, 255, kWhite, true},
        {"ramp.png", {320, 480}, {1.8f, 1.3f}, 33, 200, kWhite, false},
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

        std::vector<DrawCall> calls;
        const size_t keptBefore = Texture::stretchedBytes();
        for (int frame = 0; frame < 3; ++frame)
            calls = DrawRecorded(driver.GetCanvas());
        const bool cut = c.clipped && c.scale.x * 40 > 100;
        EXPECT_EQ(Texture::stretchedBytes() > keptBefore, !cut) << "kept bytes " << Texture::stretchedBytes();
        const std::vector<uint32_t> kept = Frame(renderer);
        std::erase_if(calls, [](const DrawCall& call) { return call.kind == DrawCall::Kind::Clear; });
        DrawWithSdlAlone(renderer, calls);
        const std::vector<uint32_t> stretched = Frame(renderer);
        EXPECT_EQ(std::ranges::mismatch(kept, stretched).in1 - kept.begin(), static_cast<ptrdiff_t>(kept.size()))
            << "the first pixel that differs";
    }
}

// Copies go with their texture, and those drawn longest ago go when the copies would outgrow their budget.
TEST_F(Drawing, StretchedCopiesGoWithTheirPictureAndStayWithinTheirBudget)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Sprite* sprite = Place(scene, MakeSprite("ramp.png"), {320, 480});
    for (float scale = 1.5f; scale < 40; scale *= 1.25f)
    {
        sprite->setScale(scale);
        driver.ColorAt({0, 0});
        driver.ColorAt({0, 0});
        EXPECT_LE(Texture::stretchedBytes(), Texture::kMostStretchedBytes);
    }
    EXPECT_GT(Texture::stretchedBytes(), Texture::kMostStretchedBytes / 2);

    sprite->removeFromParent();
    driver.Step();
    pictures::removeTexture("ramp.png");
    driver.Step();
    EXPECT_EQ(Texture::stretchedBytes(), 0u);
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

namespace
{
struct Difference
{
    int largest = 0;
    double mean = 0;
    double shareOver = 0; // of pixels that differ by more than a few levels
};

constexpr Color kBackground{30, 160, 90};

// Over the pixels that show something other than the background in either frame.
Difference Compare(const std::vector<uint32_t>& one, const std::vector<uint32_t>& other, int few = 8)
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

std::vector<uint32_t> DrawnFrame(Driver& driver)
{
    director().draw(driver.GetCanvas());
    driver.GetCanvas().present();
    return Frame(driver.GetCanvas().getRenderer());
}
} // namespace

// A box pops in drawn as one picture, scaled; it must look like its pictures scaled one by one, follow a child that
// moves, and, at its own size, be drawn exactly as before.
TEST_F(Drawing, ANodeDrawnAsOneWhileScaledLooksLikeItsPicturesScaledAlone)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    auto* box = Place(scene, make<ColorLayer>(Color{200, 180, 40}, 220, Size{300, 260}), {320, 480}, kCentre);
    Place(box, make<ColorLayer>(kBlue, 120, Size{500, 500}), {150, 130}, kCentre, -1);
    Sprite* quarters = Place(box, MakeSprite("quarters.png"), {60, 60});
    Sprite* ramp = Place(box, MakeSprite("ramp.png"), {200, 150});
    ramp->setScale(2.5f);
    Place(box, MakeLabel("一二三", 30), {150, 230});
    Sprite* moving = Place(box, MakeSprite("quarters.png"), {240, 60});

    for (const float scale : {0.3f, 0.7f, 1.0f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        box->setScale(scale);
        box->setDrawnAsOneWhileScaled(false);
        const std::vector<uint32_t> alone = DrawnFrame(driver);
        box->setDrawnAsOneWhileScaled(true);
        DrawnFrame(driver);
        const std::vector<uint32_t> asOne = DrawnFrame(driver);
        const Difference difference = Compare(alone, asOne);
        if (scale == 1)
        {
            EXPECT_EQ(difference.largest, 0);
        }
        EXPECT_LT(difference.mean, 1.5);
        EXPECT_LT(difference.shareOver, 0.025);
        // Each child shows where it is.
        EXPECT_EQ(Around(quarters->toWorld(quarters->centre()), 4), (std::vector{kRed, kGreen, kBlue, kWhite}));
        EXPECT_EQ(driver.ColorAt(moving->toWorld(moving->centre() + Vec2{-12, 12})), kRed);
    }

    box->setScale(0.7f);
    DrawnFrame(driver);
    moving->setPosition({240, 200});
    const Vec2 moved = moving->toWorld(moving->centre() + Vec2{-12, 12});
    EXPECT_EQ(driver.ColorAt(moved), kRed);
}

// A picture that turns from frame to frame is turned over the part that shows, in one step; it must look like SDL's
// turning, and once it keeps its angle, be SDL's own.
TEST_F(Drawing, ALargeTurningPictureLooksLikeSdlTurningIt)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    struct Case
    {
        Vec2 place;
        Vec2 scale;
        float rotation;
        uint8_t opacity;
        Color tint;
    };
    const Case cases[] = {
        {{320, 480}, {6, 6}, 33, 255, kWhite},
        {{600, 100}, {9, 7}, 200, 160, {200, 120, 255}},
        {{320, 480}, {-7, 6}, 71, 255, kWhite},
    };
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.place.x << "," << c.place.y << " turned " << c.rotation);
        scene->removeAllChildren();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        Sprite* sprite = Place(scene, MakeSprite("ramp.png"), c.place);
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        // A new angle is turned here; the same angle in the next frame is left to SDL.
        for (int frame = 0; frame < 3; ++frame)
        {
            sprite->setRotation(frame == 0 ? c.rotation - 1 : c.rotation);
            std::vector<DrawCall> calls = DrawRecorded(driver.GetCanvas());
            const std::vector<uint32_t> drawn = Frame(renderer);
            std::erase_if(calls, [](const DrawCall& call) { return call.kind == DrawCall::Kind::Clear; });
            DrawWithSdlAlone(renderer, calls);
            const Difference difference = Compare(drawn, Frame(renderer));
            if (frame == 2)
            {
                EXPECT_EQ(difference.largest, 0);
            }
            EXPECT_LT(difference.mean, 1.5) << "frame " << frame;
            EXPECT_LT(difference.shareOver, 0.005) << "frame " << frame;
        }
    }
}

// The pieces of a box drawn as one go with their stretched copies: a piece made later at the same address must not
// show the copy of the one before it, and the copies' bytes go when the box does.
TEST_F(Drawing, APieceOfABoxDrawnAsOneTakesItsStretchedCopiesWithIt)
{
    const size_t before = Texture::stretchedBytes();
    auto* box = Place(scene, make<ColorLayer>(kBlue, 255, Size{300, 260}), {320, 480}, kCentre);
    auto* left = Place(box, make<ColorLayer>(kBlue, 255, Size{100, 100}), {20, 20});
    auto* right = Place(box, make<ColorLayer>(kBlue, 255, Size{100, 100}), {180, 140});
    box->setDrawnAsOneWhileScaled(true);
    box->setScale(0.6f);
    for (const Color color : {kBlue, kGreen, kWhite, kRed, kBlue})
    {
        for (ColorLayer* part : {box, left, right})
            part->setColor(color);
        for (int frame = 0; frame < 3; ++frame)
            DrawnFrame(driver);
        EXPECT_EQ(driver.ColorAt({320, 480}), color) << int{color.r} << "," << int{color.g} << "," << int{color.b};
    }

    EXPECT_GT(Texture::stretchedBytes(), before);
    box->removeFromParent();
    for (int frame = 0; frame < 3; ++frame)
        DrawnFrame(driver);
    EXPECT_EQ(Texture::stretchedBytes(), before);
}

// A part that lies beyond the frame at the size the box is recorded at, but inside it at the size it is shown at,
// shows.
TEST_F(Drawing, APartOfABoxDrawnAsOneThatShowsOnlyAtItsShownSizeShows)
{
    Place(scene, make<ColorLayer>(kBlack, 255), {});
    auto* box = Place(scene, make<ColorLayer>(kBlue, 255, Size{300, 260}), {320, 480}, kCentre);
    Place(box, make<ColorLayer>(kRed, 255, Size{60, 60}), {-380, 100});
    box->setScale(0.6f);
    for (const bool asOne : {false, true})
    {
        box->setDrawnAsOneWhileScaled(asOne);
        DrawnFrame(driver);
        DrawnFrame(driver);
        EXPECT_EQ(driver.ColorAt({20, 480}), kRed) << "drawn as one " << asOne;
    }
}

// A still turned picture beside a turning one of the same picture is SDL's own from its second frame.
TEST_F(Drawing, AStillTurnedPictureBesideATurningOneOfTheSamePictureIsSdlsOwn)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(Color{30, 160, 90}, 255), {});
    Sprite* turning = Place(scene, MakeSprite("ramp.png"), {320, 220});
    Sprite* still = Place(scene, MakeSprite("ramp.png"), {320, 740});
    for (Sprite* sprite : {turning, still})
        sprite->setScale(6);
    still->setRotation(33);
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (int frame = 0; frame < 4; ++frame)
    {
        turning->setRotation(10.f + 7.f * frame);
        std::vector<DrawCall> calls = DrawRecorded(driver.GetCanvas());
        const std::vector<uint32_t> drawn = Frame(renderer);
        std::erase_if(calls, [](const DrawCall& call) { return call.kind == DrawCall::Kind::Clear; });
        DrawWithSdlAlone(renderer, calls);
        const std::vector<uint32_t> sdl = Frame(renderer);
        // The upper half of the frame, where the still one is.
        const auto half = static_cast<ptrdiff_t>(drawn.size() / 2);
        if (frame >= 1)
        {
            EXPECT_TRUE(std::equal(drawn.begin(), drawn.begin() + half, sdl.begin())) << "frame " << frame;
        }
    }
}

// The pixels read back for turning, and what they were turned into, stay within their budget: those turned longest
// ago go. The last one turned may have grown its picture beyond it, by a frame at most.
TEST_F(Drawing, TurnedPicturesStayWithinTheirBudget)
{
    for (int i = 0; i < 12; ++i)
    {
        const std::string file = "ramp" + std::to_string(i) + ".png";
        SaveRamp(files::writableFolder() + file);
        Sprite* sprite = Place(scene, MakeSprite(file), {320, 480});
        sprite->setScale(24);
        sprite->setRotation(10.f + i);
        DrawnFrame(driver);
        sprite->removeFromParent();
    }
    EXPECT_LE(Texture::turnedBytes(), Texture::kMostTurnedBytes + size_t{4} * 640 * 960);
}

// What stays the same from frame to frame under a box that pops in, behind a picture that fades by turns, is drawn
// once and copied back; every frame must still be the very pixels of all its calls made again, and a page that comes
// back after another starts from its own still at once.
TEST_F(Drawing, WhatStaysTheSameIsCopiedBackAsItWasDrawn)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Canvas& canvas = driver.GetCanvas();
    SDL_Renderer* renderer = canvas.getRenderer();
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    Place(scene, make<ColorLayer>(kBlue, 90), {});
    Sprite* fading = Place(scene, MakeSprite("ramp.png"), {120, 120});
    fading->setScale(3);
    for (int i = 0; i < 4; ++i)
        Place(scene, MakeSprite("quarters.png"), {100.f + 140 * i, 800});
    auto* box = Place(scene, make<ColorLayer>(Color{200, 180, 40}, 220, Size{300, 260}), {320, 480}, kCentre);
    box->setDrawnAsOneWhileScaled(true);
    Place(box, MakeSprite("quarters.png"), {60, 60});
    Place(box, MakeLabel("一二三", 30), {150, 200});

    // Walking the scene to record its calls walks the box too, which draws its pictures one by one only when it
    // first shows; that is past.
    box->setScale(0.1f);
    DrawnFrame(driver);
    const auto drawnAsMadeAgain = [&](int frame) {
        const std::vector<uint32_t> drawn = DrawnFrame(driver);
        const size_t made = canvas.madeLastFrame();
        const size_t all = DrawRecorded(canvas).size();
        EXPECT_EQ(drawn, Frame(renderer)) << "frame " << frame;
        return std::pair(made, all);
    };
    for (int frame = 0; frame < 10; ++frame)
    {
        fading->setOpacity(frame % 4 < 2 ? 150 : 230);
        box->setScale(0.2f + 0.08f * static_cast<float>(frame));
        const auto [made, all] = drawnAsMadeAgain(frame);
        // Once two frames have begun alike, the next begins from a still of that beginning.
        if (frame >= 2)
        {
            EXPECT_LT(made, all) << "frame " << frame;
        }
    }

    // Another page over it, then the same page again: it needs no frame to find its still.
    auto* page = Place(scene, make<ColorLayer>(Color{90, 20, 20}, 255), {}, 10);
    Place(page, make<ColorLayer>(kWhite, 60), {});
    for (int frame = 0; frame < 3; ++frame)
        drawnAsMadeAgain(frame);
    page->removeFromParent();
    const auto [made, all] = drawnAsMadeAgain(0);
    EXPECT_LT(made, all);
}

// A large picture that comes back to an angle that it held for a while is turned here in the first frame; a still
// kept while it held that angle has SDL's own turning of it, so that frame must not start from the still.
TEST_F(Drawing, APictureTurningBackToAnAngleItHeldIsNotTakenFromAStill)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    Place(scene, make<ColorLayer>(kBlue, 90), {});
    Sprite* tilted = Place(scene, MakeSprite("ramp.png"), {320, 480});
    tilted->setScale(6);
    const auto holdAt = [&](float degrees, int frames) {
        tilted->setRotation(degrees);
        for (int frame = 0; frame < frames; ++frame)
            DrawnFrame(driver);
    };
    // Over a second at one angle keeps a still of the whole frame, beside the one of what lies below the picture.
    holdAt(40, 3);
    holdAt(33, 64);
    holdAt(40, 3);
    tilted->setRotation(33);
    DrawRecorded(driver.GetCanvas());
    const std::vector<uint32_t> allMade = Frame(driver.GetCanvas().getRenderer());
    holdAt(40, 3);
    tilted->setRotation(33);
    EXPECT_EQ(DrawnFrame(driver), allMade);
}

// A box that grows to its next size draws some of its parts from the pieces made at the size before, for a frame or
// two, to spread the making of the new ones; a part that draws otherwise from that frame on must show as it is now.
TEST_F(Drawing, APartThatChangesAsTheBoxGrowsShowsAtOnce)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    auto* box = Place(scene, make<ColorLayer>(kWhite, 0, Size{800, 1200}), {320, 480}, kCentre);
    box->setDrawnAsOneWhileScaled(true);
    // Three runs of large layers, each a piece, between parts that move in every frame.
    std::vector<Sprite*> moving;
    ColorLayer* changing = nullptr;
    const Color colours[] = {kRed, kBlue, kGreen};
    for (int run = 0; run < 3; ++run)
    {
        for (int layer = 0; layer < 3; ++layer)
        {
            auto* part = Place(box, make<ColorLayer>(colours[(run + layer) % 3], 50, Size{700, 1100}), {50, 50});
            changing = run == 2 && layer == 1 ? part : changing;
        }
        moving.push_back(Place(box, MakeSprite("ramp.png"), {100, 200.f + 300 * static_cast<float>(run)}));
    }
    const auto step = [&](float scale) {
        box->setScale(scale);
        for (Sprite* part : moving)
            part->setPosition(part->getPosition() + Vec2{3, 0});
    };
    for (const float scale : {0.3f, 0.35f, 0.4f, 0.45f})
    {
        step(scale);
        DrawnFrame(driver);
    }
    step(0.6f);
    changing->setColor(kWhite);
    const std::vector<uint32_t> asOne = DrawnFrame(driver);
    box->setDrawnAsOneWhileScaled(false);
    const Difference difference = Compare(DrawnFrame(driver), asOne);
    EXPECT_LT(difference.mean, 1.5);
    EXPECT_LT(difference.shareOver, 0.025);
}

// The parts of a box kept from the size before are scaled from there only while they would look as they do now: a
// part that moves or grows within the box as it grows, or a box that turns, shows as it is now.
TEST_F(Drawing, PartsKeptFromTheSizeBeforeShowAsTheyAreNow)
{
    struct Case
    {
        const char* name;
        float turned;
        std::function<void(Node* box, Node* part)> change;
    };
    const Case cases[] = {
        {"a part moves", 0,
         [](Node*, Node* part) {
             part->setPosition({420, 700});
         }},
        {"a part grows", 0,
         [](Node*, Node* part) {
             part->setContentSize({360, 360});
         }},
        {"the box turns", 10, [](Node* box, Node*) { box->setRotation(25); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        auto* box = Place(scene, make<ColorLayer>(kWhite, 0, Size{800, 1200}), {320, 480}, kCentre);
        box->setRotation(c.turned);
        box->setDrawnAsOneWhileScaled(true);
        // Three pieces between parts drawn on their own; the last piece holds an opaque part.
        Node* part = nullptr;
        std::vector<Node*> moving;
        const Color colours[] = {kRed, kBlue, kGreen};
        for (int run = 0; run < 3; ++run)
        {
            for (int layer = 0; layer < 3; ++layer)
                if (run == 2 && layer == 1)
                    part = Place(box, make<ColorLayer>(kRed, 255, Size{200, 200}), {100, 700});
                else
                    Place(box, make<ColorLayer>(colours[layer], 50, Size{700, 1100}), {50, 50});
            moving.push_back(Place(box, make<ColorLayer>(kWhite, 255, Size{40, 40}), {600, 200.f + 300 * run}));
        }
        const auto step = [&](float scale) {
            box->setScale(scale);
            for (Node* each : moving)
                each->setPosition(each->getPosition() + Vec2{3, 0});
        };
        for (const float scale : {0.3f, 0.35f, 0.4f, 0.45f, 0.45f})
        {
            step(scale);
            DrawnFrame(driver);
        }
        step(0.6f);
        c.change(box, part);
        const std::vector<uint32_t> asOne = DrawnFrame(driver);
        box->setDrawnAsOneWhileScaled(false);
        const Difference difference = Compare(DrawnFrame(driver), asOne);
        EXPECT_LT(difference.mean, 1.5);
        EXPECT_LT(difference.shareOver, 0.025);
    }
}
