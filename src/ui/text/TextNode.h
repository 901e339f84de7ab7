// The node of nearly every dynamic text: one label at its origin. Colour, opacity, rotation, anchor and actions go to
// the label, not to the node, and its content size stays that of its first text.
#pragma once

#include "ui/Widgets.h"

extern const char* const gszTtfFilename;

class TextNode : public Node
{
public:
    // The second colour is never drawn. A null font name means the default one.
    static TextNode* create(std::string_view text, float size, Color color = kWhite, Color shadowColor = kBlack,
                            const char* fontName = nullptr);
    static TextNode* create(std::string_view text, float size, Size dimensions, HAlign hAlign,
                            VAlign vAlign = VAlign::Top, Color color = kWhite, Color shadowColor = kBlack,
                            const char* fontName = nullptr);

    void setString(std::string_view text);
    const std::string& getString() const { return label->getString(); }
    void setColor(Color value) override { label->setColor(value); }
    void setOpacity(uint8_t value) override { label->setOpacity(value); }
    void setRotation(float degrees) override;
    void setAnchorPoint(Vec2 point) override;
    Action* runAction(Action* action) override { return label->runAction(action); }
    // Adds a drop shadow, or recolours it.
    void setShadowColor(Color value);

private:
    Ref<Label> label;
    Ref<Label> shadow;
    Size dimensions;
    HAlign hAlign = HAlign::Left;
};

inline TextNode* MakeText(std::string_view text, float size, Color color = kWhite)
{
    return TextNode::create(text, size, color);
}
