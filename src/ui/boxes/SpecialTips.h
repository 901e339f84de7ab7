// The system alert: a plain box for connection problems. It needs no tables, so it works on the login page too.
#pragma once

#include "core/net/SpecialTipsDelegate.h"
#include "core/player/TipsList.h"
#include "ui/boxes/MessageBox.h"

class CSpecialTips : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_SPECIAL_TIPS;
    static CSpecialTips* Create() { return CreateBox<CSpecialTips>("base_back.png"); }

    bool init(const char* background) override;
    bool IsModelBox() const override { return modal; }
    // Also drops the delegate and the modal flag.
    void Close() override;

    using IMessageBox::RefreshContent; // the overloads below add to it
    // Leaves the delegate and the modal flag as they are.
    void RefreshContent(const std::string& text, CTipsList::eTipsType kind);
    void RefreshContent(const CTipsConfig* row);

    CSpecialTipsDelegate* delegate = nullptr;
    bool modal = false;

private:
    // Empties the box, sizes it for the text, and returns the text's area.
    Size MakeRoomFor(const std::string& text);
    void OnFirstButtonClick();
    void OnSecondButtonClick();
};

// A notice without buttons, which a touch outside it closes.
void ShowAlert(const std::string& text);
