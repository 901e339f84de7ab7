// The pieces (Pieces.h): a node drawn as one while it is scaled, such as a box popping in, made of pictures of runs of
// its calls kept from frame to frame.
#include "platform/engine/render/Pieces.h"
#include "platform/engine/Drawing.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/StretchedCopies.h"
#include "platform/engine/render/TurnedPictures.h"
#include "platform/engine/widgets/ScrollView.h"

#include <set>

using namespace drawing;

class PiecesDrawing : public Drawing
{
protected:
    // The frame drawn with `box` as one, `asOne`, looks like the box's pictures drawn one by one; the box is drawn as
    // one again after.
    void ExpectLooksLikeItsPicturesAlone(Node* box, const std::vector<uint32_t>& asOne)
    {
        box->setDrawnAsOneWhileScaled(false);
        const Difference difference = Compare(DrawnFrame(driver), asOne);
        box->setDrawnAsOneWhileScaled(true);
        EXPECT_LT(difference.mean, 1.5);
        EXPECT_LT(difference.shareOver, 0.025);
    }

    // A frame drawn, its left half and its right half.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> HalvesOfAFrame()
    {
        const std::vector<uint32_t> drawn = DrawnFrame(driver);
        std::vector<uint32_t> left, right;
        for (size_t y = 0; y < 960; ++y)
            for (size_t x = 0; x < 320; ++x)
            {
                left.push_back(drawn[y * 640 + x]);
                right.push_back(drawn[y * 640 + x + 320]);
            }
        return {left, right};
    }
};

// A box pops in drawn as one picture, scaled; it must look like its pictures scaled one by one, follow a child that
// moves, and, at its own size, be drawn exactly as before.
TEST_F(PiecesDrawing, ANodeDrawnAsOneWhileScaledLooksLikeItsPicturesScaledAlone)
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

// The pieces of a box drawn as one are stretched by the canvas itself, each with a number of its own whenever it is
// stretched anew: a piece made later at the same address must not show the one before it, nor a still of the frame
// the one before it; and they keep no stretched copies.
TEST_F(PiecesDrawing, APieceOfABoxDrawnAsOneTakesItsStretchedCopiesWithIt)
{
    const size_t before = driver.GetCanvas().stretchedBytes();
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

    EXPECT_EQ(driver.GetCanvas().stretchedBytes(), before);
    box->removeFromParent();
    for (int frame = 0; frame < 3; ++frame)
        DrawnFrame(driver);
    EXPECT_EQ(driver.GetCanvas().stretchedBytes(), before);
}

// A part that lies beyond the frame at the size the box is recorded at, but inside it at the size it is shown at,
// shows.
TEST_F(PiecesDrawing, APartOfABoxDrawnAsOneThatShowsOnlyAtItsShownSizeShows)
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

// A box that grows to its next size draws some of its parts from the pieces made at the size before, for a frame or
// two, to spread the making of the new ones; a part that draws otherwise from that frame on must show as it is now.
TEST_F(PiecesDrawing, APartThatChangesAsTheBoxGrowsShowsAtOnce)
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
    ExpectLooksLikeItsPicturesAlone(box, asOne);
}

// The parts of a box kept from the size before are scaled from there only while they would look as they do now: a
// part that moves or grows within the box as it grows, or a box that turns, shows as it is now.
TEST_F(PiecesDrawing, PartsKeptFromTheSizeBeforeShowAsTheyAreNow)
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
        ExpectLooksLikeItsPicturesAlone(box, asOne);
    }
}

