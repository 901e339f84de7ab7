/*
 * Counts the open requests and shows a turning spinner until the last one ends; with two open, the
 * first EndWaiting changes nothing on the screen.
 */
#include "core/net/LoadingSprite.h"

#include "core/Utility.h"

#include <algorithm>

namespace
{

constexpr const char* kTurnTimer = "turn";

} // namespace

CLoadingSprite* CLoadingSprite::SharedWaitingLayer()
{
    static engine::KeptUntilReset<CLoadingSprite> shared([] { return new CLoadingSprite; });
    return shared.Get();
}

CLoadingSprite::CLoadingSprite() : spinner(engine::make<CSpinner>())
{
    setContentSize(CUtility::GetLayerSize());
    spinner->setPosition({320, height() / 2});
    addChild(spinner);
    // Touch stays enabled while the layer is hidden; onTouchBegan claims a touch only while it is
    // visible.
    enableTouch(engine::Swallow::Yes, kBlockingTouchPriority);
    setVisible(false);
}

void CLoadingSprite::StartWaiting()
{
    schedule(kTurnTimer, 0, [this](float seconds) { spinner->Turn(seconds); });
    setVisible(true);
    ++requestCount;
}

void CLoadingSprite::EndWaiting()
{
    // An unmatched end leaves 0. From -1, two later starts would count as one, and the first end
    // would hide the spinner too early.
    requestCount = std::max(requestCount - 1, 0);
    if (requestCount > 0)
        return;
    unschedule(kTurnTimer);
    setVisible(false);
}
