#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <utility>

namespace engine
{
namespace
{
int currentRenderer = 1;
}

Picture Texture::whole(SDL_Surface* surface)
{
    if (!surface)
        return {};
    const Rect region(0, 0, surface->w, surface->h);
    return {std::make_shared<Texture>(surface), region};
}

Texture::Texture(SDL_Surface* surface) : surface(surface), size(surface->w, surface->h) {}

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
