// The three ways in which the canvas compares a call with one of an earlier frame: to the pixel, for the stills; by a
// hair, for the pieces of a node drawn as one at the same size; and as the same picture at another size.
#pragma once

#include "platform/engine/render/DrawCall.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine
{
// What a call draws, and how; and where.
inline auto whatItDraws(const DrawCall& call)
{
    return std::tie(call.kind, call.texture, call.textureNumber, call.source.x, call.source.y, call.source.width,
                    call.source.height, call.degrees, call.mirrored, call.color, call.opacity, call.opaque);
}

inline auto whereItDraws(const DrawCall& call)
{
    return std::tie(call.place.x, call.place.y, call.place.width, call.place.height);
}

// The same call, to the pixel.
inline bool isTheSameCall(const DrawCall& one, const DrawCall& other)
{
    return whatItDraws(one) == whatItDraws(other) && whereItDraws(one) == whereItDraws(other) &&
           std::ranges::equal(one.corners, other.corners, [](const auto& a, const auto& b) {
               return a.place == b.place && a.inTexture == b.inTexture;
           });
}

// The same pixels: a node's transforms pass through a scale and its inverse, so corners may move by a hair.
inline bool drawsTheSame(const DrawCall& one, const DrawCall& other)
{
    const auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    return whatItDraws(one) == whatItDraws(other) && whereItDraws(one) == whereItDraws(other) &&
           std::ranges::equal(one.corners, other.corners, [&](const auto& a, const auto& b) {
               return near(a.place, b.place) && near(a.inTexture, b.inTexture);
           });
}

// The same picture, drawn in the same way and at the same place in the node, at another size: where it was drawn
// before, taken to the size of now, lies within the pixels that rounding at each size may shift.
inline bool drawsTheSamePicture(const DrawCall& now, const DrawCall& before, const Transform& beforeToNow)
{
    const float shift = 1 + std::max(beforeToNow.a, beforeToNow.d);
    const auto near = [&](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= shift && std::abs(a.y - b.y) <= shift; };
    const Rect was = beforeToNow.apply(Rect(before.place.x, before.place.y, before.place.width, before.place.height));
    const Rect is(now.place.x, now.place.y, now.place.width, now.place.height);
    return whatItDraws(now) == whatItDraws(before) && near({was.x, was.y}, {is.x, is.y}) &&
           near({was.width, was.height}, {is.width, is.height}) &&
           (now.kind != DrawCall::Kind::Triangle ||
            std::ranges::equal(now.corners, before.corners, [&](const auto& a, const auto& b) {
                return near(a.place, beforeToNow.apply(b.place)) && a.inTexture == b.inTexture;
            }));
}
} // namespace engine
