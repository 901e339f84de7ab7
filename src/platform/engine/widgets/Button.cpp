/*
 * Turns touches into clicks and shows one background sprite for the present state. Changes to
 * enabled, selected, pressed or a background end in needsLayout, which picks the state, and
 * showState, which hides the other backgrounds. Size, colour and opacity are passed on to the
 * backgrounds by hand.
 */
#include "platform/engine/widgets/Button.h"

namespace engine
{
namespace
{
constexpr int kBackgroundZ = -2;
constexpr float kPressedZoom = 1.1f;
} // namespace

Button::Button(std::string_view picture, std::function<void()> onClick)
    : Button(make<NineSlice>(picture), std::move(onClick))
{
}

// The background must not be null, as its size becomes the button's. The size is set first because
// setBackground places the sprite at the centre.
Button::Button(Sprite* background, std::function<void()> onClick) : onClick(std::move(onClick))
{
    Node::setAnchorPoint({0.5, 0.5});
    Node::setContentSize(background->getContentSize());
    setBackground(State::Normal, background);
    enableTouch(Swallow::Yes);
}

void Button::setBackground(State state, Sprite* background)
{
    Ref<Sprite>& slot = backgrounds[static_cast<size_t>(state)];
    removeChild(slot);
    slot = background;
    if (background)
    {
        background->setAnchorPoint({0.5, 0.5});
        background->setPosition(centre());
        addChild(background, kBackgroundZ);
    }
    needsLayout();
}

void Button::setTitle(Node* node)
{
    removeChild(title);
    title = node;
    if (node)
        node->setPosition(centre());
    addChild(node);
}

void Button::setEnabled(bool value)
{
    enabled = value;
    // Ends a press when disabling, and refreshes the background even when nothing was pressed.
    setPressed(pressed && enabled);
}

void Button::setSelected(bool value)
{
    selected = value;
    needsLayout();
}

void Button::setContentSize(Size size)
{
    // Compared before the base class stores the new size, after which the two would be equal.
    const bool resized = size != getContentSize();
    Node::setContentSize(size);
    if (!resized)
        return;
    for (Sprite* background : backgrounds)
        if (background)
        {
            background->setContentSize(size);
            background->setPosition(centre());
        }
    if (title)
        title->setPosition(centre());
}

void Button::setColor(Color value)
{
    Node::setColor(value);
    for (Sprite* background : backgrounds)
        if (background)
            background->setColor(value);
}

void Button::setOpacity(uint8_t value)
{
    Node::setOpacity(value);
    for (Sprite* background : backgrounds)
        if (background)
            background->setOpacity(value);
}

bool Button::onTouchBegan(const Touch& touch)
{
    if (!enabled || !isVisibleInTree() || !containsWorldPoint(touch.location))
        return false;
    setPressed(true);
    return true;
}

void Button::onTouchMoved(const Touch& touch)
{
    setPressed(enabled && containsWorldPoint(touch.location));
}

void Button::onTouchEnded(const Touch& touch)
{
    // Decided before setPressed shrinks the button, so a touch on the grown rim still counts: a
    // width of 100 is 110 while pressed.
    const bool clicked = enabled && isVisibleInTree() && containsWorldPoint(touch.location);
    setPressed(false);
    // A copy, because the handler may replace itself.
    if (const auto handler = onClick; clicked && handler)
        handler();
}

void Button::onExit()
{
    setPressed(false);
    Node::onExit();
}

void Button::setPressed(bool value)
{
    pressed = value;
    // restingScale doubles as the mark that the zoom is on. Moves inside the button call this with
    // true again, and without the mark the scale would climb from 1.1 to 1.21. The way back does
    // not ask zoomsOnTouch, so turning that off during a press still restores the scale.
    if (pressed && zoomsOnTouch && !restingScale)
    {
        restingScale = Vec2{getScaleX(), getScaleY()};
        setScale(getScaleX() * kPressedZoom, getScaleY() * kPressedZoom);
    }
    else if (!pressed && restingScale)
    {
        setScale(restingScale->x, restingScale->y);
        restingScale.reset();
    }
    needsLayout();
}

void Button::needsLayout()
{
    if (!enabled)
        showState(State::Disabled);
    else if (pressed && getBackground(State::Pressed))
        showState(State::Pressed);
    else
        showState(selected ? State::Selected : State::Normal);
}

void Button::showState(State state)
{
    // With no normal background to fall back on, shown is null and the rest are hidden.
    const Sprite* shown = getBackground(state) ? getBackground(state) : getBackground();
    for (Sprite* background : backgrounds)
        if (background)
            background->setVisible(background == shown);
}
} // namespace engine
