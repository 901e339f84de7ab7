/*
 * Lays out the shield shop with two offers and shows how long the shield and the season still
 * last. A tap on an offer opens a confirming tip box and remembers the hours; the request goes out
 * only when that box's first button is pressed. The reply is handled by CPvpData, whose change
 * event makes this box refresh its times.
 */
#include "pvp/cup/ChooseShield.h"

#include "core/Utility.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "platform/engine/audio/Audio.h"
#include "pvp/cup/PvpData.h"

namespace
{
constexpr int kTipsBuyShield = 16320006;

std::string TimeOrZero(int seconds)
{
    // Zero and negative times both show as a plain "0" and do not reach the formatter.
    return seconds > 0 ? CUtility::TimeToStringFormate(seconds) : "0";
}
} // namespace

bool CChooseShield::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({382, 546});
    Node* strip = AddTitleStrip({355, 43}, {191, 482});
    Place(strip, MakeLabel("隐形装置", 28), {10, strip->height() / 2}, kLeft);
    AddCloseButton({300, strip->height() / 2}, kLeft, strip);
    Place(this,
          MakeLabel("隐形装置可以躲过敌人的搜索雷达。\n添加能源来维持隐形装置的运转。\n隐形时间最长能维持到赛季结算。",
                    18, kBlack, {340, 72}, HAlign::Left, VAlign::Centre),
          {191, 400}, kBottom);
    shieldTimeText = Place(this, MakeLabel("", 20, kBlack), {75, 357}, kBottomLeft);
    seasonTimeText = Place(this, MakeLabel("", 20, kBlack), {75, 334}, kBottomLeft);
    // The last argument is the panel's bottom edge: the lower panel covers 15 to 167, being 152
    // high, so the upper one at 173 leaves a gap of 6.
    Place(AddOffer(kShieldOffers[0], "text_tips_13.png", 173), MakeSprite("icon_item_34.png"), {13, 86}, kBottomLeft);
    Place(AddOffer(kShieldOffers[1], "text_tips_14.png", 15), MakeSprite("icon_item_35.png"), {7, 81}, kBottomLeft);
    return true;
}

Node* CChooseShield::AddOffer(const stShieldOffer& offer, const char* title, float y)
{
    Node* panel = Place(this, MakePanel("base_02_inside.png", {350, 152}), {191, y}, kBottom);
    Place(panel, MakeSprite(title), {90, 94}, kBottomLeft);
    Place(panel, MakeLabel(format("添加%d小时隐形时间。", GlobalInt(offer.hours)), 20, kBlack), {19, 31}, kBottomLeft);
    // The offer is captured by copy, since the reference parameter is gone from scope by the time
    // of a click.
    Button* buy = Place(panel, MakeButton("button_normal_m_orange.png", [this, offer] { OnOfferClick(offer); }),
                        {230, panel->height() / 2}, kLeft);
    Place(buy, MakeSprite("icon_object_02.png"), {69, buy->height() / 2});
    Place(buy, MakeNumber(GlobalInt(offer.price), "14x22.png"), {34, buy->height() / 2}, kCentre);
    return panel;
}

void CChooseShield::Show()
{
    IMessageBox::Show();
    // CPvpData sends this event after a full info reply and after a purchase, so a bought shield
    // shows up while the box is open.
    whileShown.Add({EVENT_PVP_INFO_CHANGED}, this, &CChooseShield::OnEvent);
}

void CChooseShield::RefreshContent()
{
    shieldTimeText->setString("隐形装置剩余：" + TimeOrZero(CupPvp().ShieldSecondsLeft()));
    seasonTimeText->setString("赛季剩余时间：" + TimeOrZero(CupPvp().SeasonSecondsLeft()));
    chosenHours = 0;
}

void CChooseShield::OnOfferClick(const stShieldOffer& offer)
{
    // Only the choice is stored here, and only if the tip box reports true. Both numbers of an
    // offer are looked up by name among the global values.
    if (ShowTipBox(kTipsBuyShield, this))
        chosenHours = GlobalInt(offer.hours);
}

void CChooseShield::OnFirstButtonClick()
{
    audio::playEffect("coin_2.mp3");
    SendRequest(kCmdBuyShield, {{"hours", chosenHours}});
}
