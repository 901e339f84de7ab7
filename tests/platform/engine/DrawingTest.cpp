// The canvas (Canvas.h) as nodes draw on it: what a frame shows, and the parts that serve all of the others: the
// uploads, the pictures read back, the bands of the helper threads and stretching.
#include "platform/engine/Drawing.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/render/Bands.h"
#include "platform/engine/render/Blend.h"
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
                readBacks.readOnce(picture.get(), Uploads::numberOf(picture.get()), part, SDL_PIXELFORMAT_ARGB8888);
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
                held =
                    readBacks.readOnce(picture.get(), Uploads::numberOf(picture.get()), part, SDL_PIXELFORMAT_ARGB8888);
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
