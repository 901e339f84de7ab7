// Points, sizes, rectangles, colours and affine transforms. The origin is at the bottom left and y points up.
// The constructors take any kind of number, so screens can write {320, height / 2}.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace engine
{
template <class T>
concept Number = std::is_arithmetic_v<T>;

struct Vec2
{
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    float length() const { return std::hypot(x, y); }
};

struct Size
{
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto width, Number auto height)
        : width(static_cast<float>(width)), height(static_cast<float>(height))
    {
    }

    bool operator==(const Size&) const = default;
    constexpr Vec2 centre() const { return {width / 2, height / 2}; }
};

struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height) : Rect({x, y}, {width, height})
    {
    }
    constexpr Rect(Vec2 origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    bool operator==(const Rect&) const = default;
    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    constexpr bool isZero() const { return *this == Rect(); }
    // Edges count as inside.
    constexpr bool contains(Vec2 point) const
    {
        return point.x >= x && point.x <= maxX() && point.y >= y && point.y <= maxY();
    }
    constexpr bool intersects(const Rect& other) const
    {
        return x <= other.maxX() && other.x <= maxX() && y <= other.maxY() && other.y <= maxY();
    }
    // Of zero width or height when the two do not meet.
    Rect intersection(const Rect& other) const;
};

struct Color
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    bool operator==(const Color&) const = default;
};

constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kYellow{255, 255, 0};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // The smallest upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;
    // This transform first, then the other.
    Transform then(const Transform& outer) const;
    // The inverse of a flattened transform maps every point far away, so nothing hits a node of scale 0.
    Transform inverse() const;
};
} // namespace engine
