/*
 * Takes touches on a map spot within its clip rectangle and turns those that remain taps into a
 * sound and a call of OnTap.
 */
#include "campaign/map/MapSpot.h"

#include "platform/engine/audio/Audio.h"
#include "ui/overlays/SwallowLayer.h"

CMapSpot::CMapSpot()
{
    setContentSize({90, 90});
    enableTouch(Swallow::No);
}

bool CMapSpot::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    // The point is converted to the overlay's space, in which clipRect is given, so the limit
    // stays put while the map scrolls.
    return isTouchInside(touch) &&
           (clipRect.isZero() || clipRect.contains(CSwallowLayer::ShareSwallowLayer()->toLocal(touch.location)));
}

void CMapSpot::onTouchEnded(const Touch& touch)
{
    if (!tap.IsTapInside(*this, touch))
        return;
    audio::playEffect("popup_02.mp3");
    OnTap();
}
