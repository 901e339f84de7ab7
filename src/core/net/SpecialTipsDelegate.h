// Hears the two buttons of the system alert box.
#pragma once

class CSpecialTipsDelegate
{
public:
    virtual ~CSpecialTipsDelegate() = default;

    // The box stays open after the first button, and closes itself after the second.
    virtual void OnFirstButtonClick() {}
    virtual void OnSecondButtonClick() {}
};
