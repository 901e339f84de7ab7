#include "economy/missions/PopOverPage.h"

#include "core/Utility.h"
#include "ui/ShellLinks.h"
#include "ui/lists/RowButton.h"

namespace
{
constexpr uint8_t kDimOpacity = 150;
// A row that is half scrolled out still takes touches, and must not take those of the close button.
constexpr int kTitleBarZ = 1;
} // namespace

CPopOverPage::CPopOverPage()
{
    Layer::setContentSize(CUtility::GetLayerSize());
    background = Place(this, MakePanel("base_02.png", kPopOverPanelSize), centre() - Vec2{0, 40}, kCentre);
    titleBar = AddPopOverTitleBar(background, [this] { OnCloseClick(); });
    enableTouch(Swallow::Yes);
}

void CPopOverPage::Dim(Size size)
{
    PlaceCentred(this, make<ColorLayer>(kBlack, kDimOpacity, size), -1);
}

void CPopOverPage::onExit()
{
    inScene.Clear();
    Layer::onExit();
}

Node* AddPopOverTitleBar(Node* panel, std::function<void()> onClose)
{
    Node* bar = PlacePanel(panel, "base_01_inside.png", {18, 626, 516, 43}, {48, 60, 75}, kTitleBarZ);
    Place(bar, MakeButton("button_close_01.png", std::move(onClose)), {460, bar->height() / 2}, kLeft);
    return bar;
}

Button* MakeClaimButton(std::string_view background, std::function<void()> onClick)
{
    Button* button = make<RowButton>(background, std::move(onClick));
    button->setTitle(MakeSprite("text_zh_claim.png"));
    return button;
}

// The arrow is the title and not the background, so that a larger touch area does not stretch it.
Button* MakeJumpButton(std::function<void()> onClick)
{
    Button* button = make<RowButton>("", std::move(onClick));
    button->setTitle(MakeSprite("button_close_02.png"));
    button->setContentSize(button->getTitle()->getContentSize());
    return Rotated(button, -90);
}

void JumpFromPopOver(int pageId, int popOverTag)
{
    JumpToPage(pageId);
    if (Node* mainPage = dynamic_cast<Node*>(MainPage()))
        mainPage->removeChildByTag(popOverTag);
}
