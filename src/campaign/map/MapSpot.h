// Something that stands on a chapter's map and can be tapped: a section or a chest. Its touches go on to the map's
// scroll view, and one that scrolls is no tap.
#pragma once

#include "platform/engine/layout/Layout.h"
#include "ui/TapTracker.h"
#include "ui/Widgets.h"

class CMapSpot : public Layer
{
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    // In the space of the swallowing overlay, which is the main page's. Zero means no limit.
    Rect clipRect;

protected:
    CMapSpot();

    void LoadPicture(const std::string& file) { picture = playLayout(this, file, "", {45, 0}); }
    bool isTouchInside(const Touch& touch) const { return containsWorldPoint(touch.location); }
    virtual void OnTap() = 0;

    Layout picture;

private:
    CTapTracker tap;
};
