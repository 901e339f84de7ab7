#include "shell/guide/SingleTips.h"

#include "core/config/TipsConfig.h"
#include "ui/ShellLinks.h"
#include "ui/boxes/LabelTips.h"

CSingleTips* CSingleTips::Create(const CTipsConfig* row, int nextStep)
{
    auto* bubble = make<CSingleTips>();
    const int textHeight = TipTextHeight(row->tipsDesc);
    bubble->setContentSize({420, textHeight + 160});
    PlacePanel(bubble, "case_talk_01.png", {{}, bubble->getContentSize()});
    AddTipText(bubble, row->tipsDesc, textHeight, 50);
    // In the corner right of the button: at (370, -28) it stood half out of the bubble, its name over the page.
    AddTalkingPet(bubble, row->petUid, row->petTimeline, bubble->width() - 46);
    const auto goOn = [bubble, nextStep] {
        bubble->removeFromParent();
        Guide().ShowGuidStep(nextStep);
    };
    Place(bubble, MakeButton("button_normal_m_orange.png", "icon_button_03.png", goOn), {223, 27}, kBottomLeft);
    bubble->enableTouch(Swallow::Yes);
    return bubble;
}
