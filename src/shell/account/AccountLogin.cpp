/*
 * Provides the login and registration panels, which take each other's place under the same parent.
 * A submit button first runs the check on the fields and sends the request only if that passes.
 * Each panel is built for one refusal event and listens for it only while it is on stage.
 */
#include "shell/account/AccountLogin.h"

#include "core/Utility.h"
#include "core/net/LoginData.h"
#include "shell/login/LoginPage.h"
#include "shell/login/Splash.h"

namespace
{
constexpr const char* kFieldPicture = "splash_base_02_inside.png";
constexpr const char* kMessageIcon = "splash_icon_button_message.png";

Button* MakeSubmitButton(std::function<void()> onClick)
{
    return MakeTickButton("splash_button_normal_s_green.png", "splash_icon_button_03.png", std::move(onClick));
}
} // namespace

// Covers the whole layer and swallows touches, so nothing behind the panel reacts.
CAccountPanel::CAccountPanel(eEventType refusal) : refusalEvent(refusal)
{
    setContentSize(CUtility::GetLayerSize());
    enableTouch(Swallow::Yes);
}

void CAccountPanel::onEnter()
{
    Node::onEnter();
    subscriptions.Add({refusalEvent}, [this](stEventArg* arg) { ShowRefusal(*arg); });
}

// Ends the subscription that onEnter made; the two must stay paired, or a panel that enters again
// would listen twice.
void CAccountPanel::onExit()
{
    subscriptions.Clear();
    Node::onExit();
}

// The new panel goes in first, since getParent() gives nothing after the removal. Removal comes
// last because it may release this panel, so no member may be used after it.
void CAccountPanel::ReplaceWith(Node* other, int otherTag)
{
    getParent()->addChild(other, 0, otherTag);
    removeFromParent();
}

CAccountLogin::CAccountLogin() : CAccountPanel(EVENT_PORTAL_LOGIN_REFUSED)
{
    Node* panel = AddSplashPanel(this, "splash_text_zh_login.png").panel;
    AddLoginFields(panel, kFieldPicture);
    Place(panel, MakeSubmitButton([this] { OnLoginClick(); }), {371, 51}, kBottomLeft);
    AddMessageLine(panel, kMessageIcon, eMessageLine::UnderOneField);

    const auto openRegistration = [this] { ReplaceWith(CRegisterTarvoAccount::Create(), kRegistrationTag); };
    // Needs no account and no fields, so it captures nothing and sends its request at once.
    const auto quickPlay = [] { CLoginData::ShareLoginData()->SendTestPlayHTTPRequest(); };
    Place(panel, MakeSplashTab("splash_text_zh_sign.png", openRegistration), {18, 0}, kTopLeft);
    Place(panel, MakeSplashTab("splash_text_zh_play.png", quickPlay), {166, 0}, kTopLeft);
}

void CAccountLogin::editBoxTextChanged(EditBox*, const std::string& text)
{
    // Text with a line break in it doesn't start the frame loop.
    if (text.find('\n') == std::string::npos)
        director().startFrameLoop();
}

void CAccountLogin::OnLoginClick()
{
    if (TakeLogin())
        CLoginData::ShareLoginData()->SendLoginHTTPRequest(accountField->getText(), passwordField->getText());
}

CRegisterTarvoAccount::CRegisterTarvoAccount() : CAccountPanel(EVENT_PORTAL_REGISTER_REFUSED)
{
    const auto [panel, strip] = AddSplashPanel(this, "splash_text_zh_sign.png");
    AddRegistrationFields(panel, kFieldPicture);
    Place(panel, MakeSubmitButton([this] { OnRegisterClick(); }), {371, 18}, kBottomLeft);
    AddMessageLine(panel, kMessageIcon, eMessageLine::BesideButton);

    const auto goBack = [this] { ReplaceWith(CAccountLogin::Create(), kAccountLoginTag); };
    Place(strip, MakeButton("splash_button_back.png", goBack), {10, strip->height() / 2}, kLeft);
}

// The message passed along says that the two passwords differ. Only the account and one password
// are sent, as the repeated one serves the check alone.
void CRegisterTarvoAccount::OnRegisterClick()
{
    if (TakeRegistration("两次密码输入不一致！"))
        CLoginData::ShareLoginData()->SendRegisterHTTPRequest(accountField->getText(), passwordField->getText());
}
