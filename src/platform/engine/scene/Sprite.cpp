/*
 * Draws pictures whole, stretched in nine parts or as a partial share, and rows of glyphs from a
 * strip. Pictures are looked up when they are set; drawing cuts regions from them and hands these
 * to the canvas with colour and opacity. Node coordinates start at the bottom left but picture
 * regions at the top left, so the drawing code turns y over between the two.
 */
#include "platform/engine/scene/Sprite.h"

#include "platform/engine/render/Canvas.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace engine
{
namespace
{
// The four cuts across one direction of a nine-slice, in the picture and on the screen.
struct Cuts
{
    std::array<float, 4> source;
    std::array<float, 4> target;
};

// A picture 30 long with start 10 and middle 10, drawn 100 long, is cut at 0, 10, 20, 30 and lands
// at 0, 10, 90, 100. Drawn 10 long, the caps halve and the middle vanishes: 0, 5, 5, 10.
Cuts cut(float pictureLength, float start, float middle, float length)
{
    start = std::clamp(start, 0.f, std::max(0.f, pictureLength - 1));
    const float end = std::max(0.f, pictureLength - start - middle);
    // The caps shrink when there is no room for both.
    const float fit = start + end > length ? length / (start + end) : 1;
    return {{0, start, pictureLength - end, pictureLength}, {0, start * fit, length - end * fit, length}};
}

// Where a hand from the centre meets the edge, `turn` of the way round clockwise from the top.
Vec2 edgePoint(Size size, float turn, bool clockwise)
{
    const float angle = turn * 2 * std::numbers::pi_v<float>;
    const Vec2 hand{clockwise ? std::sin(angle) : -std::sin(angle), std::cos(angle)};
    // Scaling the longer component to a half puts the point on the edge of a unit square, which is
    // then stretched to the size. So an eighth of a turn is the corner of a picture of any shape.
    const Vec2 reach = hand * (0.5f / std::max(std::abs(hand.x), std::abs(hand.y)));
    return {size.width * (0.5f + reach.x), size.height * (0.5f + reach.y)};
}
} // namespace

Sprite::Sprite(std::string_view name)
{
    Node::setAnchorPoint({0.5, 0.5});
    pictureName = name;
    picture = pictures::find(name);
    Node::setContentSize(picture.region.size());
}

void Sprite::setPicture(std::string_view name)
{
    pictureName = name;
    picture = pictures::find(name);
    setContentSize(picture.region.size());
}

void Sprite::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    const Size size = getPictureSize();
    // The mirror sends x to width - x and comes before the world transform, so the picture stays
    // in its own place.
    const Transform placed = flippedX ? Transform{-1, 0, 0, 1, size.width, 0}.then(toWorld) : toWorld;
    canvas.drawPicture(picture, {{}, size}, {placed, getColor(), shownOpacity});
}

void NineSlice::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    const Size whole = getPictureSize();
    if (getContentSize() == whole)
        return Sprite::draw(canvas, toWorld, shownOpacity);

    // Whole numbers for the caps; the middle takes the rest, so 32 splits into 10, 12 and 10.
    const Size third{std::floor(whole.width / 3), std::floor(whole.height / 3)};
    const Rect middle = capInsets.isZero() ? Rect(third.width, third.height, whole.width - 2 * third.width,
                                                  whole.height - 2 * third.height)
                                           : capInsets;
    const Cuts across = cut(whole.width, middle.x, middle.width, width());
    const Cuts down = cut(whole.height, middle.y, middle.height, height());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const Rect source(across.source[column], down.source[row],
                              across.source[column + 1] - across.source[column],
                              down.source[row + 1] - down.source[row]);
            const Rect target(across.target[column], height() - down.target[row + 1],
                              across.target[column + 1] - across.target[column],
                              down.target[row + 1] - down.target[row]);
            canvas.drawPicture(getPicture().part(source), target, {toWorld, getColor(), shownOpacity});
        }
}

void Progress::setPercentage(float value)
{
    // The comparison also turns a NaN into 0.
    percentage = value > 0 ? std::min(value, 100.f) : 0;
}

void Progress::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    const Size size = getPictureSize();
    const float share = percentage / 100;
    const Paint paint{toWorld, getColor(), shownOpacity};
    if (fill == Fill::Clockwise || fill == Fill::Anticlockwise)
    {
        const bool clockwise = fill == Fill::Clockwise;
        std::array<Vec2, 7> fan{size.centre(), edgePoint(size, 0, clockwise)};
        size_t count = 2;
        // The corners passed so far keep the fan from cutting across the picture. A share of 0.5
        // gives centre, top, two corners and the middle of the bottom; a full one needs all seven
        // points.
        for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f})
            if (corner < share)
                fan[count++] = edgePoint(size, corner, clockwise);
        fan[count++] = edgePoint(size, share, clockwise);
        return canvas.drawFan({fan.data(), count}, &getPicture(), paint);
    }

    Rect shown({}, size);
    if (fill == Fill::FromLeft || fill == Fill::FromRight)
        shown.width = std::round(size.width * share);
    else
        shown.height = std::round(size.height * share);
    if (fill == Fill::FromRight || fill == Fill::FromTop)
        shown = {{size.width - shown.width, size.height - shown.height}, shown.size()};
    // At 25% from the bottom of a picture 80 high, shown starts at y 0 and is 20 high, so the
    // region starts 60 from the top.
    canvas.drawPicture(getPicture().part({{shown.x, size.height - shown.maxY()}, shown.size()}), shown, paint);
}

NumberLabel::NumberLabel(std::string_view text, std::string_view stripName, Size glyphSize)
    : strip(pictures::find(stripName)), glyphSize(glyphSize)
{
    Node::setAnchorPoint({0.5, 0.5});
    setString(text);
}

int NumberLabel::glyphOf(char byte) const
{
    // In ASCII order "." is 0, "/" is 1 and "0" to "9" are 2 to 11. A glyph counts only if the
    // strip holds its full width: with glyphs 20 wide, a strip of 240 ends with "9".
    const int glyph = static_cast<unsigned char>(byte) - '.';
    return glyph >= 0 && (glyph + 1) * glyphSize.width <= strip.region.width ? glyph : -1;
}

void NumberLabel::setString(std::string_view value)
{
    text = value;
    const auto glyphs = std::count_if(text.begin(), text.end(), [this](char byte) { return glyphOf(byte) >= 0; });
    Node::setContentSize({glyphs * glyphSize.width, glyphSize.height});
}

void NumberLabel::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    Rect target({}, glyphSize);
    for (const char byte : text)
    {
        const int glyph = glyphOf(byte);
        if (glyph < 0)
            continue;
        canvas.drawPicture(strip.part({{glyph * glyphSize.width, 0}, glyphSize}), target,
                           {toWorld, getColor(), shownOpacity});
        target.x += glyphSize.width;
    }
}
} // namespace engine
