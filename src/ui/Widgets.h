// What every screen is written with: the engine's names, and one-line ways to make a widget and put it in place.
#pragma once

#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/Layout.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/widgets/Button.h"
#include "platform/host/Text.h"

// Screens are made of little else, so they use these names bare.
using namespace engine;
using host::format;

// An anchor point, as its own type so that it cannot be taken for a position.
struct Anchor
{
    float x;
    float y;
};

constexpr Anchor kBottomLeft{0, 0}, kBottom{0.5, 0}, kBottomRight{1, 0};
constexpr Anchor kLeft{0, 0.5}, kCentre{0.5, 0.5}, kRight{1, 0.5};
constexpr Anchor kTopLeft{0, 1}, kTop{0.5, 1}, kTopRight{1, 1};

// Adds the child at a position and returns it. A null child, such as a layout that could not be read, is skipped.
template <class T>
T* Place(Node* parent, T* child, Vec2 position, int z = 0, int tag = kNoTag)
{
    if (Node* node = child)
    {
        node->setPosition(position);
        parent->addChild(node, z, tag == kNoTag ? node->getTag() : tag);
    }
    return child;
}

// The same with an anchor, which a layer then honours too.
template <class T>
T* Place(Node* parent, T* child, Vec2 position, Anchor anchor, int z = 0, int tag = kNoTag)
{
    if (Node* node = child)
    {
        node->setHonoursAnchor(true);
        node->setAnchorPoint({anchor.x, anchor.y});
    }
    return Place(parent, child, position, z, tag);
}

template <class T>
T* PlaceCentred(Node* parent, T* child, int z = 0, int tag = kNoTag)
{
    return Place(parent, child, parent->centre(), kCentre, z, tag);
}

// These change a node on its way to Place: `Place(this, Tinted(MakeSprite("dot.png"), kRed), {10, 20})`.
template <class T>
T* Tinted(T* node, Color color)
{
    node->setColor(color);
    return node;
}

template <class T>
T* Scaled(T* node, float scale)
{
    node->setScale(scale);
    return node;
}

template <class T>
T* Rotated(T* node, float degrees)
{
    node->setRotation(degrees);
    return node;
}

template <class T>
T* Hidden(T* node)
{
    node->setVisible(false);
    return node;
}

// Takes a child that may not exist out of its parent, and forgets it.
template <class T>
void Discard(Ref<T>& child)
{
    if (child)
        child->removeFromParent();
    child = nullptr;
}

inline Sprite* MakeSprite(std::string_view picture)
{
    return make<Sprite>(picture);
}

// A nine-slice of that size.
NineSlice* MakePanel(std::string_view picture, Size size, Rect capInsets = {});

// The same, added by its lower left corner to fill that rectangle.
NineSlice* PlacePanel(Node* parent, std::string_view picture, const Rect& place, Color tint = kWhite, int z = 0);

Button* MakeButton(std::string_view background, std::function<void()> onClick);
// With a caption or icon picture at its centre.
Button* MakeButton(std::string_view background, std::string_view caption, std::function<void()> onClick);

// A digit label. The strip's name begins with its glyph size, as in "14x22.png" and "26x38_red.png".
NumberLabel* MakeNumber(std::string_view text, std::string_view strip);
NumberLabel* MakeNumber(long long value, std::string_view strip);

Label* MakeLabel(std::string_view text, float fontSize, Color color = kWhite);
// A label that wraps in a box.
Label* MakeLabel(std::string_view text, float fontSize, Color color, Size box, HAlign horizontal = HAlign::Left,
                 VAlign vertical = VAlign::Top);

// Clipping does not clip touches: a row that takes its own asks this, so that it is deaf where it is scrolled away.
bool IsScrolledOutAt(const Node* node, Vec2 world);

// Runs the function after a delay, as an action of the node: it ends with the node's clean-up.
Action* RunAfter(Node* node, float seconds, std::function<void()> function, int tag = kNoTag);
