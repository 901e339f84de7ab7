// The pixels of pictures read back (ReadBacks.h), once, for the parts of the canvas that work on pixels themselves.
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/Drawing.h"
#include "platform/engine/render/Texture.h"

using namespace drawing;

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
        const OwnedTexture picture = uploads.createOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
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

// A part of a picture may reach beyond its top left, as a picture's part may be taken anywhere: what is read back of it
// goes with the picture too.
TEST(ReadBacks, APartBeyondAPicturesTopLeftGoesWithThePicture)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    {
        Uploads uploads(renderer);
        ReadBacks readBacks(uploads);
        const OwnedTexture picture = uploads.createOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
        PaintAll(uploads, picture.get(), 10);
        const uint64_t number = Uploads::numberOf(picture.get());
        readBacks.beginFrame(1);
        for (const SDL_Rect& part : {SDL_Rect{-8, 4, 16, 16}, SDL_Rect{0, -8, 16, 16}})
        {
            readBacks.readOnce(picture.get(), number, part, SDL_PIXELFORMAT_ARGB8888);
            EXPECT_TRUE(readBacks.forget(number)) << part.x << ", " << part.y;
            EXPECT_EQ(readBacks.bytes(), 0u);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}
