// The stills (Stills.h): the frame as it stood after a run of calls that stayed the same, drawn at the start of a frame
// that begins with them.
#include "platform/engine/Drawing.h"

using namespace drawing;

class StillsDrawing : public Drawing
{
};

namespace
{
// A row of pictures on the page, and over it a box that pops in drawn as one, with a picture and words of its own.
ColorLayer* PlaceRowAndPoppingBox(Node* scene)
{
    for (int i = 0; i < 4; ++i)
        Place(scene, MakeSprite("quarters.png"), {100.f + 140 * i, 800});
    auto* box = Place(scene, make<ColorLayer>(Color{200, 180, 40}, 220, Size{300, 260}), {320, 480}, kCentre);
    box->setDrawnAsOneWhileScaled(true);
    Place(box, MakeSprite("quarters.png"), {60, 60});
    Place(box, MakeLabel("一二三", 30), {150, 200});
    return box;
}
} // namespace

// What stays the same from frame to frame under a box that pops in, behind a picture that fades by turns, is drawn
// once and copied back; every frame must still be the very pixels of all its calls made again, and a page that comes
// back after another starts from its own still at once.
TEST_F(StillsDrawing, WhatStaysTheSameIsCopiedBackAsItWasDrawn)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    Canvas& canvas = driver.GetCanvas();
    SDL_Renderer* renderer = canvas.getRenderer();
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    Place(scene, make<ColorLayer>(kBlue, 90), {});
    Sprite* fading = Place(scene, MakeSprite("ramp.png"), {120, 120});
    fading->setScale(3);
    ColorLayer* box = PlaceRowAndPoppingBox(scene);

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

// A box that has popped in and stands still is copied back whole from its third frame at its own size, not only the
// page under it.
TEST_F(StillsDrawing, ABoxThatStandsStillIsCopiedBackWholeAtOnce)
{
    Place(scene, make<ColorLayer>(kBackground, 255), {});
    Place(scene, make<ColorLayer>(kBlue, 90), {});
    ColorLayer* box = PlaceRowAndPoppingBox(scene);
    for (int frame = 0; frame <= 10; ++frame)
    {
        box->setScale(0.1f + 0.09f * static_cast<float>(frame));
        DrawnFrame(driver);
    }
    Canvas& canvas = driver.GetCanvas();
    for (int frame = 0; frame < 3; ++frame)
        DrawnFrame(driver);
    const std::vector<uint32_t> copiedBack = DrawnFrame(driver);
    EXPECT_EQ(canvas.madeLastFrame(), 0u);
    DrawRecorded(canvas);
    EXPECT_EQ(copiedBack, Frame(canvas.getRenderer()));
}

// A large picture that comes back to an angle that it held for a while is turned here in the first frame; a still
// kept while it held that angle has SDL's own turning of it, so that frame must not start from the still.
TEST_F(StillsDrawing, APictureTurningBackToAnAngleItHeldIsNotTakenFromAStill)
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
