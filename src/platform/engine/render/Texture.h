// Pixels, kept in memory until their first drawing and with the renderer afterwards. Inside the engine only.
#pragma once

#include "platform/engine/render/Pictures.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{
class Texture
{
public:
    // Makes the pixels again, as they were first made, or null where it cannot.
    using Remake = std::function<SDL_Surface*()>;

    // Takes the surface over; null gives an empty picture. The pixels go with the renderer that they were uploaded to,
    // so a texture that is drawn once more after its renderer went, on a window made again or on a renderer that lost
    // its device, is remade with `remake` and uploaded to the new one.
    static Picture whole(SDL_Surface* surface, Remake remake = {});

    explicit Texture(SDL_Surface* surface, Remake remake = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Size getSize() const { return size; }
    // Every pixel is fully opaque.
    bool isOpaque() const { return opaque; }
    SDL_Texture* upload(SDL_Renderer* renderer);

    // A part of an uploaded texture stretched to a size, once, so that it can be drawn without scaling; in `format`, or
    // in the texture's own for SDL_PIXELFORMAT_UNKNOWN. The least recently drawn copies go beyond
    // `kMostStretchedBytes`, and a texture's copies go with it. Null for a format that SDL would convert before
    // stretching.
    struct Stretched
    {
        SDL_Texture* pixels = nullptr;
        // Not one pixel is translucent.
        bool opaque = false;
    };
    static Stretched stretched(SDL_Renderer* renderer, SDL_Texture* uploaded, const SDL_Rect& part, int width,
                               int height, uint32_t format);
    // The same, made for one drawing and not kept, for the caller to destroy: for a size not drawn before.
    static Stretched stretchedOnce(SDL_Renderer* renderer, SDL_Texture* uploaded, const SDL_Rect& part, int width,
                                   int height);
    static size_t stretchedBytes();
    // A frame is begun that is drawn, not recorded: a size drawn in one frame and again in the next stays.
    static void frameMade();
    // For a texture that goes by itself, such as a piece of a node drawn as one: its copies go with it.
    static void destroy(SDL_Texture* uploaded);

    // The pixels of a part of an uploaded texture, read back once, in SDL_PIXELFORMAT_ARGB8888, for turning it
    // without the renderer; with what was last turned from them. Empty where they cannot be read.
    struct Turned
    {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        // How it is drawn: its angle, size and mirroring. Each drawing of the last frame and of this one, so that one
        // that keeps its turn is told apart from one beside it that turns.
        struct Turn
        {
            double degrees = 0;
            int toWidth = 0, toHeight = 0;
            bool mirrored = false;
            bool operator==(const Turn&) const = default;
        };
        std::vector<Turn> lastFrame, thisFrame;
        uint64_t frame = 0;
        uint64_t lastUse = 0;
        // What it was turned into, uploaded.
        SDL_Texture* shown = nullptr;
        int shownWidth = 0, shownHeight = 0;
    };
    // The least recently turned go beyond `kMostTurnedBytes`, counting what they were turned into as it was when
    // another was added.
    static Turned& turnedOf(SDL_Renderer* renderer, SDL_Texture* uploaded, const SDL_Rect& part);
    static size_t turnedBytes();
    static constexpr size_t kMostTurnedBytes = size_t{16} << 20;
    static constexpr size_t kMostStretchedBytes = size_t{16} << 20;

    // How many uploaded textures have gone, so that a drawing kept by the pointers of its textures can tell that it
    // may be out of date.
    static size_t uploadsGone();
    // How many textures of any kind have gone; and whether one of `sorted` went after the `since`-th, so that another
    // may have come at its address. True also when too many went to tell.
    static size_t texturesGone();
    static bool isAnyGoneSince(size_t since, std::span<SDL_Texture* const> sorted);

    // A renderer frees its textures when it goes.
    static void rendererDestroyed();

private:
    SDL_Surface* surface;
    Remake remake;
    SDL_Texture* uploaded = nullptr;
    int uploadedTo = 0;
    Size size;
    bool opaque = false;
};
} // namespace engine
