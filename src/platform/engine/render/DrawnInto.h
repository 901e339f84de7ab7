// The one way in which the parts of the canvas draw into a texture of their own and read it back.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine
{
// While it lasts, the renderer draws into `target`, unclipped; when it goes, the renderer's target and clip are as
// they were, so that no part of the canvas sets the clip again after making a picture.
class DrawnInto
{
public:
    DrawnInto(SDL_Renderer* renderer, SDL_Texture* target);
    DrawnInto(const DrawnInto&) = delete;
    DrawnInto& operator=(const DrawnInto&) = delete;
    ~DrawnInto();

    // The target's pixels, row by row, in `format`; empty where SDL cannot read them.
    std::vector<uint32_t> read(int width, int height, uint32_t format = SDL_PIXELFORMAT_ARGB8888) const;
    // The pixels of `part` of `picture` as they are, neither blended nor tinted, drawn over the whole target, which is
    // as large as `part`; empty where SDL cannot draw or read them. The picture blends again afterwards.
    std::vector<uint32_t> copyOf(SDL_Texture* picture, const SDL_Rect& part,
                                 uint32_t format = SDL_PIXELFORMAT_ARGB8888) const;

private:
    SDL_Renderer* const renderer;
    SDL_Texture* const before;
    SDL_Rect clip{};
    const bool clipped;
};
} // namespace engine