// A box that slides while it is scaled moves every piece away from where it was made, and only so many pixels of
// pieces are made again in a frame. A part that moves within it by less than rounding may shift it from one frame to
// the next must still show where it is, whichever piece holds it.
TEST_F(PiecesDrawing, APartMovingALittleInASlidingBoxShowsWhereItIs)
{
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    auto* box = Place(scene, make<ColorLayer>(kWhite, 0, Size{800, 1200}), {320, 480}, kCentre);
    box->setDrawnAsOneWhileScaled(true);
    box->setScale(0.45f);
    // Three pieces of an opaque layer and two others, between parts that change in every frame; the last piece holds
    // the part that moves.
    Node* part = nullptr;
    std::vector<ColorLayer*> blinking;
    const Color colours[] = {kBlue, kGreen, kWhite};
    for (int run = 0; run < 3; ++run)
    {
        for (int layer = 0; layer < 3; ++layer)
            if (run == 2 && layer == 1)
                part = Place(box, make<ColorLayer>(kRed, 255, Size{300, 300}), {100, 500});
            else
                Place(box, make<ColorLayer>(colours[layer], layer == 0 ? 255 : 50, Size{700, 1100}), {50, 50});
        blinking.push_back(Place(box, make<ColorLayer>(kWhite, 255, Size{40, 40}), {600, 200.f + 300 * run}));
    }
    std::vector<uint32_t> asOne;
    for (int frame = 0; frame < 30; ++frame)
    {
        box->setPosition(box->getPosition() + Vec2{3, 0});
        part->setPosition(part->getPosition() + Vec2{0, 2});
        for (ColorLayer* each : blinking)
            each->setColor(frame % 2 == 0 ? kWhite : kBlack);
        asOne = DrawnFrame(driver);
    }
    ExpectLooksLikeItsPicturesAlone(box, asOne);
}

