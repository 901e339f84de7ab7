#pragma once

#include "ui/Widgets.h"

// A button in a scrolling list: deaf where it is scrolled out of the list's window.
class RowButton : public Button
{
public:
    using Button::Button;

    bool onTouchBegan(const Touch& touch) override
    {
        return !IsScrolledOutAt(this, touch.location) && Button::onTouchBegan(touch);
    }
};
