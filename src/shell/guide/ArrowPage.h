// A finger over one rectangle of the screen. Touches pass only in the strip from that rectangle down to the bottom;
// whoever owns what it points at removes the page. A touch that began before the finger came is cancelled, so that no
// button pressed then can be released under it.
#pragma once

#include "ui/Widgets.h"

class CArrowPage : public Layer
{
public:
    // It is placed by its centre.
    static CArrowPage* Create(const std::string& timeline, const Rect& target, Size size);

    const Rect& GetTarget() const { return target; }
    bool Blocks(Vec2 world) const;
    bool onTouchBegan(const Touch& touch) override { return Blocks(touch.location); }
    void onEnter() override;

private:
    Rect target;
};