// A piece is drawn under the clip in force before its first call. Fills and scaled pictures are cut as they are
// recorded, but turned pictures are not, so a piece must be made again when that clip changes: a scroll view that grows
// within the box shows what it uncovers, and a box larger than the frame that shrinks back shows its turned parts
// whole.
TEST_F(PiecesDrawing, APieceOfABoxDrawnAsOneFollowsTheClipThatItIsDrawnUnder)
{
    struct Case
    {
        const char* name;
        float scale;
        std::function<void(Node* box, ScrollView* view)> step;
    };
    const Case cases[] = {
        {"a scroll view grows", 0.6f,
         [](Node*, ScrollView* view) {
             view->setContentSize({500, view->getViewSize().height + 10});
         }},
        {"the box shrinks back", 1.45f, [](Node* box, ScrollView*) { box->setScale(box->getScaleX() - 0.02f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        auto* box = Place(scene, make<ColorLayer>(Color{200, 180, 40}, 255, Size{600, 800}), {320, 480}, kCentre);
        box->setDrawnAsOneWhileScaled(true);
        box->setScale(c.scale);
        // Turned pictures along the box's lower edge, and in a scroll view above them; each shows in part from the
        // first frame on.
        for (int i = 0; i < 3; ++i)
        {
            Sprite* turned = Place(box, MakeSprite("quarters.png"), {140.f + 160 * i, 60});
            turned->setScale(2.5f);
            turned->setRotation(20);
        }
        auto* view = Place(box, make<ScrollView>(Size{500, 40}), {50, 150});
        view->setContainerSize({500, 700});
        for (int i = 0; i < 3; ++i)
        {
            Sprite* turned = Place(view->getContainer(), MakeSprite("quarters.png"), {90.f + 160 * i, 80});
            turned->setScale(2.5f);
            turned->setRotation(20);
        }
        for (int frame = 0; frame < 12; ++frame)
        {
            c.step(box, view);
            DrawnFrame(driver);
        }
        const std::vector<uint32_t> asOne = DrawnFrame(driver);
        ExpectLooksLikeItsPicturesAlone(box, asOne);
    }
}

// A box that pops in while it slides, drawn as one, beside the same box with its pictures scaled one by one, the same
// number of pixels along: at every frame of the pop, the two differ by no more than Canvas.h says, and not at all at
// the box's own size.
TEST_F(PiecesDrawing, EveryFrameOfABoxPoppingInAsOneLooksLikeItsPicturesScaledAlone)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    const auto makeBox = [&](Vec2 at) {
        auto* box = Place(scene, make<ColorLayer>(Color{40, 60, 120}, 230, Size{260, 300}), at, kCentre);
        Place(box, MakePanel("quarters.png", {200, 90}, {25, 25, 10, 10}), {130, 150});
        Place(box, MakeSprite("button_normal_m_orange.png"), {130, 60});
        Place(box, MakeLabel("确定 OK", 26), {130, 60});
        Place(box, MakeLabel("一二三四五六", 22), {130, 250});
        Sprite* ramp = Place(box, MakeSprite("ramp.png"), {70, 210});
        ramp->setScale(1.7f);
        Place(box, MakeSprite("button_normal_m_orange.png"), {200, 210})->setScale(0.6f);
        return box;
    };
    ColorLayer* asOne = makeBox({160, 480});
    ColorLayer* alone = makeBox({480, 480});
    asOne->setDrawnAsOneWhileScaled(true);
    const float scales[] = {0.05f, 0.12f, 0.22f, 0.35f, 0.5f,  0.63f, 0.76f, 0.88f,
                            0.97f, 1.05f, 1.09f, 1.07f, 1.03f, 0.99f, 1.f,   1.f};
    for (size_t frame = 0; frame < std::size(scales); ++frame)
    {
        for (ColorLayer* box : {asOne, alone})
        {
            box->setScale(scales[frame]);
            box->setPosition(box->getPosition() + Vec2{0.75f, 1.25f});
        }
        const auto [left, right] = HalvesOfAFrame();
        const Difference difference = Compare(left, right);
        if (scales[frame] == 1)
        {
            EXPECT_EQ(difference.largest, 0) << "frame " << frame;
        }
        // A box under a fifth of its size is a few dozen pixels wide, most of them edges.
        const bool tiny = scales[frame] < 0.2f;
        EXPECT_LT(difference.mean, tiny ? 25 : 13) << "frame " << frame;
        EXPECT_LT(difference.shareOver, tiny ? 0.3 : 0.2) << "frame " << frame;
    }
}

// A node whose number of calls changes from frame to frame, here by a part shown every other frame, has no call that
// stays where it was: none may be taken for settled and made into a piece anew in every frame. Beside a part that
// moves in every frame, the pieces drawn are those of the frames before, or none; with a steady number of calls, the
// parts that stay the same are one piece, kept.
TEST_F(PiecesDrawing, ANodeWhoseNumberOfCallsChangesMakesNoPieceInEveryFrame)
{
    for (const bool blinks : {true, false})
    {
        SCOPED_TRACE(blinks ? "a part blinks" : "the number of calls stays");
        scene->removeAllChildren();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        auto* box = Place(scene, make<ColorLayer>(kWhite, 0, Size{600, 800}), {320, 480}, kCentre);
        box->setDrawnAsOneWhileScaled(true);
        box->setScale(0.6f);
        for (int layer = 0; layer < 5; ++layer)
            Place(box, make<ColorLayer>(layer % 2 ? kRed : kBlue, 60, Size{500, 700}), {50, 50});
        Node* moving = Place(box, make<ColorLayer>(kWhite, 255, Size{40, 40}), {100, 100});
        Node* blinking = Place(box, make<ColorLayer>(kGreen, 255, Size{40, 40}), {400, 600});
        std::set<uint64_t> seen;
        size_t madeLater = 0;
        for (int frame = 0; frame < 12; ++frame)
        {
            moving->setPosition(moving->getPosition() + Vec2{3, 2});
            blinking->setVisible(!blinks || frame % 2 == 0);
            std::vector<DrawCall> calls;
            driver.GetCanvas().recordInto(&calls);
            DrawnFrame(driver);
            driver.GetCanvas().recordInto(nullptr);
            // The box has no picture of its own, so each picture copied is a piece.
            for (const DrawCall& call : calls)
                if (call.kind == DrawCall::Kind::Picture && seen.insert(call.textureNumber).second && frame >= 4)
                    ++madeLater;
        }
        EXPECT_EQ(madeLater, 0u);
        if (!blinks)
        {
            EXPECT_EQ(seen.size(), 1u);
        }
    }
}

// The pieces of a growing box are stretched and blended into the frame by the canvas itself, over the helper threads:
// every pixel of every frame is the one that SDL gives blending the same pieces.
TEST_F(PiecesDrawing, AGrowingBoxDrawnAsOneBlendsItsPiecesAsSdlDoes)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    auto* box = Place(scene, make<ColorLayer>(Color{200, 180, 40}, 160, Size{520, 600}), {320, 480}, kCentre);
    Place(box, MakeSprite("quarters.png"), {100, 100});
    Sprite* ramp = Place(box, MakeSprite("ramp.png"), {300, 350});
    ramp->setScale(6);
    box->setDrawnAsOneWhileScaled(true);
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const float scale : {0.45f, 0.5f, 0.56f, 0.63f, 0.71f, 0.8f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        box->setScale(scale);
        std::vector<DrawCall> calls = DrawRecorded(driver.GetCanvas());
        ExpectAsSdlAloneDraws(renderer, calls);
    }
}

// The pieces of every box are made in one picture that grows to the largest, and read back from its top left; a box
// popping in after a larger one shows only its own pixels, as it does where the larger one was never drawn.
TEST_F(PiecesDrawing, APieceOfABoxShowsNothingOfALargerPieceMadeBeforeIt)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    const auto makeBox = [&](Color color, Size size, Vec2 at) {
        auto* box = Place(scene, make<ColorLayer>(color, 140, size), at, kCentre);
        Sprite* ramp = Place(box, MakeSprite("ramp.png"), {size.width / 2, size.height / 2});
        ramp->setScale(size.width / 60);
        box->setDrawnAsOneWhileScaled(true);
        box->setScale(0.6f);
        return box;
    };
    ColorLayer* small = makeBox(Color{200, 180, 40}, {200, 160}, {320, 480});
    const auto drawnAFew = [&] {
        for (int frame = 0; frame < 4; ++frame)
            DrawnFrame(driver);
        return DrawnFrame(driver);
    };
    const std::vector<uint32_t> alone = drawnAFew();
    small->setVisible(false);
    ColorLayer* large = makeBox(Color{220, 40, 200}, {600, 900}, {320, 480});
    drawnAFew();
    large->removeFromParent();
    small->setVisible(true);
    const std::vector<uint32_t> after = drawnAFew();
    EXPECT_EQ(std::ranges::mismatch(after, alone).in1 - after.begin(), static_cast<ptrdiff_t>(alone.size()))
        << "the first pixel that differs";
}

