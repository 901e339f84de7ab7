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
} // namespace engine
