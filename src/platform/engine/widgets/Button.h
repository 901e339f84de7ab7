// A button on a nine-slice background, as large as its picture until sized and anchored at the centre.
// A click is a touch that begins and ends on it. It refuses touches while disabled or hidden.
#pragma once

#include "platform/engine/scene/Sprite.h"

#include <array>
#include <optional>

namespace engine
{
class Button : public Node
{
public:
    enum class State
    {
        Normal,
        Pressed,
        Disabled,
        Selected
    };

    explicit Button(std::string_view picture, std::function<void()> onClick = {});
    // The background may carry children, such as a caption that belongs to this state alone.
    explicit Button(Sprite* background, std::function<void()> onClick = {});

    void setOnClick(std::function<void()> handler) { onClick = std::move(handler); }
    // A state without a background shows the normal one.
    void setBackground(State state, Sprite* background);
    void setBackground(State state, std::string_view picture) { setBackground(state, make<NineSlice>(picture)); }
    Sprite* getBackground(State state = State::Normal) const { return backgrounds[static_cast<size_t>(state)]; }
    // A node that stays at the button's centre in every state.
    void setTitle(Node* node);
    Node* getTitle() const { return title; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool value);
    bool isSelected() const { return selected; }
    void setSelected(bool value);
    // The button grows a little while pressed, unless told not to.
    void setZoomsOnTouch(bool zooms) { zoomsOnTouch = zooms; }

    void setContentSize(Size size) override;
    // Both reach the backgrounds.
    void setColor(Color value) override;
    void setOpacity(uint8_t value) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override { setPressed(false); }
    void onExit() override;

protected:
    // Shows the background of the present state: disabled, else pressed, else selected, else normal.
    virtual void needsLayout();
    void showState(State state);

private:
    void setPressed(bool value);

    std::function<void()> onClick;
    std::array<Ref<Sprite>, 4> backgrounds;
    Ref<Node> title;
    bool enabled = true;
    bool selected = false;
    bool pressed = false;
    bool zoomsOnTouch = true;
    // The scale to go back to after a press.
    std::optional<Vec2> restingScale;
};
} // namespace engine