// A clip of any shape but a rectangle draws what it holds once for each upright strip of it, so a box drawn as one
// under it is drawn as one several times in a frame, each time under another clip: every strip must show the box, from
// pieces that the later strips of the frame neither free nor write again.
TEST_F(PiecesDrawing, ABoxDrawnAsOneUnderASlantedClipShowsInEveryStripOfIt)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    // Its right edge steps one pixel in so many rows, a strip each, over all of the frame.
    auto* slanted = make<Polygon>(std::vector<Vec2>{{-300, -700}, {300, -700}, {292, 700}, {-300, 700}});
    slanted->setPosition({320, 480});
    Node* clip = Place(scene, make<ClipNode>(slanted, false), {});
    // Pictures over all of a box that covers the frame as it grows beyond its size, so that each strip records the
    // same calls but for its clip.
    auto* box = Place(clip, make<ColorLayer>(kWhite, 0, Size{600, 900}), {320, 480}, kCentre);
    Place(box, MakeSprite("quarters.png"), {300, 450})->setScale(10, 15);
    Place(box, MakeSprite("ramp.png"), {300, 450})->setScale(14, 28);
    Place(box, MakeSprite("quarters.png"), {300, 450})->setScale(9, 15);
    box->setDrawnAsOneWhileScaled(true);
    for (const float scale : {1.1f, 1.1f, 1.1f, 1.12f, 1.14f, 1.14f, 1.14f, 1.16f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        box->setScale(scale);
        const std::vector<uint32_t> asOne = DrawnFrame(driver);
        ExpectLooksLikeItsPicturesAlone(box, asOne);
    }
}

// What lies wholly under the opaque middle of a growing box drawn as one is left out of the frame, which is, pixel for
// pixel, what SDL makes of every call, those under the box included: pictures that reach out from under the middle
// show where they do, through the box's translucent edge or beside it.
TEST_F(PiecesDrawing, WhatTheOpaqueMiddleOfAGrowingBoxHidesIsLeftOutAndTheFrameIsAllOfItsCalls)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    // Pictures over all of the frame, close enough that some cross each edge of the box's middle at every size.
    for (float x = 3; x < 640; x += 29)
        for (float y = 5; y < 960; y += 23)
            Place(scene, MakeSprite("ramp.png"), {x, y});
    auto* box = Place(scene, make<ColorLayer>(Color{200, 180, 40}, 120, Size{520, 760}), {320, 480}, kCentre);
    Place(box, make<ColorLayer>(Color{40, 60, 200}, 255, Size{440, 680}), {40, 40});
    box->setDrawnAsOneWhileScaled(true);
    // Each frame made whole, of the calls that are left.
    Canvas& canvas = driver.GetCanvas();
    canvas.keepStills(false);
    for (const float scale : {0.55f, 0.62f, 0.7f, 0.77f, 0.85f, 0.93f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        box->setScale(scale);
        for (int frame = 0; frame < 3; ++frame)
            DrawnFrame(driver);
        std::vector<DrawCall> calls;
        canvas.recordInto(&calls);
        DrawnFrame(driver);
        canvas.recordInto(nullptr);
        DrawnFrame(driver);
        EXPECT_LT(canvas.madeLastFrame() + 50, calls.size()) << "the pictures under the box are drawn";
        ExpectAsSdlAloneDraws(canvas.getRenderer(), calls);
    }
    canvas.keepStills(true);
}

