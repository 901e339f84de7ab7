// The one way in which the parts of the canvas draw into a texture of their own and read it back, and set how a
// texture is drawn.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine
{
class Uploads;

// How a texture draws from now on: blended or as it is, tinted and faded. The renderer keeps these with the texture,
// so whoever draws one sets all three first.
void setPaint(SDL_Texture* texture, SDL_BlendMode blending, Color tint = kWhite, uint8_t opacity = 255);

// What the renderer's target holds, the frame or a texture drawn into, over `part` (all of it where null), row by row
// in `format`, rows `pitch` bytes apart; false where SDL cannot read it. The one way in which the canvas reads back
// pixels that it drew.
bool readTarget(SDL_Renderer* renderer, const SDL_Rect* part, uint32_t format, void* pixels, int pitch);

// While it lasts, the renderer draws into `target`, unclipped; when it goes, the renderer's target, clip, draw colour
// and blend mode are as they were, so that no part of the canvas sets them again after making a picture.
class DrawnInto
{
public:
    DrawnInto(SDL_Renderer* renderer, SDL_Texture* target);
    DrawnInto(const DrawnInto&) = delete;
    DrawnInto& operator=(const DrawnInto&) = delete;
    ~DrawnInto();

    // The pixels of `part` of `picture` as they are, neither blended nor tinted, read back through a target of its own
    // in `format`; empty where SDL cannot make, draw or read them.
    static std::vector<uint32_t> pixelsOf(Uploads& uploads, SDL_Texture* picture, const SDL_Rect& part,
                                          uint32_t format = SDL_PIXELFORMAT_ARGB8888);

    // Makes every pixel of the target clear, or of its top left, `width` x `height`.
    void clear() const;
    void clear(int width, int height) const;
    // The pixels of the target's top left, row by row, in `format`, into the memory of `reused`; empty where SDL
    // cannot read them.
    std::vector<uint32_t> read(int width, int height, uint32_t format = SDL_PIXELFORMAT_ARGB8888,
                               std::vector<uint32_t> reused = {}) const;
    // Draws `part` of `picture` as it is, neither blended nor tinted, over all of the target; false where SDL cannot.
    // The picture blends again afterwards.
    bool drawAsItIs(SDL_Texture* picture, const SDL_Rect& part) const;

private:
    SDL_Renderer* const renderer;
    SDL_Texture* const before;
    SDL_Rect clip{};
    const bool clipped;
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};
} // namespace engine
