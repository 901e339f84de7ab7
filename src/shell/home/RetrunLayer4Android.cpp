/*
 * Builds a dimmed layer with a speech bubble, a talking pet and the answer buttons, and hands each
 * answer on to the delegate. Text, button kind and pet come from one row of the tips table, with a
 * built-in question when that row is missing. The creator has to set the delegate after Create;
 * until then the first button does nothing and the second only closes the prompt.
 */
#include "shell/home/RetrunLayer4Android.h"

#include "core/Utility.h"
#include "core/config/TipsConfig.h"
#include "core/player/PlayerData.h"
#include "ui/boxes/LabelTips.h"

namespace
{
constexpr int kTipQuit = 16320014;
constexpr uint8_t kShadeOpacity = 120;

stTip Question()
{
    if (const CTipsConfig* row = CPlayerData::SharedPlayerData()->GetTipsList()->GetNoticeTipsByUid(kTipQuit))
        return {row->tipsDesc, row->tipsType, row->petUid, row->petTimeline};
    return {"确定要退出游戏吗？", CTipsList::TIPS_QUESTION, kTipPetUid, kTipPetTimeline};
}
} // namespace

RetrunLayer4Android::RetrunLayer4Android() : ColorLayer(kBlack, kShadeOpacity, CUtility::GetLayerSize())
{
    enableTouch(Swallow::Yes); // the page under the shade is out of reach until the prompt goes
    const stTip tip = Question();
    // Measured first, since the bubble grows with it: a text 60 high gives a panel of 222, with
    // the text placed at 96.
    const int textHeight = TipTextHeight(tip.text);
    Node* bubble = PlaceCentred(this, MakePanel("case_talk_01.png", {420, textHeight + 162}));
    AddTipText(bubble, tip.text, textHeight + 36);
    AddTalkingPet(bubble, tip.petUid, tip.petTimeline);
    AddAnswerButtons(
        bubble, tip.kind, [this] { OnFristClick(); }, [this] { OnSecondClick(); });
}

void RetrunLayer4Android::OnFristClick()
{
    if (delegate)
        delegate->OnFirstButtonClick4Android();
}

void RetrunLayer4Android::OnSecondClick()
{
    if (delegate)
        delegate->OnSecondButtonClick4Android();
    // Goes last, because leaving the parent may free this layer.
    removeFromParent();
}
