/*
 * Does the pixel work behind the pictures: loading from SDL, compositing, resampling, turning,
 * blurring and saving. Colours stay premultiplied from adopt until save divides the alpha out
 * again, so the filters can add and weight pixels without clear ones leaking colour. draw changes
 * a picture in place, while the filters return a new one. Resizing and blurring each run a
 * one-axis pass twice; the pass also swaps the axes, so the second call handles the other axis and
 * restores the orientation.
 */
#include "tools/bake/art/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>

namespace art
{
namespace
{
constexpr float kFaintestInk = 0.02f;
constexpr int kJpegQuality = 92;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface)
{
    if (!surface)
        throw std::runtime_error(SDL_GetError());
    return {surface, SDL_FreeSurface};
}

Uint8* bytesAt(const Surface& surface, int x, int y)
{
    return static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch + x * 4;
}

Uint8 toByte(float value)
{
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

int roundToInt(float value)
{
    // Halves go up on both sides of zero, so -2.5 gives -2 where lround would give -3.
    return static_cast<int>(std::floor(value + 0.5f));
}

Colour gradientAt(const std::vector<Colour>& colours, float share)
{
    // The colours sit evenly along 0 to 1, and the list must not be empty. With three of them, a
    // share of 0.75 gives place 1.5, halfway between the second and the third.
    const float place = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(colours.size() - 1);
    const auto first = static_cast<size_t>(place);
    return mix(colours[first], colours[std::min(first + 1, colours.size() - 1)], place - static_cast<float>(first));
}
} // namespace

// Sizes below 1 become 1, so a resize that rounds to nothing still has a pixel.
Image::Image(int width, int height)
    : columns(std::max(width, 1)), rows(std::max(height, 1)), pixels(static_cast<size_t>(columns) * rows)
{
}

Image Image::adopt(SDL_Surface* surface)
{
    // The inner owner frees the original even if the conversion fails. RGBA32 puts the bytes in
    // the order r, g, b, a on every platform.
    const Surface bytes = own(SDL_ConvertSurfaceFormat(own(surface).get(), SDL_PIXELFORMAT_RGBA32, 0));
    Image image(bytes->w, bytes->h);
    for (int y = 0; y < bytes->h; ++y)
        for (int x = 0; x < bytes->w; ++x)
        {
            const Uint8* pixel = bytesAt(bytes, x, y);
            image.at(x, y) = Colour{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1} * (pixel[3] / 255.0f);
        }
    return image;
}

void Image::save(const std::filesystem::path& file) const
{
    const Surface bytes = own(SDL_CreateRGBSurfaceWithFormat(0, columns, rows, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
        {
            // A clear pixel takes the colour beside it, or scaling would give bright shapes a dark fringe.
            Colour shown = at(x, y);
            // Premultiplied neighbours add up in proportion to their alpha, so the division below
            // yields their weighted average. The alpha written stays the pixel's own.
            if (shown.a <= 0)
                shown = atOrClear(x - 1, y) + atOrClear(x + 1, y) + atOrClear(x, y - 1) + atOrClear(x, y + 1);
            shown = shown * (shown.a > 0 ? 1 / shown.a : 0);
            Uint8* pixel = bytesAt(bytes, x, y);
            pixel[0] = toByte(shown.r);
            pixel[1] = toByte(shown.g);
            pixel[2] = toByte(shown.b);
            pixel[3] = toByte(at(x, y).a);
        }
    const int result = file.extension() == ".jpg" ? IMG_SaveJPG(bytes.get(), file.c_str(), kJpegQuality)
                                                  : IMG_SavePNG(bytes.get(), file.c_str());
    if (result != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

Colour Image::atOrClear(int x, int y) const
{
    return x >= 0 && y >= 0 && x < columns && y < rows ? at(x, y) : Colour{};
}

Area Image::inkArea() const
{
    int left = columns, right = -1, top = rows, bottom = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
        {
            if (at(x, y).a < kFaintestInk)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    // Without ink the result is a single pixel, so that cropping to it still works. Ink in columns
    // 3 to 7 gives a width of 5.
    return right < 0 ? Area{0, 0, 1, 1} : Area{left, top, right - left + 1, bottom - top + 1};
}

void Image::draw(const Image& source, int left, int top, Blend blend)
{
    for (int y = std::max(top, 0); y < std::min(top + source.rows, rows); ++y)
        for (int x = std::max(left, 0); x < std::min(left + source.columns, columns); ++x)
        {
            const Colour& above = source.at(x - left, y - top);
            Colour& below = at(x, y);
            // Inside keeps the alpha below: 0.5 on 0.8 gives 0.5 * 0.8 + 0.8 * 0.5 = 0.8. Erase
            // adds nothing and only scales what is there by 1 - above.a.
            const float share = blend == Blend::over ? 1 : blend == Blend::inside ? below.a : 0;
            below = above * share + below * (1 - above.a);
        }
}

void Image::drawCentred(const Image& source, float right, float up, Blend blend)
{
    draw(source, roundToInt((columns - source.columns) / 2.0f + right), roundToInt((rows - source.rows) / 2.0f - up),
         blend);
}

Image Image::filled(const std::vector<Colour>& colours, Direction direction) const
{
    Image result(columns, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
        {
            const float u = (x + 0.5f) / columns;
            const float v = (y + 0.5f) / rows;
            // The radial share is 0 at the centre and 1 at the middle of each edge; the corners
            // reach 1.41, which gradientAt clamps.
            const float share = direction == Direction::down     ? v
                                : direction == Direction::across ? u
                                                                 : 2 * std::hypot(u - 0.5f, v - 0.5f);
            result.at(x, y) = gradientAt(colours, share) * at(x, y).a;
        }
    return result;
}

Image Image::cropped(const Area& area) const
{
    Image result(area.width, area.height);
    // draw clips, so an area reaching outside the picture gets clear pixels there; padded relies
    // on this.
    result.draw(*this, -area.x, -area.y);
    return result;
}

Image Image::padded(int margin) const
{
    return cropped({-margin, -margin, columns + 2 * margin, rows + 2 * margin});
}

Image Image::resizedRowsTransposed(int width) const
{
    Image result(rows, width);
    const float step = static_cast<float>(columns) / result.rows;
    // Shrinking 100 columns to 25 gives a step of 4 source pixels and a reach of 3, while
    // enlarging keeps a reach of 1, which is linear interpolation.
    const float reach = std::max(step * 0.75f, 1.0f);
    for (int x = 0; x < result.rows; ++x)
    {
        const float centre = (x + 0.5f) * step - 0.5f;
        const int first = std::max(static_cast<int>(std::ceil(centre - reach)), 0);
        const int last = std::min(static_cast<int>(centre + reach), columns - 1);
        for (int y = 0; y < rows; ++y)
        {
            Colour sum;
            float total = 0;
            for (int i = first; i <= last; ++i)
            {
                const float weight = std::max(1 - std::abs(i - centre) / reach, 0.0f);
                sum = sum + at(i, y) * weight;
                total += weight;
            }
            // The window is cut at the borders, where the weights no longer add up to the same
            // total.
            result.at(y, x) = sum * (1 / total);
        }
    }
    return result;
}

Image Image::resized(int width, int height) const
{
    return resizedRowsTransposed(width).resizedRowsTransposed(height);
}

Image Image::fitted(float width, float height) const
{
    const float scale = std::min(width / columns, height / rows);
    return resized(roundToInt(columns * scale), roundToInt(rows * scale));
}

Image Image::rotated(float degreesClockwise) const
{
    const float radians = degreesClockwise * std::numbers::pi_v<float> / 180;
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    // The turned bounding box plus a clear pixel on each side for the edges to blend into: 100 by
    // 40 turned by 90 degrees gives 42 by 102.
    Image result(roundToInt(std::abs(columns * cosine) + std::abs(rows * sine)) + 2,
                 roundToInt(std::abs(columns * sine) + std::abs(rows * cosine)) + 2);
    for (int y = 0; y < result.rows; ++y)
        for (int x = 0; x < result.columns; ++x)
        {
            const float dx = x - (result.columns - 1) / 2.0f;
            const float dy = y - (result.rows - 1) / 2.0f;
            const float u = dx * cosine + dy * sine + (columns - 1) / 2.0f;
            const float v = dy * cosine - dx * sine + (rows - 1) / 2.0f;
            // This is floor and not a plain cast, since -0.3 must lie between -1 and 0 for the mix
            // share to stay within 0 to 1.
            const auto left = static_cast<int>(std::floor(u));
            const auto top = static_cast<int>(std::floor(v));
            result.at(x, y) = mix(mix(atOrClear(left, top), atOrClear(left + 1, top), u - left),
                                  mix(atOrClear(left, top + 1), atOrClear(left + 1, top + 1), u - left), v - top);
        }
    return result;
}

Image Image::mirrored() const
{
    Image result = *this;
    for (int y = 0; y < rows; ++y)
        std::reverse(&result.at(0, y), &result.at(0, y) + columns);
    return result;
}

Image Image::blurredRowsTransposed(const std::vector<float>& kernel) const
{
    const auto span = static_cast<int>(kernel.size()) - 1;
    // A source pixel spreads over span + 1 places, so 10 columns and a kernel of 7 give 16. Pixels
    // outside count as clear and the sum is not renormalised, which fades the edges.
    Image result(rows, columns + span);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < result.rows; ++x)
        {
            Colour sum;
            for (int i = std::max(x - span, 0); i <= std::min(x, columns - 1); ++i)
                sum = sum + at(i, y) * kernel[x - i];
            result.at(y, x) = sum;
        }
    return result;
}

Image Image::blurred(float radius) const
{
    const auto reach = static_cast<int>(std::ceil(radius));
    if (reach <= 0)
        return *this;
    std::vector<float> kernel;
    // The weight falls to about 0.08 at the radius. The bell is a product of one factor for each
    // axis, so two passes equal a full two-dimensional blur.
    for (int i = -reach; i <= reach; ++i)
        kernel.push_back(std::exp(-2.5f * i * i / (radius * radius)));
    const float total = std::accumulate(kernel.begin(), kernel.end(), 0.0f);
    for (float& weight : kernel)
        weight /= total;
    return blurredRowsTransposed(kernel).blurredRowsTransposed(kernel);
}

Image Image::thickened(float radius) const
{
    const auto reach = static_cast<int>(std::ceil(radius));
    Image result(columns + 2 * reach, rows + 2 * reach);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
        {
            // Full cover up to the radius, then a fade over one pixel: with a radius of 2.5, a
            // distance of 3 gives 0.5.
            const float cover = std::min(radius + 1 - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 1.0f);
            for (int y = 0; cover > 0 && y < rows; ++y)
                for (int x = 0; x < columns; ++x)
                {
                    float& alpha = result.at(x + reach + dx, y + reach + dy).a;
                    alpha = std::max(alpha, at(x, y).a * cover);
                }
        }
    for (Colour& pixel : result.pixels)
        pixel = Colour{1, 1, 1, 1} * pixel.a;
    return result;
}
} // namespace art
