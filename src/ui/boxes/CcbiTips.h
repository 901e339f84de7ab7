// Rule sheets: the box that shows one layout file, and the tappable area that opens it.
#pragma once

#include "ui/TapTracker.h"
#include "ui/boxes/MessageBox.h"

class CCcbiTips : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_CCBI_TIPS;
    static CCcbiTips* Create() { return CreateBox<CCcbiTips>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    // The box takes the file's size; an unreadable file leaves it empty at its old size. A sheet that serves several
    // screens shows each its own page, by timeline.
    void RefreshContent(const std::string& file, const std::string& timeline = "idle");

private:
    void RenewCloseButton();

    Ref<Node> sheet;
    Ref<Button> closeButton;
};

// It does not swallow the touch, so a list under it still scrolls.
class CTipsLayer : public Layer
{
public:
    static CTipsLayer* Create(const std::string& frame, const std::string& file);

    void setContentSize(Size size) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    // For the owner to tint, or to make transparent.
    Ref<NineSlice> background;

private:
    void Init(const std::string& frame, const std::string& file);
    bool isTouchInside(const Touch& touch) const { return containsWorldPoint(touch.location); }

    std::string sheetFile;
    CTapTracker tap;
};
