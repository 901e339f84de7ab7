// An invisible area that clicks once the finger has been held on it long enough.
#pragma once

#include "ui/Widgets.h"

class CButtonLayerDelegate
{
public:
    virtual void OnButtonTouchBegin() {}
    virtual void OnButtonChick() {}
    // The finger left or lifted too early.
    virtual void OnButtonChickCancel() {}

protected:
    ~CButtonLayerDelegate() = default;
};

class CButtonLayer : public Layer
{
public:
    static CButtonLayer* Create(Size size);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch&) override { Cancel(); }
    void onTouchCancelled(const Touch&) override { Cancel(); }

    CButtonLayerDelegate* delegate = nullptr;

private:
    void Cancel();

    // The press has led to its click or its cancel.
    bool done = false;
};
