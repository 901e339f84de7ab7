/*
 * Points an SDL renderer at a texture for as long as an object lives, and reads pixels drawn there
 * back into memory. The constructor saves the state that the destructor puts back, so nested uses
 * must end in reverse order. pixelsOf joins the steps: a new target, an unblended copy, a read.
 */
#include "platform/engine/render/DrawnInto.h"

#include "platform/engine/render/Texture.h"

#include <utility>

namespace engine
{
void setPaint(SDL_Texture* texture, SDL_BlendMode blending, Color tint, uint8_t opacity)
{
    SDL_SetTextureBlendMode(texture, blending);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, opacity);
}

bool readTarget(SDL_Renderer* renderer, const SDL_Rect* part, uint32_t format, void* pixels, int pitch)
{
    return SDL_RenderReadPixels(renderer, part, format, pixels, pitch) == 0;
}

DrawnInto::DrawnInto(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer(renderer), before(SDL_GetRenderTarget(renderer)), clipped(SDL_RenderIsClipEnabled(renderer))
{
    // Asked before the switch below, because changing the target resets the clip.
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    SDL_GetRenderDrawColor(renderer, &red, &green, &blue, &alpha);
    SDL_SetRenderTarget(renderer, target);
}

DrawnInto::~DrawnInto()
{
    // The target comes first, since SDL sets a clip on whichever target is current.
    SDL_SetRenderTarget(renderer, before);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer, blending);
    SDL_SetRenderDrawColor(renderer, red, green, blue, alpha);
}

void DrawnInto::clear() const
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
}

void DrawnInto::clear(int width, int height) const
{
    const SDL_Rect part{0, 0, width, height};
    // Blended, a fill of opacity 0 would leave the pixels unchanged; unblended, it overwrites them
    // with zeros.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &part);
}

std::vector<uint32_t> DrawnInto::pixelsOf(Uploads& uploads, SDL_Texture* picture, const SDL_Rect& part, uint32_t format)
{
    const OwnedTexture target = uploads.createOwned(format, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!target)
        return {};
    // Declared after the texture, so it goes first and the renderer has left the texture before
    // that is freed.
    const DrawnInto into(uploads.getRenderer(), target.get());
    return into.drawAsItIs(picture, part) ? into.read(part.w, part.h, format) : std::vector<uint32_t>{};
}

std::vector<uint32_t> DrawnInto::read(int width, int height, uint32_t format, std::vector<uint32_t> reused) const
{
    std::vector<uint32_t> pixels = std::move(reused);
    pixels.resize(static_cast<size_t>(width) * height);
    const SDL_Rect part{0, 0, width, height};
    // Rows are packed at four bytes a pixel, 400 bytes for a width of 100, so the format must have
    // that size.
    if (!readTarget(renderer, &part, format, pixels.data(), width * 4))
        pixels.clear();
    return pixels;
}

bool DrawnInto::drawAsItIs(SDL_Texture* picture, const SDL_Rect& part) const
{
    setPaint(picture, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_RenderCopy(renderer, picture, &part, nullptr) == 0;
    setPaint(picture, SDL_BLENDMODE_BLEND);
    return drawn;
}
} // namespace engine
