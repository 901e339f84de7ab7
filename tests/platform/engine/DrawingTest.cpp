// The canvas (Canvas.h) as nodes draw on it: what a frame shows.
#include "platform/engine/Drawing.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/host/Disk.h"
#include "platform/host/Log.h"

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

// An opaque picture scaled and cut by a clip hides what lies under the part that shows only where that part is drawn
// all over: a picture of four bytes a pixel the canvas stretches itself, over the part that shows, but one of another
// layout SDL stretches from the source pixels that lie wholly behind that part, which may be none (a pixel stretched
// over 400 shows nothing under a clip 110 wide). What lies under such a picture is drawn, as SDL alone draws it.
TEST(Screen, WhatAScaledOpaquePictureCutByAClipCoversIsLeftOutOnlyWhereItIsDrawnAllOver)
{
    struct Case
    {
        const char* what;
        uint32_t format;
        int side;
        Rect clip;
        bool leftOut;
    };
    const Case cases[] = {
        {"one pixel of two bytes, cut", SDL_PIXELFORMAT_RGB565, 1, {100, 100, 110, 400}, false},
        {"two pixels of two bytes, cut on the left", SDL_PIXELFORMAT_RGB565, 2, {100, 100, 110, 400}, false},
        {"two pixels of two bytes, cut on the right", SDL_PIXELFORMAT_RGB565, 2, {300, 100, 110, 400}, false},
        {"two pixels of two bytes, uncut", SDL_PIXELFORMAT_RGB565, 2, {50, 50, 500, 500}, true},
        {"one pixel of four bytes, cut", SDL_PIXELFORMAT_RGB888, 1, {100, 100, 110, 400}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Canvas canvas(Size{640, 960});
        SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
        for (int i = 0; i < ramp->w * ramp->h; ++i)
            static_cast<uint32_t*>(ramp->pixels)[i] = SDL_MapRGBA(ramp->format, i % 256, 40, 90, (i * 7) % 256);
        const Picture under = Texture::pictureOf(ramp);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, c.side, c.side, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_EQ(SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 200, 40, 40)), 0);
        const Picture cover = Texture::pictureOf(pixels);
        ASSERT_TRUE(cover.texture->isOpaque());
        const auto frame = [&] {
            canvas.beginFrame({1, 0, 0, -1, 0, 960});
            canvas.fillRect({0, 0, 640, 960}, {{}, kBackground, 255});
            for (float x = 3; x < 640; x += 29)
                for (float y = 5; y < 960; y += 23)
                    canvas.drawPicture(under, {x, y, 40, 30}, {{}, kWhite, 255});
            canvas.clipToRect(c.clip, [&] { canvas.drawPicture(cover, {100, 100, 400, 400}, {{}, kWhite, 255}); });
            canvas.present();
        };
        std::vector<DrawCall> calls;
        canvas.recordInto(&calls);
        frame();
        canvas.recordInto(nullptr);
        frame();
        EXPECT_EQ(canvas.madeLastFrame() + 20 < calls.size(), c.leftOut)
            << canvas.madeLastFrame() << " of " << calls.size() << " calls made";
        // SDL draws a picture of four bytes cut by a clip otherwise (StretchedCopiesTest), but a pixel stretched over
        // the clip is that pixel all over.
        if (SDL_BYTESPERPIXEL(c.format) == 4)
            EXPECT_THAT(canvas.pixelsIn(100, 460, 110, 400), testing::Each(Color{200, 40, 40}));
        else
            ExpectAsSdlAloneDraws(canvas.getRenderer(), calls);
    }
}
