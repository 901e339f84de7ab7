/*
 * Creates and configures the engine's widgets, leaving their placement to the templates in the
 * header, and adds two helpers that work on any node.
 */
#include "ui/Widgets.h"

#include "platform/engine/widgets/ScrollView.h"

#include <charconv>

namespace
{
// Reads the size at the front of a file name: "14x22.png" gives 14 by 22. Parsing stops at the
// first character that is no digit, so the extension or a colour suffix does no harm. The test
// against the end keeps separator + 1 in range when the name is nothing but digits.
Size GlyphSizeOf(std::string_view strip)
{
    int width = 0;
    int height = 0;
    const char* end = strip.data() + strip.size();
    if (const char* separator = std::from_chars(strip.data(), end, width).ptr; separator != end)
        std::from_chars(separator + 1, end, height);
    return {width, height};
}
} // namespace

NineSlice* MakePanel(std::string_view picture, Size size, Rect capInsets)
{
    auto* panel = make<NineSlice>(picture, capInsets);
    panel->setContentSize(size);
    return panel;
}

NineSlice* PlacePanel(Node* parent, std::string_view picture, const Rect& place, Color tint, int z)
{
    return Place(parent, Tinted(MakePanel(picture, place.size()), tint), place.origin(), kBottomLeft, z);
}

Button* MakeButton(std::string_view background, std::function<void()> onClick)
{
    return make<Button>(background, std::move(onClick));
}

Button* MakeButton(std::string_view background, std::string_view caption, std::function<void()> onClick)
{
    Button* button = MakeButton(background, std::move(onClick));
    button->setTitle(MakeSprite(caption));
    return button;
}

NumberLabel* MakeNumber(std::string_view text, std::string_view strip)
{
    // The glyph size comes from the file name, so renaming a strip changes how it is cut.
    return make<NumberLabel>(text, strip, GlyphSizeOf(strip));
}

NumberLabel* MakeNumber(long long value, std::string_view strip)
{
    return MakeNumber(std::to_string(value), strip);
}

Label* MakeLabel(std::string_view text, float fontSize, Color color)
{
    auto* label = make<Label>(text, fontSize);
    label->setColor(color);
    return label;
}

Label* MakeLabel(std::string_view text, float fontSize, Color color, Size box, HAlign horizontal, VAlign vertical)
{
    Label* label = MakeLabel(text, fontSize, color);
    label->setBox(box);
    label->setAlignment(horizontal, vertical);
    return label;
}

bool IsScrolledOutAt(const Node* node, Vec2 world)
{
    // The climb starts at the node itself and tests each scroll view on the way up, so with nested
    // lists one miss is enough. A null node gives false.
    for (; node; node = node->getParent())
        if (dynamic_cast<const ScrollView*>(node) && !node->containsWorldPoint(world))
            return true;
    return false;
}

Action* RunAfter(Node* node, float seconds, std::function<void()> function, int tag)
{
    return node->runAction(sequence({delay(seconds), call(std::move(function))})->setTag(tag));
}
