// The textures that a renderer holds (Texture.h): their numbers, what the parts keep by them, and a picture moving to
// another renderer.
#include "platform/engine/render/Texture.h"
#include "platform/engine/Drawing.h"

#include <functional>

using namespace drawing;

// What the parts keep by a texture's number goes as the texture goes, or takes a new number as its pixels change, in
// every part that keeps by number; a part that kept something by a texture of its own would draw from pixels no longer
// there, and stops the game as the texture goes.
TEST(Uploads, EachPartForgetsATextureThatGoesAndNoneKeepsByOneOfItsOwn)
{
    struct Part final : KeepsByNumber
    {
        std::vector<uint64_t> kept;
        bool forget(uint64_t number) override { return std::erase(kept, number) > 0; }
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
        OwnedTexture texture =
            uploads.createOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64, &maker);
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
                         uploads.createOwned(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64, &maker);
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

// A texture that SDL cannot create takes no room: the memory it reports is that of the texture it holds, and a later
// call for less room than the one that failed creates what it asks for.
TEST(GrowingTexture, ATextureThatCannotBeCreatedTakesNoRoom)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    {
        Uploads uploads(renderer);
        GrowingTexture texture;
        // Rows too long for SDL to count their bytes.
        EXPECT_EQ(texture.roomFor(uploads, 1 << 30, 1), nullptr);
        EXPECT_EQ(texture.bytes(), 0u);
        EXPECT_NE(texture.roomFor(uploads, 64, 32), nullptr);
        EXPECT_EQ(texture.bytes(), size_t{4} * 64 * 32);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}
