// The card's taps and drags.
#include "pets/cards/PetIcon.h"

#include "core/player/PetList.h"
#include "ui/overlays/DragOverlays.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// The hold must outlast this with the finger still within tap range, or no drag starts.
constexpr float kHoldSeconds = 0.2f;
constexpr int kHoldActionTag = 999;
constexpr float kDragCopyScale = 1.2f;
constexpr float kLowestDrag = -200;

Vec2 InBoxLayer(Vec2 world)
{
    return CBoxLayer::ShareBoxLayer()->toLocal(world);
}
} // namespace

bool CPetIcon::onTouchBegan(const Touch& touch)
{
    const bool clipped = !clipRect.isZero() && !clipRect.contains(InBoxLayer(touch.location));
    if (!touchEnabled || !isTouchInside(touch) || clipped || IsScrolledOutAt(this, touch.location))
        return false;
    tap.Begin(*this, touch);
    // The callback keeps the point where the finger first came down, so DragIconBegan reports that
    // point and not where the finger has drifted by the time the hold is over. The tag lets
    // onTouchMoved and EndGesture call the timer off.
    RunAfter(
        this, kHoldSeconds, [this, finger = touch.location] { StartDrag(finger); }, kHoldActionTag);
    return true;
}

void CPetIcon::StartDrag(Vec2 finger)
{
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(petUid);
    if (!dragEnabled || !row || !parts.figure)
        return;
    Discard(dragCopy);
    const Layout copy = loadLayout(row->petIcon2);
    // With no figure to carry there is no drag, and the screen stays open to touches.
    if (!copy)
        return;

    // CPetTableView takes this layer's visibility as the sign of a drag, so from here the grid
    // stops scrolling too.
    CSwallowLayer::ShareSwallowLayer()->setVisible(true);
    CDisplayLayer* stage = CDisplayLayer::ShareBoxLayer();
    dragCopy = Place(stage, Scaled(copy.root(), kDragCopyScale * petScale), stage->toLocal(parts.figure->toWorld({})),
                     0, CDisplayLayer::kDragCopyTag);
    copy.run("adsorb", 0.2f);
    if (delegate)
        delegate->DragIconBegan(this, InBoxLayer(finger));
}

void CPetIcon::onTouchMoved(const Touch& touch)
{
    if (!touchEnabled)
        return;
    if (!tap.IsTap(*this, touch))
        stopActionsByTag(kHoldActionTag);
    if (!dragEnabled || !dragCopy)
        return;

    // The copy moves by the finger's step instead of jumping to the finger, which keeps the gap
    // between the two as it was at the start.
    const Vec2 wanted = dragCopy->getPosition() + toLocal(touch.location) - toLocal(touch.previous);
    const Vec2 half = dragCopy->centre();
    // The copy's centre stays half its size inside the left, right and top edges, but may sink to
    // y = -200. A wanted y of -260 becomes -200, and the next upward step counts from there.
    dragCopy->setPosition({std::max(std::min(wanted.x, kDesignSize.width - half.x), half.x),
                           std::max(std::min(wanted.y, kDesignSize.height - half.y), kLowestDrag)});
    if (delegate)
        delegate->DragIconMoved(this, InBoxLayer(touch.location));
}

void CPetIcon::onTouchEnded(const Touch& touch)
{
    // This is read before EndGesture takes the copy away. EndGesture in turn comes before the
    // touchEnabled check, so a card that was switched off under the finger still clears the
    // screen.
    const bool dragged = dragCopy != nullptr;
    EndGesture();
    if (!touchEnabled)
        return;
    if (!dragged && tap.IsTap(*this, touch))
        Tap();
    else if (dragged && dragEnabled && delegate)
        delegate->DragIconEnded(this, InBoxLayer(touch.location));
}

void CPetIcon::Tap()
{
    // The report is picked before SetSelected flips the flag. An unselected card selects itself
    // and reports the first tap; a selected one stays selected and reports the second, or
    // deselects itself when secondTapEnabled is off.
    auto report = &CPetIconDelegate::TouchIconSecondTime;
    if (!selected || !secondTapEnabled)
    {
        report = selected ? &CPetIconDelegate::TouchIconUnSelected : &CPetIconDelegate::TouchIconFirstTime;
        SetSelected(!selected, true);
    }
    if (delegate)
        (delegate->*report)(this);
}

// However the touch ends, and also when the card goes away under the finger.
void CPetIcon::EndGesture()
{
    stopActionsByTag(kHoldActionTag);
    // The swallow layer is shared by all cards, so a card without a copy must not hide it while
    // another card is being dragged.
    if (!dragCopy)
        return;
    Discard(dragCopy);
    CSwallowLayer::ShareSwallowLayer()->setVisible(false);
}
