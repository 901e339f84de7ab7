#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <utility>

namespace engine
{
namespace
{
int currentRenderer = 1;

// Most pictures have a clear corner, so the look ends at once; the backgrounds are read whole, once.
bool hasNoClearPixel(SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0)
        return !SDL_HasColorKey(surface);
    if (format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y)
    {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        opaque = std::all_of(row, row + surface->w,
                             [mask = format->Amask](uint32_t pixel) { return (pixel & mask) == mask; });
    }
    SDL_UnlockSurface(surface);
    return opaque;
}
} // namespace

Picture Texture::whole(SDL_Surface* surface)
{
    if (!surface)
        return {};
    const Rect region(0, 0, surface->w, surface->h);
    return {std::make_shared<Texture>(surface), region};
}

Texture::Texture(SDL_Surface* surface)
    : surface(surface), size(surface->w, surface->h), opaque(hasNoClearPixel(surface))
{
}

Texture::~Texture()
{
    SDL_FreeSurface(surface);
    if (uploaded && uploadedTo == currentRenderer)
        SDL_DestroyTexture(uploaded);
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer)
{
    if (surface)
    {
        uploaded = SDL_CreateTextureFromSurface(renderer, surface);
        uploadedTo = currentRenderer;
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
        SDL_FreeSurface(std::exchange(surface, nullptr));
    }
    return uploadedTo == currentRenderer ? uploaded : nullptr;
}

void Texture::rendererDestroyed()
{
    ++currentRenderer;
}
} // namespace engine
