// The frame's changes (FrameChanges.h): a frame made again only where its calls differ from those of the frame before.
#include "platform/engine/Drawing.h"

using namespace drawing;

namespace
{
// A page of a few layers and pictures, and on it what changes from frame to frame: built on a node of its own at the
// first frame, and changed at each.
struct Changing
{
    const char* what;
    std::function<void(Node* page, int frame)> frame;
};

constexpr int kFrames = 12;

// The page under what changes: a picture drawn before it and one drawn after it cover it in part.
void PlacePage(Node* page)
{
    Place(page, make<ColorLayer>(kBackground, 255), {}, -5);
    Place(page, MakeSprite("quarters.png"), {300, 500})->setScale(2.3f);
    Place(page, make<ColorLayer>(kBlue, 90, Size{400, 300}), {100, 350});
    Place(page, MakeLabel("一二三", 30), {320, 600}, 5);
}

constexpr int kChanging = 77;

Node* Tagged(Node* page)
{
    return page->getChildByTag<Node>(kChanging);
}

const Changing kChanges[] = {
    // The scaled one is stretched anew where a frame made in part cuts it, since it was drawn only at the first.
    {"a picture passes over a scaled one that stands",
     [](Node* page, int frame) {
         if (frame == 0)
         {
             Place(page, MakeSprite("ramp.png"), {330, 470}, 1)->setScale(3.37f);
             Place(page, MakeSprite("quarters.png"), {}, 10)->setTag(kChanging);
         }
         Tagged(page)->setPosition({120.f + 25 * frame, 480.f});
     }},
    {"a picture early in the order moves",
     [](Node* page, int frame) {
         if (frame == 0)
             Place(page, MakeSprite("ramp.png"), {}, -1)->setTag(kChanging);
         Tagged(page)->setPosition({150.f + 7 * frame, 420.f + 3 * frame});
         Tagged(page)->setScale(1.7f);
     }},
    {"a picture late in the order moves and grows",
     [](Node* page, int frame) {
         if (frame == 0)
             Place(page, MakeSprite("ramp.png"), {}, 10)->setTag(kChanging);
         Tagged(page)->setPosition({380.f - 11 * frame, 520.f});
         Tagged(page)->setScale(1.3f + 0.21f * static_cast<float>(frame));
     }},
    {"a picture fades and comes and goes",
     [](Node* page, int frame) {
         if (frame == 0)
             Place(page, MakeSprite("ramp.png"), {330, 480}, 3)->setTag(kChanging);
         Tagged(page)->setOpacity(static_cast<uint8_t>(255 - 20 * frame));
         Tagged(page)->setVisible(frame % 5 != 3);
     }},
    {"a picture inside a clip moves, and the clip moves",
     [](Node* page, int frame) {
         if (frame == 0)
         {
             auto* clip = Place(page, make<ClipNode>(Polygon::rectangle({0, 0, 160, 120})), {}, 2);
             clip->setTag(kChanging);
             Place(clip, MakeSprite("ramp.png"), {80, 60})->setScale(2.5f);
         }
         auto* clip = static_cast<ClipNode*>(Tagged(page));
         clip->getStencil()->setPosition({200.f + 5 * frame, 400.f});
         clip->getChildren().back().get()->setPosition({280.f - 9 * frame, 470.f});
     }},
    {"a large picture turns and holds its angle",
     [](Node* page, int frame) {
         if (frame == 0)
             Place(page, MakeSprite("ramp.png"), {330, 480}, 3)->setTag(kChanging);
         constexpr float kAngles[] = {33, 33, 33, 40, 52, 52, 52, 52, 61, 61, 75, 75};
         Tagged(page)->setScale(6.5f);
         Tagged(page)->setRotation(kAngles[frame]);
     }},
    {"a large faded picture turns on over the page",
     [](Node* page, int frame) {
         if (frame == 0)
             Place(page, MakeSprite("ramp.png"), {300, 500}, 3)->setTag(kChanging);
         Tagged(page)->setScale(6.2f, 5.1f);
         Tagged(page)->setOpacity(170);
         Tagged(page)->setRotation(12.f + 1.3f * static_cast<float>(frame));
     }},
    {"a box drawn as one pops in and stands",
     [](Node* page, int frame) {
         if (frame == 0)
         {
             auto* box = Place(page, make<ColorLayer>(Color{200, 180, 40}, 220, Size{300, 260}), {320, 480}, kCentre);
             box->setTag(kChanging);
             box->setDrawnAsOneWhileScaled(true);
             Place(box, MakeSprite("quarters.png"), {60, 60});
             Place(box, MakeLabel("四五", 30), {150, 200});
         }
         Tagged(page)->setScale(std::min(1.f, 0.3f + 0.1f * static_cast<float>(frame)));
     }},
    {"a dial fills over the page",
     [](Node* page, int frame) {
         if (frame == 0)
         {
             auto* dial = Place(page, make<Progress>("quarters.png", Progress::Fill::Clockwise), {250, 450}, 4);
             dial->setTag(kChanging);
             dial->setScale(2.f);
             dial->setOpacity(170);
         }
         static_cast<Progress*>(Tagged(page))->setPercentage(8.f * static_cast<float>(frame));
     }},
    {"a text changes",
     [](Node* page, int frame) {
         if (frame == 0)
             Place(page, MakeLabel("", 26), {260, 560}, 6)->setTag(kChanging);
         static_cast<Label*>(Tagged(page))->setString(frame % 3 == 0 ? "一二" : std::to_string(frame * 37));
     }},
};

// Each frame of each change, drawn where it changed over the frame before, and drawn whole by the calls alone.
class FrameChangesDrawing : public Drawing
{
protected:
    FrameChangesDrawing() { SaveRamp(files::writableFolder() + "ramp.png"); }

