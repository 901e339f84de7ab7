// What the parts of the canvas share about calls in pixels: where a call reaches, and what it draws from.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/TurnedPictures.h"

#include <SDL.h>
#include <cmath>

namespace engine
{
// Each edge goes to its nearest pixel, so that neighbouring pieces meet without a seam.
inline Rect snapped(const Rect& rect)
{
    const auto nearest = [](float value) { return std::floor(value + 0.501f); };
    const Vec2 corner{nearest(rect.x), nearest(rect.y)};
    return {corner, {nearest(rect.maxX()) - corner.x, nearest(rect.maxY()) - corner.y}};
}

inline SDL_Rect toSdl(const Rect& rect)
{
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

inline DrawCall::Pixels recordable(const SDL_Rect& rect)
{
    return {rect.x, rect.y, rect.w, rect.h};
}

// A clip that leaves nothing to draw: SDL takes an empty one for none.
inline constexpr SDL_Rect kClipOfNothing{-2, -2, 1, 1};

// From the pixels of a node drawn at one of its transforms to the same pixels at another; `view` takes points to the
// frame's pixels.
inline Transform pixelsBetween(const Transform& view, const Transform& from, const Transform& to)
{
    return view.inverse().then(from.inverse()).then(to).then(view);
}

inline bool isUpright(const Transform& transform)
{
    return transform.b == 0 && transform.c == 0;
}

inline bool isInside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    SDL_Rect both;
    return SDL_IntersectRect(&inner, &outer, &both) && SDL_RectEquals(&both, &inner);
}

// The pixels that a call may touch; none for a clip.
inline SDL_Rect reachOf(const DrawCall& call)
{
    const SDL_Rect place{call.place.x, call.place.y, call.place.width, call.place.height};
    switch (call.kind)
    {
    case DrawCall::Kind::Picture:
        return call.degrees != 0 ? TurnedPictures::reachAtAnyTurn(place) : place;
    case DrawCall::Kind::Fill:
        return place;
    case DrawCall::Kind::Triangle: {
        float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const DrawCall::Vertex& corner : call.corners)
        {
            left = std::min(left, corner.place.x);
            right = std::max(right, corner.place.x);
            top = std::min(top, corner.place.y);
            bottom = std::max(bottom, corner.place.y);
        }
        const int x = static_cast<int>(std::floor(left));
        const int y = static_cast<int>(std::floor(top));
        return {x, y, static_cast<int>(std::ceil(right)) - x + 1, static_cast<int>(std::ceil(bottom)) - y + 1};
    }
    default:
        return {};
    }
}

inline SDL_Rect sourceOf(const DrawCall& call)
{
    return {call.source.x, call.source.y, call.source.width, call.source.height};
}

// Where a call draws, or the clip it sets.
inline SDL_Rect placeOf(const DrawCall& call)
{
    return {call.place.x, call.place.y, call.place.width, call.place.height};
}

inline Rect rectOf(const DrawCall& call)
{
    return {static_cast<float>(call.place.x), static_cast<float>(call.place.y), static_cast<float>(call.place.width),
            static_cast<float>(call.place.height)};
}
} // namespace engine
