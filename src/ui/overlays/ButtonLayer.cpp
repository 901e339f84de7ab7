/*
 * Starts a timer on touch-down and reports the click when 0.8 seconds pass without the finger
 * leaving or lifting; done makes sure that a press ends in no more than one report, a click or a
 * cancel.
 */
#include "ui/overlays/ButtonLayer.h"

namespace
{
constexpr float kHoldSeconds = 0.8f;
constexpr int kHoldActionTag = 999;
} // namespace

CButtonLayer* CButtonLayer::Create(Size size)
{
    auto* layer = make<CButtonLayer>();
    layer->setContentSize(size);
    layer->enableTouch(Swallow::Yes);
    return layer;
}

bool CButtonLayer::onTouchBegan(const Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        return false;
    if (delegate)
        delegate->OnButtonTouchBegin();
    done = false;
    const auto click = [this] {
        done = true;
        if (delegate)
            delegate->OnButtonChick();
    };
    RunAfter(this, kHoldSeconds, click, kHoldActionTag);
    return true;
}

void CButtonLayer::onTouchMoved(const Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        Cancel();
}

void CButtonLayer::Cancel()
{
    stopActionsByTag(kHoldActionTag);
    // After the click the lifting finger also leads here; done is then true, so no cancel follows.
    if (!std::exchange(done, true) && delegate)
        delegate->OnButtonChickCancel();
}
