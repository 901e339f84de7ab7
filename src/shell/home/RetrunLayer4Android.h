// The prompt that the back key brings up on the main page.
#pragma once

#include "ui/Widgets.h"

class RetrunLayer4AndroidDelegate
{
public:
    virtual void OnFirstButtonClick4Android() {}
    virtual void OnSecondButtonClick4Android() {}

protected:
    ~RetrunLayer4AndroidDelegate() = default;
};

class RetrunLayer4Android : public ColorLayer
{
public:
    static RetrunLayer4Android* Create() { return adopt(new RetrunLayer4Android); }

    RetrunLayer4AndroidDelegate* delegate = nullptr;

private:
    RetrunLayer4Android();
    // The prompt stays after the first button, and goes after the second.
    void OnFristClick();
    void OnSecondClick();
};
