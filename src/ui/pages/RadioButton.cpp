/*
 * Makes a button from two or three backgrounds and overrides the base button's choice among them.
 */
#include "ui/pages/RadioButton.h"

CCRadioButton* CCRadioButton::Create(Sprite* normal, Sprite* selected, Sprite* disabled)
{
    auto* button = adopt(new CCRadioButton(normal));
    button->setBackground(State::Selected, selected);
    button->setBackground(State::Disabled, disabled);
    return button;
}

CCRadioButton* CCRadioButton::Create(std::string_view normal, std::string_view selected, std::string_view disabled)
{
    return Create(make<NineSlice>(normal), make<NineSlice>(selected),
                  disabled.empty() ? nullptr : make<NineSlice>(disabled));
}

void CCRadioButton::needsLayout()
{
    // Tested before the base class chooses, so a button both selected and disabled shows its
    // selected background.
    if (isSelected())
        showState(State::Selected);
    else
        Button::needsLayout();
}