// A box whose parts lie far apart, a button at its top and a bar at its bottom, is drawn from a piece of each, cut
// where one piece would leave the box between them empty, under the clip of both: beside the same box with its
// pictures scaled one by one, at every frame of its pop each part shows where it is, what the clip cuts off of the bar
// shows nowhere, and at its own size
// the two are the same. (Hard edges a pixel apart make up much of such a box, so how many of its pixels differ while
// it is scaled says little here.)
TEST_F(PiecesDrawing, ABoxWhosePartsLieFarApartIsDrawnAsItsPicturesScaledAlone)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    struct Parts
    {
        Node* box;
        Sprite* top;
        Sprite* clipped;
    };
    const auto makeBox = [&](Vec2 at) {
        auto* box = Place(scene, make<ColorLayer>(kWhite, 0, Size{280, 900}), at, kCentre);
        auto* window = make<Polygon>(std::vector<Vec2>{{0, 0}, {200, 0}, {200, 900}, {0, 900}});
        Node* clip = Place(box, make<ClipNode>(window, false), {});
        Sprite* top = Place(clip, MakeSprite("quarters.png"), {120, 840});
        Place(clip, MakeLabel("OK", 26), {50, 840});
        Place(clip, MakeSprite("ramp.png"), {40, 870});
        Place(clip, MakeSprite("button_normal_m_orange.png"), {140, 60});
        Place(clip, MakeLabel("一二三四", 30), {100, 60});
        Sprite* clipped = Place(clip, MakeSprite("quarters.png"), {200, 60});
        return Parts{box, top, clipped};
    };
    const Parts asOne = makeBox({160, 480});
    const Parts alone = makeBox({480, 480});
    asOne.box->setDrawnAsOneWhileScaled(true);
    const float scales[] = {0.5f, 0.56f, 0.63f, 0.71f, 0.8f, 0.88f, 0.95f, 1.f, 1.f};
    for (size_t frame = 0; frame < std::size(scales); ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        for (const Parts& parts : {asOne, alone})
            parts.box->setScale(scales[frame]);
        const auto [left, right] = HalvesOfAFrame();
        if (scales[frame] == 1)
        {
            EXPECT_EQ(Compare(left, right).largest, 0);
        }
        // The middle of each quarter of a picture, and of the two halves of one that the clip cuts.
        const float quarter = 15 * scales[frame];
        EXPECT_EQ(Around(asOne.top->toWorld(asOne.top->centre()), quarter), (std::vector{kRed, kGreen, kBlue, kWhite}));
        const std::vector<Color> cut = Around(asOne.clipped->toWorld(asOne.clipped->centre()), quarter);
        EXPECT_EQ(cut[0], kRed);
        EXPECT_NE(cut[1], kGreen);
    }
}

