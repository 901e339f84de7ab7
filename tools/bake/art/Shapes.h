// The silhouettes of `box`, `oval`, `star` and `path`, drawn as SVG.
#pragma once

#include "tools/bake/art/Arguments.h"
#include "tools/bake/art/Image.h"

namespace art
{
class Shape
{
public:
    static bool isShape(const std::string& kind);
    // The outline lies half of `rimWidth` inside the size, so that the rim ends at the edge.
    Shape(const std::string& kind, Arguments& arguments, Pair size, float rimWidth);

    Image inside() const;
    Image rim() const;

private:
    Image render(const std::string& style) const;

    Pair size;
    float strokeWidth;
    // An SVG element, not yet closed.
    std::string element;
};
} // namespace art
