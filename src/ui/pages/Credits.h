// The credits page. Its words are in its layout.
#pragma once

#include "ui/Widgets.h"

class CCredits : public Layer
{
public:
    static CCredits* Create() { return adopt(new CCredits); }

    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    CCredits();
};
