/*
 * Wraps a label and an optional shadow behind it, and passes text, rotation and anchor point to
 * both. The shadow does not exist until setShadowColor is first called, so the other setters check
 * for it.
 */
#include "ui/text/TextNode.h"

const char* const gszTtfFilename = "Thonburi";

TextNode* TextNode::create(std::string_view text, float size, Color color, Color shadowColor, const char* fontName)
{
    return create(text, size, {}, HAlign::Left, VAlign::Top, color, shadowColor, fontName);
}

TextNode* TextNode::create(std::string_view text, float size, Size dimensions, HAlign hAlign, VAlign vAlign,
                           Color color, Color, const char* fontName)
{
    auto* node = make<TextNode>();
    node->dimensions = dimensions;
    node->hAlign = hAlign;
    // The z order of 1 keeps the words above a shadow added later.
    node->label = Place(node, Tinted(make<Label>(text, size, fontName ? fontName : gszTtfFilename), color), {}, 1);
    node->label->setBox(dimensions);
    node->label->setAlignment(hAlign, vAlign);
    node->setContentSize(node->label->getContentSize());
    return node;
}

void TextNode::setString(std::string_view text)
{
    label->setString(text);
    if (shadow)
        shadow->setString(text);
}

void TextNode::setRotation(float degrees)
{
    label->setRotation(degrees);
    if (shadow)
        shadow->setRotation(degrees);
}

void TextNode::setAnchorPoint(Vec2 point)
{
    // Goes to the labels only; the node's own anchor point stays as it was.
    label->setAnchorPoint(point);
    if (shadow)
        shadow->setAnchorPoint(point);
}

void TextNode::setShadowColor(Color value)
{
    if (!shadow)
    {
        shadow = Place(this, MakeLabel(getString(), label->getFontSize(), value, dimensions, hAlign), {2, -2});
        // setAnchorPoint may have run before there was a shadow, so the label's present anchor is
        // copied.
        shadow->setAnchorPoint(label->getAnchorPoint());
    }
    shadow->setColor(value);
}
