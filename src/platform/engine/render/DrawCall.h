// One call that a frame makes of the renderer, as the canvas records it and the parts of the canvas keep it.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <array>
#include <cstdint>

struct SDL_Texture;

namespace engine
{
// In pixels from the top left. The benchmark keeps them, to time the engine's own work apart from the drawing, and to
// make the same calls directly.
struct DrawCall
{
    enum class Kind : uint8_t
    {
        Clear,
        Picture,
        Fill,
        Triangle,
        Clip,
    };
    struct Pixels
    {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Vertex
    {
        Vec2 place;
        Vec2 inTexture; // from 0 to 1
    };

    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    // The texture's number, which no texture created later at the same address has (Uploads).
    uint64_t textureNumber = 0;
    Pixels source{};
    Pixels place{}; // the clip, for Clip
    double degrees = 0;
    bool mirrored = false;
    Color color{};
    uint8_t opacity = 255;
    std::array<Vertex, 3> corners{};
    // The picture has no translucent pixel, so an unfaded drawing of it needs no blending.
    bool opaque = false;
    // An opaque picture or fill over the whole frame, which nothing drawn before it shows through.
    bool hidesAll = false;
    // Of a picture that is not opaque all over, a part of its place that it covers with opaque pixels all the same,
    // where that is known, as it is of a piece of a node drawn as one (Pieces.h); empty where it is not.
    Pixels opaquePart{};
};
} // namespace engine
