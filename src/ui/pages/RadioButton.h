// A button of a group, which shows its selected background for as long as it is selected. Its holder selects it.
#pragma once

#include "ui/Widgets.h"

class CCRadioButton : public Button
{
public:
    // The backgrounds may carry captions of their own.
    static CCRadioButton* Create(Sprite* normal, Sprite* selected, Sprite* disabled = nullptr);
    static CCRadioButton* Create(std::string_view normal, std::string_view selected, std::string_view disabled = {});

    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }

protected:
    explicit CCRadioButton(Sprite* normal) : Button(normal) {}
    void needsLayout() override;

private:
    int index = 0;
};
