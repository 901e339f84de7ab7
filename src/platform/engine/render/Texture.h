// Pixels, kept in memory until their first drawing and with the renderer afterwards. Inside the engine only.
#pragma once

#include "platform/engine/render/Pictures.h"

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
