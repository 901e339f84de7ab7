// A picture being painted: premultiplied floating-point pixels, top row first, and the filters that the styles use.
#pragma once

#include <filesystem>
#include <vector>

struct SDL_Surface;

namespace art
{
// Premultiplied by its alpha.
struct Colour
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    Colour operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    Colour operator+(const Colour& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
};

inline Colour mix(const Colour& from, const Colour& to, float share)
{
    return from * (1 - share) + to * share;
}

enum class Direction
{
    down,
    across,
    radial
};

enum class Blend
{
    over,
    // Only where something is painted already.
    inside,
    erase
};

struct Area
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Image
{
public:
    Image() = default;
    Image(int width, int height);
    // Copies the surface and frees it. Throws when it is null.
    static Image adopt(SDL_Surface* surface);
    // Writes a JPEG or a PNG, as the extension says.
    void save(const std::filesystem::path& file) const;

    int width() const { return columns; }
    int height() const { return rows; }
    Colour& at(int x, int y) { return pixels[static_cast<size_t>(y) * columns + x]; }
    const Colour& at(int x, int y) const { return pixels[static_cast<size_t>(y) * columns + x]; }
    std::vector<Colour>& all() { return pixels; }
    // The smallest area that holds everything painted.
    Area inkArea() const;

    void draw(const Image& source, int left, int top, Blend blend = Blend::over);
    // Draws the source with its centre this far right of and above ours.
    void drawCentred(const Image& source, float right = 0, float up = 0, Blend blend = Blend::over);

    // The same silhouette, filled with a gradient through the colours.
    Image filled(const std::vector<Colour>& colours, Direction direction = Direction::down) const;
    Image cropped(const Area& area) const;
    Image padded(int margin) const;
    Image resized(int width, int height) const;
    // Scaled to touch the box from inside, keeping its proportions.
    Image fitted(float width, float height) const;
    Image rotated(float degreesClockwise) const;
    Image mirrored() const;
    // Grows to hold the blur.
    Image blurred(float radius) const;
    // A white silhouette, thicker on every side. Grows to hold it.
    Image thickened(float radius) const;

private:
    Colour atOrClear(int x, int y) const;
    // Two calls filter both axes, because each also swaps them.
    Image resizedRowsTransposed(int width) const;
    Image blurredRowsTransposed(const std::vector<float>& kernel) const;

    int columns = 0;
    int rows = 0;
    std::vector<Colour> pixels;
};
} // namespace art
