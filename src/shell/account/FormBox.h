// The frame of the three boxes that hold a form.
#pragma once

#include "ui/boxes/MessageBox.h"

class CFormBox : public IMessageBox
{
protected:
    // Sizes the box, and adds its title strip with the close button.
    void AddFrame(const char* title)
    {
        setContentSize({480, 300});
        Node* strip = AddTitleStrip({450, 43}, {240, 242});
        PlaceCentred(strip, MakeLabel(title, 30));
        AddCloseButton({402, strip->height() / 2}, kLeft, strip);
    }

    // For a form of three fields.
    Button* AddConfirmButton(std::function<void()> onClick)
    {
        Button* button = MakeButton("button_normal_s_green.png", "icon_button_03.png", std::move(onClick));
        return Place(this, button, {371, 18}, kBottomLeft);
    }
};
