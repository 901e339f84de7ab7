/*
 * Shows a layout file as a rule sheet, and opens that box when a tap area is tapped. CTipsLayer
 * keeps the file name and uses its tracker to ignore drags.
 */
#include "ui/boxes/CcbiTips.h"

bool CCcbiTips::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({490, 650});
    RenewCloseButton();
    return true;
}

void CCcbiTips::RefreshContent(const std::string& file, const std::string& timeline)
{
    // The old sheet goes before the load, so a failed load leaves none behind.
    Discard(sheet);
    const Layout layout = loadLayout(file);
    if (!layout)
        return;
    // The resize must come first: the sheet's centre and the close button's corner both follow
    // from the new size.
    setContentSize(layout.root()->getContentSize());
    sheet = Place(this, layout.root(), centre());
    layout.run(timeline);
    RenewCloseButton();
}

void CCcbiTips::RenewCloseButton()
{
    Discard(closeButton);
    closeButton = AddCloseButton({width() - 10, height() - 10});
}

CTipsLayer* CTipsLayer::Create(const std::string& frame, const std::string& file)
{
    auto* layer = make<CTipsLayer>();
    layer->Init(frame, file);
    return layer;
}

void CTipsLayer::Init(const std::string& frame, const std::string& file)
{
    sheetFile = file;
    // This must exist before setContentSize is called, since the override resizes it too.
    background = Place(this, make<NineSlice>(frame), {}, kBottomLeft);
    setContentSize(background->getContentSize());
    enableTouch(Swallow::No);
}

void CTipsLayer::setContentSize(Size size)
{
    background->setContentSize(size);
    Layer::setContentSize(size);
}

bool CTipsLayer::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    return isTouchInside(touch);
}

void CTipsLayer::onTouchEnded(const Touch& touch)
{
    if (tap.IsTapInside(*this, touch))
        OpenBox<CCcbiTips>(sheetFile);
}
