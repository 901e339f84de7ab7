// Pixels, kept in memory until their first drawing and with a canvas's renderer afterwards. Inside the engine only.
#pragma once

#include "platform/engine/render/Pictures.h"

#include <SDL.h>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine
{
class Uploads;

// A part of a texture, by the texture's number: what a part of the canvas keeps the pixels read back of a picture by.
// Those of one texture lie together, from firstOf(number) on; a part may lie anywhere, beyond the top left too.
struct TexturePart
{
    uint64_t number = 0;
    int x = 0, y = 0, width = 0, height = 0;

    static TexturePart firstOf(uint64_t number) { return {number, INT_MIN, INT_MIN, INT_MIN, INT_MIN}; }

    auto fields() const { return std::tie(number, x, y, width, height); }
    bool operator<(const TexturePart& other) const { return fields() < other.fields(); }
};

// A part of the canvas that keeps something by the number of a texture, and is told as each texture goes, or takes a
// new number, so that it forgets what it kept by the old one. It keeps nothing by the number of a texture that it
// created itself: the uploads check that it finds nothing when one of its own goes.
class KeepsByNumber
{
public:
    // Forgets all that it keeps by the texture's number; whether it kept anything.
    virtual bool forget(uint64_t number) = 0;

protected:
    ~KeepsByNumber() = default;
};

// Gives a texture that the uploads created back to them.
struct UploadsDestroy
{
    Uploads* uploads = nullptr;
    void operator()(SDL_Texture* texture) const;
};
// A texture of the canvas's own, destroyed with its uploads as the handle goes.
using OwnedTexture = std::unique_ptr<SDL_Texture, UploadsDestroy>;

// A texture whose top left holds what is drawn into it, created anew only when it is asked for more room than it has,
// as large as the largest asked for so far, or as the room it is told it will need.
class GrowingTexture
{
public:
    struct Kind
    {
        uint32_t format;
        int access;
    };
    // A picture of the canvas's own: a streaming texture of SDL_PIXELFORMAT_ARGB8888, which the canvas writes itself
    // (TextureWrite) and SDL's software renderer keeps in memory, so that locking it hands over its pixels as they
    // are. What a growing texture is created as unless told otherwise, and the one kind of picture that the canvas
    // blends unfaded itself (Blending). Not every texture of the canvas's own (OwnedTexture) is one: the target
    // that a piece is made in, or a scratch in another layout, is not.
    static constexpr Kind kOwnPicture{SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING};

    // Created by `maker` (Uploads::createOwned).
    explicit GrowingTexture(const KeepsByNumber* maker = nullptr) : GrowingTexture(maker, kOwnPicture) {}
    GrowingTexture(const KeepsByNumber* maker, const Kind& kind) : maker(maker), kind(kind) {}
    // The texture, with room for `width` x `height`; null where it cannot be created. Created anew, it takes room for
    // `neededWidth` x `neededHeight` too, what it will be asked for later, so that what grows from frame to frame
    // takes new memory once. Where it cannot be created, it holds no room: bytes() counts none.
    SDL_Texture* roomFor(Uploads& uploads, int width, int height, int neededWidth = 0, int neededHeight = 0);
    bool hasRoomFor(int width, int height) const { return texture && roomWidth >= width && roomHeight >= height; }
    SDL_Texture* get() const { return texture.get(); }
    explicit operator bool() const { return texture != nullptr; }
    // What the largest room asked for so far takes.
    size_t bytes() const { return size_t{4} * roomWidth * roomHeight; }

private:
    const KeepsByNumber* maker;
    Kind kind;
    OwnedTexture texture;
    int roomWidth = 0, roomHeight = 0;
};

// The pixels of a streaming texture of the canvas's own, or of a part of it, locked to be written. The texture takes a
// new number first, so that nothing kept of it by its old one is taken for what it holds now. Unlocked as it goes.
class TextureWrite
{
public:
    TextureWrite(Uploads& uploads, SDL_Texture* texture, const SDL_Rect* part = nullptr);
    TextureWrite(const TextureWrite&) = delete;
    TextureWrite& operator=(const TextureWrite&) = delete;
    ~TextureWrite();

    // False where SDL could not lock it.
    explicit operator bool() const { return pixels != nullptr; }
    // From the top left of the part, rows pitch() pixels apart.
    uint32_t* rows() const { return static_cast<uint32_t*>(pixels); }
    int pitch() const { return bytesPitch / 4; }
    int bytesPerRow() const { return bytesPitch; }

private:
    SDL_Texture* const texture;
    void* pixels = nullptr;
    int bytesPitch = 0;
};

class Texture
{
public:
    // Makes the pixels again, as they were first made, or null where it cannot.
    using Remake = std::function<SDL_Surface*()>;

    // Takes the surface over; null gives an empty picture. The pixels go with the renderer that they were uploaded to,
    // so a texture that is drawn once more after its renderer went, on a window made again, is remade with `remake`
    // and uploaded to the new one.
    static Picture pictureOf(SDL_Surface* surface, Remake remake = {});

    explicit Texture(SDL_Surface* surface, Remake remake = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size getSize() const { return size; }
    // Every pixel is fully opaque.
    bool isOpaque() const { return opaque; }
    // Null where the pixels cannot be made again for a new renderer.
    SDL_Texture* upload(Uploads& to);

private:
    friend class Uploads;

    SDL_Surface* surface;
    Remake remake;
    SDL_Texture* uploaded = nullptr;
    Uploads* uploadedTo = nullptr;
    Size size;
    bool opaque = false;
};

// The textures that a renderer holds: the pictures uploaded to it, and those that the canvas makes of its own. Each
// has a number, never given twice, so that what is kept of a texture by its number cannot be taken for one created
// later at the same address. When the renderer goes, so do they all.
class Uploads
{
public:
    explicit Uploads(SDL_Renderer* renderer) : renderer(renderer) {}
    Uploads(const Uploads&) = delete;
    Uploads& operator=(const Uploads&) = delete;
    // Before the renderer goes: every texture uploaded to it is made again on the next renderer that draws it.
    ~Uploads();

    SDL_Renderer* getRenderer() const { return renderer; }
    // A texture of the canvas's own, numbered, linearly scaled and blended, held by a handle that destroys it; null
    // where SDL cannot create one. Where a part that keeps textures by their numbers creates it, it is named as
    // `maker`.
    OwnedTexture createOwned(uint32_t format, int access, int width, int height, const KeepsByNumber* maker = nullptr);
    // One of the canvas's own, or one that went out of use: its number is told to the parts, and it is destroyed.
    void destroy(SDL_Texture* texture);
    // One of the canvas's own whose pixels change (TextureWrite): it takes a new number, and its old one is told to
    // the parts.
    void renumber(SDL_Texture* texture);
    // The number of any texture that uploads numbered, of whichever renderer; 0 for none, or one never numbered.
    static uint64_t numberOf(SDL_Texture* texture);

    // While it lasts, `part` is told the number of each texture that goes, so that what it kept of the texture goes
    // too. A part that drops a texture of its own erases its record of the texture first, and so finds nothing.
    void tellOfGone(KeepsByNumber& part) { parts.push_back(&part); }
    void stopTelling(KeepsByNumber& part) { std::erase(parts, &part); }

private:
    friend class Texture;
    SDL_Texture* numbered(SDL_Texture* texture);
    SDL_Texture* create(uint32_t format, int access, int width, int height, const KeepsByNumber* maker);
    // Tells the parts that a texture's number went; stops the game where the part that created the texture kept
    // something by it, which would be drawn from pixels that are no longer there.
    void tellGone(SDL_Texture* texture, bool madeAgain);

    SDL_Renderer* const renderer;
    std::unordered_set<Texture*> pictures;
    std::vector<KeepsByNumber*> parts;
    // The textures that a part that keeps by number created.
    std::unordered_map<SDL_Texture*, const KeepsByNumber*> makers;
    uint64_t next = 1;
};
} // namespace engine
