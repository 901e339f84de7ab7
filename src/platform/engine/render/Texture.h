// Pixels, kept in memory until their first drawing and with the renderer afterwards. Inside the engine only.
#pragma once

#include "platform/engine/render/Pictures.h"

#include <cstddef>
#include <cstdint>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{
class Texture
{
public:
    // Takes the surface over; null gives an empty picture.
    static Picture whole(SDL_Surface* surface);

    explicit Texture(SDL_Surface* surface);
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
    static size_t stretchedBytes();
    static constexpr size_t kMostStretchedBytes = size_t{16} << 20;

    // A renderer frees its textures when it goes.
    static void rendererDestroyed();

private:
    SDL_Surface* surface;
    SDL_Texture* uploaded = nullptr;
    int uploadedTo = 0;
    Size size;
    bool opaque = false;
};
} // namespace engine
