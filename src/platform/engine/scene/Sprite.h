// Nodes that show a picture, found by name in the loaded sheets or else as a file. They are anchored at the centre
// and as large as the picture. A missing picture is reported and leaves the node empty, as an empty name does quietly.
#pragma once

#include "platform/engine/render/Pictures.h"
#include "platform/engine/scene/Node.h"

namespace engine
{
class Sprite : public Node
{
public:
    explicit Sprite(std::string_view name = {});

    // The node takes the new picture's size.
    void setPicture(std::string_view name);
    Size getPictureSize() const { return picture.region.size(); }
    // Mirrors the picture but not the children.
    void setFlippedX(bool flipped) { flippedX = flipped; }
    std::string_view shownPicture() const override { return pictureName; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;
    const Picture& getPicture() const { return picture; }

private:
    std::string pictureName;
    Picture picture;
    bool flippedX = false;
};

// Stretches to its content size while its corners keep their shape.
class NineSlice : public Sprite
{
public:
    // The cap insets are the part that stretches, from the picture's top left; zero means the middle third.
    explicit NineSlice(std::string_view name, Rect capInsets = {}) : Sprite(name), capInsets(capInsets) {}

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;

private:
    Rect capInsets;
};

// Shows a share of its picture.
class Progress : public Sprite
{
public:
    enum class Fill
    {
        FromLeft,
        FromRight,
        FromBottom,
        FromTop,
        // From twelve o'clock.
        Clockwise,
        Anticlockwise
    };

    explicit Progress(std::string_view name, Fill fill = Fill::FromLeft) : Sprite(name), fill(fill) {}

    // Kept within 0 to 100; it starts at 0.
    void setPercentage(float value);
    float getPercentage() const { return percentage; }
    Fill getFill() const { return fill; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;

private:
    Fill fill;
    float percentage = 0;
};

// A row of glyphs from a strip whose first glyph is ".". Bytes that the strip lacks are skipped.
class NumberLabel : public Node
{
public:
    NumberLabel(std::string_view text, std::string_view stripName, Size glyphSize);

    void setString(std::string_view value);
    const std::string& getString() const { return text; }
    std::string_view shownText() const override { return text; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;

private:
    // -1 when the strip has none for this byte.
    int glyphOf(char byte) const;

    std::string text;
    Picture strip;
    Size glyphSize;
};
} // namespace engine
