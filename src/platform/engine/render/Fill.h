// Translucent fills of the frame's own pixels, blended as SDL's software renderer blends them, to the pixel, and shared
// over the helper threads in bands of rows.
#pragma once

#include <SDL.h>
#include <cstdint>

namespace engine
{
// Blends `color`, with its alpha as its opacity, over `area` of pixels of SDL_PIXELFORMAT_RGB888, rows `pitch` pixels
// apart.
void blendFill(uint32_t* pixels, int pitch, const SDL_Rect& area, SDL_Color color);
} // namespace engine
