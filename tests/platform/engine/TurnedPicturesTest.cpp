// The turned pictures (TurnedPictures.h): large pictures that turn from frame to frame, turned by the canvas, and
// those left to SDL.
#include "platform/engine/render/TurnedPictures.h"
#include "platform/engine/Drawing.h"
#include "platform/engine/render/StretchedCopies.h"

using namespace drawing;

class TurnedPicturesDrawing : public Drawing
{
};

// A picture that turns from frame to frame is turned over the part that shows, in one step; it must look like SDL's
// turning, and once it keeps its angle, be SDL's own.
TEST_F(TurnedPicturesDrawing, ALargeTurningPictureLooksLikeSdlTurningIt)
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
        {{320, 480}, {6, 5}, 47, 150, kWhite},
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

// A still turned picture beside a turning one of the same picture is SDL's own from its second frame.
TEST_F(TurnedPicturesDrawing, AStillTurnedPictureBesideATurningOneOfTheSamePictureIsSdlsOwn)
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

// What the pictures are turned into is scratch, shared by all of them and rewritten at each turn: it grows to the
// largest part turned, a frame at most, and a faded turn's to as much, however many pictures turn.
TEST_F(TurnedPicturesDrawing, PicturesTurnedHereShareOneScratchHoweverManyTurn)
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
    EXPECT_LE(driver.GetCanvas().turnedBytes(), size_t{2 * 4} * 640 * 960);
}

// A large picture at a quarter or half turn, or mirrored, as a banner shown upside down is, draws in the first frame
// at that angle the very pixels that it draws in every frame after, which are SDL's own.
TEST_F(TurnedPicturesDrawing, ALargePictureAtAQuarterOrHalfTurnOrMirroredDrawsTheSameFromItsFirstFrame)
{
    SaveRamp(files::writableFolder() + "ramp.png");
    struct Case
    {
        float rotation;
        Vec2 scale;
    };
    const Case cases[] = {{90, {6, 6}}, {180, {7, 5}}, {270, {6, 7}}, {0, {-6, 6}}, {180, {-7, 5}}, {90, {6, -6}}};
    SDL_Renderer* renderer = driver.GetCanvas().getRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "turned " << c.rotation << " scaled " << c.scale.x << "x" << c.scale.y);
        scene->removeAllChildren();
        driver.Step();
        Place(scene, make<ColorLayer>(kBackground, 255), {});
        Sprite* sprite = Place(scene, MakeSprite("ramp.png"), {320, 480});
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setRotation(c.rotation);
        std::vector<std::vector<uint32_t>> frames;
        for (int frame = 0; frame < 3; ++frame)
            frames.push_back(DrawnFrame(driver));
        std::vector<DrawCall> calls = DrawRecorded(driver.GetCanvas());
        std::erase_if(calls, [](const DrawCall& call) { return call.kind == DrawCall::Kind::Clear; });
        DrawWithSdlAlone(renderer, calls);
        const std::vector<uint32_t> sdl = Frame(renderer);
        for (size_t frame = 0; frame < frames.size(); ++frame)
            EXPECT_EQ(std::ranges::mismatch(frames[frame], sdl).in1 - frames[frame].begin(),
                      static_cast<ptrdiff_t>(sdl.size()))
                << "frame " << frame << ": the first pixel that differs";
    }
}
