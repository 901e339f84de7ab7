// The frame that the journal and the activity pages share: a dimmed screen that swallows every touch, and a panel
// with a title bar. Also the pieces that their rows have in common.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"

// How a pop-over is added to its opener. The tags let a jump to another page find and remove it.
constexpr int kPopOverZ = 200;
constexpr int kMissionPageTag = 188882;
constexpr int kActivityPageTag = 188883;

constexpr Size kPopOverPanelSize{552, 684};

class CPopOverPage : public Layer
{
public:
    bool onTouchBegan(const Touch&) override { return isVisible(); }
    void onExit() override;

protected:
    CPopOverPage();
    void Dim(Size size);
    virtual void OnCloseClick() { removeFromParent(); }

    Ref<Node> background;
    Ref<Node> titleBar;
    // These end when the page leaves the scene.
    EventSubscriptions inScene;
};

// The title bar of a panel of kPopOverPanelSize, with its close button.
Node* AddPopOverTitleBar(Node* panel, std::function<void()> onClose);

Button* MakeClaimButton(std::string_view background, std::function<void()> onClick);
// An arrow that points right. Turned as it is, the button lies to the left of its position.
Button* MakeJumpButton(std::function<void()> onClick);
// Goes to the page, then removes the main page's pop-over of that tag, if there is one.
void JumpFromPopOver(int pageId, int popOverTag);
