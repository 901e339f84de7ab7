// Text in the system font.
#pragma once

#include "platform/engine/render/Pictures.h"
#include "platform/engine/scene/Node.h"

namespace engine
{
enum class HAlign
{
    Left,
    Centre,
    Right
};

enum class VAlign
{
    Top,
    Centre,
    Bottom
};

// White and anchored at the centre. It is as large as its text, or as its box. "\n" starts a new line.
class Label : public Node
{
public:
    // Every font name maps to the installed face.
    Label(std::string_view text, float fontSize, std::string_view fontName = {});

    void setString(std::string_view value);
    const std::string& getString() const { return text; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize; }
    const std::string& getFontName() const { return fontName; }
    // Lines wrap at the box's width. A width or height of 0 follows the text.
    void setBox(Size size);
    void setAlignment(HAlign horizontal, VAlign vertical = VAlign::Top);
    std::string_view shownText() const override { return text; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;

private:
    struct Line
    {
        std::string text;
        float width;
        Picture picture;
    };

    void layOut();

    std::string text;
    float fontSize;
    std::string fontName;
    Size box;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    std::vector<Line> lines;
    float lineHeight = 0;
    float renderedScale = 0;
};

// Runs of differently coloured text that flow from the top left and wrap at the node's width.
// It is anchored at the centre, and grows taller when its lines need it.
class RichText : public Node
{
public:
    explicit RichText(Size size);

    void append(std::string_view run, Color color, float fontSize);
    std::string_view shownText() const override { return text; }
    void setContentSize(Size size) override;

private:
    std::string text;
    // Holds the labels, with its origin at the top left corner.
    Ref<Node> sheet;
    Vec2 pen;
};
} // namespace engine
