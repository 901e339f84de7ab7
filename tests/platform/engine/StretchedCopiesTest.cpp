// The stretched copies (StretchedCopies.h): scaled pictures kept stretched to the size that they are drawn at, and
// those stretched here for one drawing alone, each the pixels that SDL stretching it anew draws.
#include "platform/engine/render/StretchedCopies.h"
#include "platform/engine/Drawing.h"
#include "platform/engine/widgets/ScrollView.h"

using namespace drawing;

class StretchedCopiesDrawing : public Drawing
{
};

// Scaled and turned pictures are drawn from kept stretched copies; every pixel must be the one that SDL's own
// stretching gives, over the frame's edge, inside a clip, faded, tinted, turned and mirrored alike. (One that a clip
// cuts inside the frame SDL draws wrongly: AScaledPictureCutByAClipShowsWhatItShowsUncut.)
TEST_F(StretchedCopiesDrawing, KeptStretchedCopiesDrawExactlyWhatStretchingEachTimeDraws)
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
TEST_F(StretchedCopiesDrawing, TheOpaqueMiddleOfATranslucentPanelDrawsWhatSdlDraws)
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
TEST_F(StretchedCopiesDrawing, ALargePictureAtANewSizeInEveryFrameDrawsWhatSdlDraws)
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

// A scaled picture that a clip cuts, as a scroll view cuts its rows, shows inside the clip the very pixels that it
// shows without it: neither one pixel of its picture stretched flat, nor another picture of its sheet. In its first
// frame, stretched for that drawing alone, and from its kept copy afterwards.
TEST_F(StretchedCopiesDrawing, AScaledPictureCutByAClipShowsWhatItShowsUncut)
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
TEST_F(StretchedCopiesDrawing, AScaledPictureCutByTheWindowsEdgeShowsWhatItShowsInside)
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
TEST_F(StretchedCopiesDrawing, LargePicturesStretchedForOneDrawingInTheSameFrameShowWhatSdlShows)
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

// Copies go with their texture, and those drawn longest ago go when the copies would outgrow their budget.
TEST_F(StretchedCopiesDrawing, StretchedCopiesGoWithTheirPictureAndStayWithinTheirBudget)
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

// A box that pops in again draws each size of its last opening in one frame only: none of them is kept stretched, and a
// size held into the next frame is; one drawn again only frames later is not.
TEST_F(StretchedCopiesDrawing, OnlyASizeHeldIntoTheNextFrameIsKeptStretched)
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

// A copy of a part of a picture that reaches beyond its top left, as a picture's part may be taken anywhere, goes with
// the picture too.
TEST(StretchedCopies, ACopyOfAPartBeyondAPicturesTopLeftGoesWithThePicture)
{
    Canvas canvas(Size{200, 200});
    // Made whole, a frame draws its picture again where nothing changed.
    canvas.keepStills(false);
    for (const Rect& part : {Rect(-4, 2, 12, 12), Rect(0, -4, 12, 12)})
    {
        SCOPED_TRACE(testing::Message() << part.x << ", " << part.y);
        Picture picture =
            Texture::pictureOf(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)).part(part);
        for (int frame = 0; frame < 3; ++frame)
        {
            canvas.beginFrame({1, 0, 0, -1, 0, 200});
            canvas.drawPicture(picture, {10, 10, 60, 60}, {{}, kWhite, 255});
            canvas.present();
        }
        ASSERT_GT(canvas.stretchedBytes(), 0u);
        picture = {};
        EXPECT_EQ(canvas.stretchedBytes(), 0u);
    }
}