// The pieces made again at another size keep to one budget a frame, also where several nodes are drawn as one, or one
// node is drawn several times, as under each strip of a slanted clip: in the frame in which a box grows to its next
// size, the first piece made again spends it, and the other pieces are scaled from the size before until a later frame.
TEST(Pieces, PiecesMadeAgainAtAnotherSizeKeepToOneBudgetAFrame)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    // Two pieces of 460 x 460 pixels at full size, over the budget each, between them a call that changes in every
    // frame; each piece's first fill lies at its top left.
    const auto callsAt = [](float scale, uint64_t frameNumber) {
        std::vector<DrawCall> calls;
        const auto fill = [&](int x, int y, int size, uint8_t level) {
            const SDL_Rect place = toSdl(snapped(Rect(x * scale, y * scale, size * scale, size * scale)));
            calls.push_back(
                {.kind = DrawCall::Kind::Fill, .place = recordable(place), .color = {level, 0, 0}, .opacity = 100});
        };
        for (const int top : {10, 480})
        {
            if (top > 10)
                fill(600, 10, 20, static_cast<uint8_t>(frameNumber));
            for (int offset = 0; offset < 30; offset += 10)
                fill(10 + offset, top + offset, 440, 200);
        }
        return calls;
    };
    struct Case
    {
        const char* name;
        std::vector<int> nodes;
    };
    for (const Case& c : {Case{"two nodes", {1, 2}}, Case{"one node drawn twice", {1, 1}}})
    {
        SCOPED_TRACE(c.name);
        Uploads uploads(renderer);
        Pieces pieces(uploads);
        int64_t pixelsMade = 0;
        const Pieces::MakeCall countPixels = [&](const DrawCall& call, const SDL_Rect& onto) {
            if (call.kind == DrawCall::Kind::Fill && call.place.x == 0 && call.place.y == 0)
                pixelsMade += int64_t{onto.w} * onto.h;
        };
        const Pieces::Where where{{}, {0, 0, 640, 960}, {0, 0, 640, 960}};
        // Drawn at three quarters until the pieces are made, then at full size.
        std::vector<int64_t> madeInFrame;
        for (uint64_t number = 1; number <= 5; ++number)
        {
            const float scale = number <= 2 ? 0.75f : 1;
            const Transform size{scale, 0, 0, scale, 0, 0};
            pieces.beginFrame(number);
            pixelsMade = 0;
            for (const int node : c.nodes)
                pieces.callsAtSizeNow({&c.nodes[node - 1], size, size}, callsAt(scale, number), where, countPixels);
            madeInFrame.push_back(pixelsMade);
        }
        // Made at three quarters, every piece at once; then one a frame, until none is left at another size.
        const int64_t piece = 460 * 460;
        EXPECT_EQ(madeInFrame[0], 0);
        EXPECT_GT(madeInFrame[1], 0);
        EXPECT_EQ(std::vector(madeInFrame.begin() + 2, madeInFrame.end()),
                  (std::vector<int64_t>{piece, piece, c.nodes[0] == c.nodes[1] ? 0 : piece}));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

// A run of calls that stays the same is made into pieces that leave little of their pixels empty: a button at the top
// of a box and a bar at its bottom, recorded one after the other, are two pieces, not one over all of the box between
// them, which would be stretched and blended in every frame of the box's growing over pixels that show nothing. Calls
// that lie over one another stay one piece.
TEST(Pieces, APieceLeavesLittleOfItsPixelsEmpty)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    const auto fill = [](int x, int y, int width, int height) {
        return DrawCall{.kind = DrawCall::Kind::Fill,
                        .place = recordable(SDL_Rect{x, y, width, height}),
                        .color = {200, 100, 0},
                        .opacity = 100};
    };
    struct Case
    {
        const char* name;
        std::vector<DrawCall> calls;
        int64_t mostPixels;
        size_t pieces;
    };
    const Case cases[] = {
        {"a button at the top, a bar at the bottom",
         {fill(500, 20, 30, 30), fill(505, 25, 20, 20), fill(510, 30, 10, 10), fill(20, 800, 600, 60),
          fill(30, 810, 580, 40), fill(40, 820, 100, 20)},
         30 * 30 + 600 * 60,
         2},
        {"a panel and what lies on it",
         {fill(20, 20, 600, 900), fill(500, 20, 30, 30), fill(20, 800, 600, 60), fill(40, 820, 100, 20)},
         600 * 900,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Uploads uploads(renderer);
        Pieces pieces(uploads);
        const Pieces::Where where{{}, {0, 0, 640, 960}, {0, 0, 640, 960}};
        const Transform size{0.8f, 0, 0, 0.8f, 0, 0};
        std::vector<DrawCall> drawn;
        for (uint64_t number = 1; number <= 3; ++number)
        {
            pieces.beginFrame(number);
            drawn = pieces.callsAtSizeNow({&c, size, size}, c.calls, where, [](const DrawCall&, const SDL_Rect&) {});
        }
        int64_t piecePixels = 0;
        size_t piecesDrawn = 0;
        for (const DrawCall& call : drawn)
            if (call.kind == DrawCall::Kind::Picture)
            {
                piecePixels += int64_t{call.place.width} * call.place.height;
                ++piecesDrawn;
            }
        EXPECT_EQ(piecesDrawn, c.pieces);
        EXPECT_LE(piecePixels, c.mostPixels);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}
