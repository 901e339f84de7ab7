/*
 * Does the arithmetic for overlapping rectangles and for mapping, chaining and inverting affine
 * transforms; every result is a new value.
 */
#include "platform/engine/scene/Geometry.h"

#include <algorithm>

namespace engine
{
Rect Rect::intersection(const Rect& other) const
{
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // A gap makes the difference negative, and it is raised to 0: spans 0 to 10 and 20 to 25 give
    // left 20 and width 0.
    return {left, bottom, std::max(0.f, std::min(maxX(), other.maxX()) - left),
            std::max(0.f, std::min(maxY(), other.maxY()) - bottom)};
}

Rect Transform::apply(const Rect& rect) const
{
    const Vec2 corner = apply(rect.origin());
    // The edges are mapped without the offset, and their negative parts move the corner: 4 by 2 at
    // the origin, with a 0, b -1, c 1 and d 0, becomes 2 by 4 at (0, -4).
    const Vec2 across{a * rect.width, b * rect.width};
    const Vec2 up{c * rect.height, d * rect.height};
    return {corner.x + std::min(across.x, 0.f) + std::min(up.x, 0.f),
            corner.y + std::min(across.y, 0.f) + std::min(up.y, 0.f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::then(const Transform& outer) const
{
    // The inner offset is a point to the outer transform, so it is scaled and turned as well as
    // shifted.
    const Vec2 shift = outer.apply(Vec2{tx, ty});
    return {outer.a * a + outer.c * b,
            outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,
            outer.b * c + outer.d * d,
            shift.x,
            shift.y};
}

Transform Transform::inverse() const
{
    constexpr float kFarAway = -1e9f;
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}
} // namespace engine
