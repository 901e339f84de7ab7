/*
 * Keeps one shared layer that blocks touches while visible. The spinner turns only after DoUpDate
 * has scheduled it, and only while both it and the layer are visible.
 */
#include "ui/overlays/SwallowLayer.h"

#include "core/Utility.h"

CSwallowLayer::CSwallowLayer()
{
    Layer::setContentSize(CUtility::GetLayerSize());
    spinner = Place(this, Hidden(make<CSpinner>()), {320, 480});
    enableTouch(Swallow::Yes, kBlockingTouchPriority);
}

CSwallowLayer* CSwallowLayer::ShareSwallowLayer()
{
    static KeptUntilReset<CSwallowLayer> shared([] { return new CSwallowLayer; });
    return shared.Get();
}

void CSwallowLayer::SetEffect(bool on)
{
    // Off hides both, so a later plain setVisible shows no spinner.
    setVisible(on);
    spinner->setVisible(on);
}

void CSwallowLayer::DoUpDate()
{
    schedule("spin", 0, [this](float seconds) {
        if (isVisible() && spinner->isVisible())
            spinner->Turn(seconds);
    });
}