    // The frames, and how many of them were made in part.
    std::pair<std::vector<std::vector<uint32_t>>, int> Play(const Changing& changing, bool whole)
    {
        Canvas& canvas = driver.GetCanvas();
        canvas.keepStills(!whole);
        Node* page = Place(scene, make<Node>(), {});
        PlacePage(page);
        std::vector<std::vector<uint32_t>> frames;
        int inPart = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            changing.frame(page, frame);
            frames.push_back(DrawnFrame(driver));
            const int64_t pixels = canvas.pixelsMadeLastFrame();
            inPart += pixels > 0 && pixels < int64_t{640} * 960 ? 1 : 0;
        }
        // What the parts keep of the page goes with it: pieces at the next frame, turns at a turn of their own.
        page->removeFromParent();
        DrawnFrame(driver);
        DrawnFrame(driver);
        canvas.keepStills(true);
        return {frames, inPart};
    }
};
} // namespace

TEST_F(FrameChangesDrawing, AFrameMadeWhereItChangedIsTheFrameMadeWhole)
{
    for (const Changing& changing : kChanges)
    {
        SCOPED_TRACE(changing.what);
        const auto [inPart, madeInPart] = Play(changing, false);
        const auto [whole, none] = Play(changing, true);
        EXPECT_EQ(none, 0);
        EXPECT_GE(madeInPart, kFrames / 2);
        for (int frame = 0; frame < kFrames; ++frame)
            EXPECT_TRUE(inPart[frame] == whole[frame]) << "frame " << frame;
    }
}

// A frame where nothing changed makes no call and shows nothing; one where a thing changed is shown.
TEST_F(FrameChangesDrawing, AFrameWhereNothingChangedIsNeitherMadeNorShown)
{
    PlacePage(scene);
    Sprite* sprite = Place(scene, MakeSprite("ramp.png"), {200, 200});
    Canvas& canvas = driver.GetCanvas();
    const auto drawn = [&] {
        director().draw(canvas);
        return canvas.present();
    };
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    EXPECT_EQ(canvas.madeLastFrame(), 0u);
    EXPECT_EQ(canvas.pixelsMadeLastFrame(), 0);
    const std::vector<uint32_t> still = Frame(canvas.getRenderer());

    sprite->setPosition({203, 200});
    EXPECT_TRUE(drawn());
    EXPECT_GT(canvas.pixelsMadeLastFrame(), 0);
    EXPECT_LT(canvas.pixelsMadeLastFrame(), 640 * 960 / 50);
    sprite->setPosition({200, 200});
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    EXPECT_EQ(Frame(canvas.getRenderer()), still);

    // A frame shown again, as a window's after it was covered, is made whole.
    canvas.showAgain();
    EXPECT_TRUE(drawn());
    EXPECT_EQ(canvas.pixelsMadeLastFrame(), 640 * 960);
}

// A scaled picture that SDL stretches itself (of a layout other than four bytes a pixel) shows, under a clip that cuts
// it, only what it stretches from the source pixels wholly behind the part that shows, which may be none: an area
// made again that cuts it would show other pixels than the frame made whole. Here a fill moves across the left edge of
// such a picture, drawn after it over it; each frame made in part is what SDL alone makes of its calls.
TEST(FrameChanges, AFrameMadeInPartShowsAScaledPictureThatItsAreasCutAsTheWholeFrameDoes)
{
    struct Case
    {
        const char* what;
        uint32_t format;
        Rect cover;
        Rect clip;
    };
    const Rect all{0, 0, 640, 960};
    const Case cases[] = {
        {"a pixel of two bytes over 400 x 400", SDL_PIXELFORMAT_RGB565, {100, 100, 400, 400}, all},
        {"a pixel of two bytes over 150 x 150, too small to be looked under",
         SDL_PIXELFORMAT_RGB565,
         {100, 100, 150, 150},
         all},
        {"a pixel of two bytes under a clip of its own",
         SDL_PIXELFORMAT_RGB565,
         {100, 100, 400, 400},
         {100, 100, 300, 400}},
        {"a pixel of four bytes", SDL_PIXELFORMAT_RGB888, {100, 100, 400, 400}, all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Canvas canvas(Size{640, 960});
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_EQ(SDL_FillRect(pixel, nullptr, SDL_MapRGB(pixel->format, 200, 40, 40)), 0);
        const Picture cover = Texture::pictureOf(pixel);
        const auto frame = [&](float x) {
            canvas.beginFrame({1, 0, 0, -1, 0, 960});
            canvas.fillRect(all, {{}, kBackground, 255});
            canvas.fillRect({x, 160, 30, 20}, {{}, kBlue, 255});
            canvas.clipToRect(c.clip, [&] { canvas.drawPicture(cover, c.cover, {{}, kWhite, 255}); });
            canvas.present();
        };
        for (float x = 76; x < 110; x += 4)
        {
            SCOPED_TRACE(x);
            frame(x - 4);
            std::vector<DrawCall> calls;
            canvas.recordInto(&calls);
            frame(x);
            canvas.recordInto(nullptr);
            frame(x);
            EXPECT_LT(canvas.pixelsMadeLastFrame(), 640 * 960 / 2) << "made in part";
            ExpectAsSdlAloneDraws(canvas.getRenderer(), calls);
            // SDL drew over the frame.
            canvas.showAgain();
        }
    }
}
