/*
 * Two boxes that take a typed text, send it to the server and show the answer in red under the
 * field. The shared base builds the layout from an stField, listens for answerEvent while shown
 * and clears the field on closing. Each box adds its own check before sending and its own wording
 * for the status that comes back.
 */
#include "economy/missions/CodeBoxes.h"

#include "core/net/Status.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"

namespace
{
constexpr size_t kLongestCode = 20;
constexpr size_t kShortestNumber = 11;
constexpr size_t kLongestNumber = 13;

constexpr const char* kSystemError = "系统编码错误!";
// The one system error that the phone box has no text for.
constexpr int kStatusUnspokenForPhone = 1013;

// Null means that there is no text for the status; ShowResult then leaves the label as it is.
const char* GiftCodeAnswer(int status)
{
    switch (status)
    {
    case kStatusOk:
        return "兑换成功!请到邮箱领取奖励!";
    case kStatusBadRequest:
        return "兑换码错误!";
    case kStatusCodeUsed:
        return "已经使用过的兑换码!";
    case kStatusPackageReceived:
        return "已经领取过该礼包!";
    case kStatusCodeExpired:
        return "兑换码已经过期!";
    default:
        return IsGenericError(status) ? kSystemError : nullptr;
    }
}

// Success is for the main page to tell: it closes the box.
const char* PhoneCreditAnswer(int status)
{
    switch (status)
    {
    case kStatusAlreadyReceived:
        return "你已经领取过了!";
    case kStatusActivityOver:
        return "活动已经过期!";
    case kStatusNumberUsed:
        return "已经领取过的号码!";
    case kStatusCreditGone:
        return "已经领取完了!";
    case kStatusLevelTooLow:
        return "等级不足!";
    default:
        return IsGenericError(status) && status != kStatusUnspokenForPhone ? kSystemError : nullptr;
    }
}
} // namespace

// Called after the base init by both boxes. It returns the title strip, so that the caller can put
// a title picture on it.
Node* CCodeBox::LayOut(const stField& field)
{
    setContentSize({470, 300});
    Node* bar = AddTitleStrip({440, 40}, {width() / 2, height() - 55});
    AddCloseButton({bar->width(), bar->height() / 2}, kRight, bar);
    Place(this, MakeLabel(field.prompt, 22, kBlack), {width() / 2, 175}, kBottom);

    Node* frame = Place(this, MakePanel("base_02_inside.png", field.frameSize), {350, 105}, kBottomRight);
    editBox = Place(frame, make<EditBox>(field.editSize, "base_02_inside.png"), {}, kBottomLeft);
    editBox->setFontColor(kBlack);
    editBox->setFontSize(field.fontSize);
    editBox->setPlaceholder(field.placeholder);
    editBox->setMaxLength(field.maxLength);
    editBox->setInputMode(field.mode);
    editBox->setDelegate(this);

    confirmButton =
        Place(this, MakeButton("button_normal_s_green.png", [this] { OnComfirmClick(); }), {354, 76}, kBottomLeft);
    // Needed for the gift code box, which switches the button off after a success.
    confirmButton->setBackground(Button::State::Disabled, "button_normal_s_grey.png");
    Place(confirmButton, MakeSprite("icon_button_03.png"), confirmButton->centre() + Vec2{0, 12});
    // Icon and label share one line; the icon stays hidden until there is a first result.
    resultIcon = Place(this, Hidden(MakeSprite("icon_button_message.png")), {152, 50});
    resultLabel = Place(this, MakeText("", 22, kRed), {172, 50}, kLeft);
    resultLabel->setShadowColor(kBlack);
    return bar;
}

void CCodeBox::Show()
{
    whileShown.Add({answerEvent}, this, &CCodeBox::OnEvent);
    IMessageBox::Show();
}

// Clears the input and the last result, so the box opens blank next time. The state of the confirm
// button is left alone.
void CCodeBox::Close()
{
    editBox->setText("");
    resultIcon->setVisible(false);
    resultLabel->setString("");
    IMessageBox::Close();
}

void CCodeBox::ShowResult(const char* text)
{
    resultIcon->setVisible(true);
    if (text)
        resultLabel->setString(text);
}

bool CExchangePage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    Node* bar = LayOut({"输入兑换码", {261, 53}, {260, 50}, 9, "兑换码", kLongestCode, EditBox::InputMode::Any});
    PlaceCentred(bar, MakeSprite("text_zh_code.png"));
    return true;
}

void CExchangePage::OnComfirmClick()
{
    // An empty field sends nothing and shows no message.
    if (!editBox->getText().empty())
        BaseData().ExchangeGiftByCode(editBox->getText());
}

// After one success the button stays off, also when the box is opened again.
void CExchangePage::OnEvent(stEventArg* arg)
{
    ShowResult(GiftCodeAnswer(arg->word1));
    if (arg->word1 == kStatusOk)
        confirmButton->setEnabled(false);
}

bool CPhonePage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    LayOut({"输入手机号", {260, 50}, {235, 50}, 18, "xxx xxxx xxxx", kLongestNumber, EditBox::InputMode::PhoneNumber});
    return true;
}

void CPhonePage::OnComfirmClick()
{
    const std::string& number = editBox->getText();
    // The length is tested first, and in bytes: "12345" is reported as a wrong length, while
    // "1234567890a" has 11 characters, passes and is then stopped by the digit test. Only 11 to 13
    // plain digits reach the request.
    if (number.size() < kShortestNumber || number.size() > kLongestNumber)
        ShowResult("手机号码长度不正确!");
    else if (number.find_first_not_of("0123456789") != number.npos)
        ShowResult("错误的手机号!");
    else
        BaseData().RequestPhone(number);
}

void CPhonePage::OnEvent(stEventArg* arg)
{
    ShowResult(PhoneCreditAnswer(arg->word1));
}
