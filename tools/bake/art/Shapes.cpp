/*
 * Builds a silhouette as SVG text and lets SDL_image rasterise it. The constructor fixes the
 * geometry in an unclosed element, and inside() and rim() render that same element with different
 * styles, in white, for the caller to colour.
 */
#include "tools/bake/art/Shapes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace art
{
namespace
{
// Paths are written in a square of this side, y down, and stretched to the layer.
constexpr float kPathSide = 100;

std::string starPoints(int points, float inner, Pair centre, Pair radius)
{
    std::ostringstream list;
    for (int corner = 0; corner < 2 * points; ++corner)
    {
        // Corners alternate between tip and notch, clockwise from the top; five points give ten
        // corners, 36 degrees apart.
        const float angle = std::numbers::pi_v<float> * corner / points;
        const float reach = corner % 2 == 0 ? 1 : inner;
        list << centre.x + std::sin(angle) * radius.x * reach << ',' << centre.y - std::cos(angle) * radius.y * reach
             << ' ';
    }
    return list.str();
}
} // namespace

bool Shape::isShape(const std::string& kind)
{
    return kind == "box" || kind == "oval" || kind == "star" || kind == "path";
}

Shape::Shape(const std::string& kind, Arguments& arguments, Pair size, float rimWidth)
    : size{std::max(std::round(size.x), 1.0f), std::max(std::round(size.y), 1.0f)}, strokeWidth(rimWidth)
{
    // A stroke spreads evenly to both sides of its line: a box 40 wide with a rim of 4 becomes a
    // rect from 2 to 38, and its rim covers 0 to 40.
    const float inset = rimWidth / 2;
    const Pair centre{this->size.x / 2, this->size.y / 2};
    const Pair half{centre.x - inset, centre.y - inset};
    std::ostringstream svg;
    if (kind == "box")
    {
        // The rim adds its outer half to the corner again: a radius of 10 with a rim of 4 is drawn
        // as 8 + 2.
        const float radius = std::max(std::min({arguments.number("radius", 0) - inset, half.x, half.y}), 0.0f);
        svg << "<rect x='" << inset << "' y='" << inset << "' width='" << 2 * half.x << "' height='" << 2 * half.y
            << "' rx='" << radius << "'";
    }
    else if (kind == "oval")
        svg << "<ellipse cx='" << centre.x << "' cy='" << centre.y << "' rx='" << half.x << "' ry='" << half.y << "'";
    else if (kind == "star")
    {
        const auto points = static_cast<int>(arguments.number("points", 5));
        svg << "<polygon points='" << starPoints(points, arguments.number("inner", 0.5f), centre, half) << "'";
    }
    else
    {
        const Pair scale{2 * half.x / kPathSide, 2 * half.y / kPathSide};
        // The transform scales the stroke too, so it is divided by the mean scale. A rim of 4
        // under scales of 2 and 1 is written as 2.67 and comes out between 2.67 and 5.33.
        strokeWidth = 2 * rimWidth / (scale.x + scale.y);
        svg << "<path d='" << arguments.required("its SVG path") << "' transform='translate(" << inset << ' ' << inset
            << ") scale(" << scale.x << ' ' << scale.y << ")'";
    }
    element = svg.str();
}

Image Shape::inside() const
{
    return render("fill='#fff' fill-rule='evenodd'");
}

Image Shape::rim() const
{
    return render("fill='none' stroke='#fff' stroke-linejoin='round' stroke-linecap='round' stroke-width='" +
                  std::to_string(strokeWidth) + "'");
}

Image Shape::render(const std::string& style) const
{
    std::ostringstream svg;
    svg << "<svg width='" << size.x << "' height='" << size.y << "'>" << element << ' ' << style << "/></svg>";
    // SDL_RWFromConstMem does not copy, so the text needs a name that lives until loading ends;
    // the 1 frees the stream.
    const std::string text = svg.str();
    return Image::adopt(IMG_LoadTyped_RW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1, "SVG"));
}
} // namespace art
