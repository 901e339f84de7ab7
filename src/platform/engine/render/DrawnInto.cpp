#include "platform/engine/render/DrawnInto.h"

namespace engine
{
DrawnInto::DrawnInto(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer(renderer), before(SDL_GetRenderTarget(renderer)), clipped(SDL_RenderIsClipEnabled(renderer))
{
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, target);
}

DrawnInto::~DrawnInto()
{
    SDL_SetRenderTarget(renderer, before);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}

std::vector<uint32_t> DrawnInto::read(int width, int height, uint32_t format) const
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, format, pixels.data(), width * 4) != 0)
        pixels.clear();
    return pixels;
}

std::vector<uint32_t> DrawnInto::copyOf(SDL_Texture* picture, const SDL_Rect& part, uint32_t format) const
{
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    std::vector<uint32_t> pixels;
    if (SDL_RenderCopy(renderer, picture, &part, nullptr) == 0)
        pixels = read(part.w, part.h, format);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return pixels;
}
} // namespace engine
