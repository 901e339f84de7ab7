/*
 * Drives the way from the first touch to the game, mostly by reacting to events. A touch starts
 * the publisher's login or the account login. Later events bring up the server choice and, if
 * files are needed, the download layer, until EnterGame connects and a successful game login
 * replaces the scene with the loading layer. Panels are children found by their tags, so an event
 * handler can remove one without holding a pointer to it.
 */
#include "shell/login/LoginPage.h"

#include "core/PlatformAPI.h"
#include "core/config/ConfigDataMgr.h"
#include "core/net/AccountProtocol.h"
#include "core/net/LoadingSprite.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/ThirdPlatform.h"
#include "core/net/WaitingLayer.h"
#include "core/player/Tips.h"
#include "platform/engine/audio/Audio.h"
#include "shell/account/AccountLogin.h"
#include "shell/login/ChooseServerLayer.h"
#include "shell/login/DownloadLayer.h"
#include "shell/login/LoadingLayer.h"
#include "shell/login/Splash.h"
#include "shell/startup/FullScreen.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// The swallow layer lies below the boxes, so an alert still shows above it, and the spinners lie
// above both.
constexpr int kSwallowZ = 300;
constexpr int kBoxesZ = 400;
constexpr int kSpinnersZ = 9999;

std::string DescribeRefusal(int code)
{
    // Tested before the switch, so these codes take the shared system text. A code that neither
    // this test nor the switch knows ends in the default text.
    if (IsGenericError(code) || code == kLoginBadPublisherToken)
        return SystemErrorText(code);
    switch (code)
    {
    case kLoginBanned:
        return "该账号存在非法操作，请联系客服！";
    case kLoginVersionUnsupported:
        return "服务器不支持当前版本！";
    case kLoginNoSuchAccount:
        return "账号不存在！";
    case kLoginWrongPassword:
        return "密码错误！";
    case kLoginTooManyFailures:
        return "登录失败次数过多，请稍后再试！";
    case kStatusInvalidNickname:
        return "昵称中包含非法字符!";
    case kLoginTokenExpired:
    case kLoginTokenRejected:
        return "网速不给力啊!";
    case kLoginMaintenance:
        return "服务器正在维护，请稍后登陆！";
    default:
        return "未知错误！";
    }
}

// Answers whether the saved account was forgotten.
bool OnLoginRefused(int code)
{
    if (code == kStatusOk)
        return false;
    ShowAlert(DescribeRefusal(code));
    // Only these four codes discard the saved account. Others, such as maintenance or too many
    // failures, leave it in place for another try.
    if (code != kLoginBanned && code != kLoginBadPublisherToken && code != kLoginNoSuchAccount &&
        code != kLoginWrongPassword)
        return false;
    CLoginData::ShareLoginData()->InitUserData();
    return true;
}
} // namespace

Scene* CLoginPage::scene()
{
    auto* scene = MakeSceneOf(make<Layer>());
    // The page has to be a direct child of the scene under this tag, because OnScreen looks it up
    // that way.
    scene->addChild(create(), 0, kLoginPageTag);
    return scene;
}

CLoginPage* CLoginPage::create()
{
    auto* page = make<CLoginPage>();
    page->init();
    return page;
}

CLoginPage* CLoginPage::OnScreen()
{
    const Scene* scene = director().getRunningScene();
    return scene ? scene->getChildByTag<CLoginPage>(kLoginPageTag) : nullptr;
}

void CLoginPage::init()
{
    FillScreen(this);
    enableTouch(Swallow::No);
    TakeOverlays();
    scenery = AddSplashScenery(this);
    scenery.run("splash_in");

    Place(this, MakeLabel("版本号：" + CPlatformAPI::GetSourVersion(), 20, kBlack), {32, height() - 30}, kLeft, 1);
    continuePicture = Place(this, MakeSprite("text_zh_continue.png"), {320, 230});
    continuePicture->runAction(repeatForever(sequence({fadeOut(1), fadeIn(1)})));
    accountLabel = Place(this, MakeLabel("", 22, kGreen), {514, height() - 30}, kRight);
    // Comes last, because it writes to the account label created just above.
    ReloadData();
}

// The overlays are shared instances, which the loading layer also places on itself, so the page
// has to attach them anew each time it is built. Old boxes are removed first, so that none of them
// turns up here.
void CLoginPage::TakeOverlays()
{
    CMessageBoxLayer* const boxes = CMessageBoxLayer::ShareMessageBoxLayer();
    boxes->RemoveAllBox();
    PlaceCentred(this, boxes, kBoxesZ);
    RegisterBoxes<CSpecialTips>();
    Place(this, CWaitingLayer::SharedWaitingLayer(), {}, kSpinnersZ);
    Place(this, CLoadingSprite::SharedWaitingLayer(), {}, kSpinnersZ);
}

void CLoginPage::ReloadData()
{
    CLoginData* const login = CLoginData::ShareLoginData(); // its first use sets the volumes, ahead of the music
    if (CLoginData::IsThirdPlatform() || login->isTemporary)
        return;
    // Goes before the account test: after a logout the function returns there, and the old button
    // must be gone by then. It also keeps a repeated call from leaving two buttons.
    Discard(logoutButton);
    accountLabel->setString(login->GetUserData()->GetAccountName());
    if (!login->HasAccount())
        return;
    LoadSplashSheet();
    logoutButton =
        MakeButton("splash_button_normal_m_red.png", "splash_text_zh_logout.png", [this] { OnLogoutClick(); });
    Place(this, logoutButton.get(), {width() - 10, height() - 10}, kTopRight);
}

void CLoginPage::OnLogoutClick()
{
    CLoginData::ShareLoginData()->RemoveUserData();
    ReloadData();
}

void CLoginPage::onEnter()
{
    // Ahead of the children: the waiting layer turns the alert of a refused login into its question.
    subscriptions.Add({EVENT_SERVER_LIST_ARRIVED, EVENT_PORTAL_LOGIN_DONE, EVENT_PORTAL_REGISTER_DONE,
                       EVENT_GAME_LOGIN_DONE, EVENT_RESOURCES_READY, EVENT_RESOURCE_UPDATE_NEEDED,
                       EVENT_PORTAL_REQUEST_FAILED, EVENT_CONFIG_CHECK_FAILED, EVENT_SERVER_LIST_FAILED,
                       EVENT_GAME_LOGIN_FAILED, EVENT_PLATFORM_LOGOUT, EVENT_PORTAL_LOGIN_REFUSED},
                      this, &CLoginPage::OnEvent);
    Layer::onEnter();
    audio::stopMusic();
    audio::playMusic("login.mp3");
    // The idle animations begin once "splash_in" has played.
    scenery.onCompleted([this] { RunRandomSplashIdle(scenery); });
}

// The box manager drops its boxes by itself, as it leaves this page.
void CLoginPage::onExit()
{
    // The callback captures this page, so it must not stay behind when the page leaves.
    scenery.onCompleted(nullptr);
    subscriptions.Clear();
    Layer::onExit();
}

// Only the lower half takes touches. On a page 960 high, a touch at a local y of 200 is accepted
// and one at 600 is declined, so onTouchEnded does not follow it.
bool CLoginPage::onTouchBegan(const Touch& touch)
{
    return Rect(0, 0, width(), height() / 2).contains(toLocal(touch.location));
}

void CLoginPage::onTouchEnded(const Touch&)
{
    CLoginData::IsThirdPlatform() ? StartPublisherLogin() : StartAccountLogin();
}

void CLoginPage::onKeyReleased(Key key)
{
    if (key == Key::Back)
        director().end();
}

void CLoginPage::StartPublisherLogin()
{
    // The overlay is in place before the publisher's login is opened.
    CSwallowLayer* const overlay = Place(this, CSwallowLayer::ShareSwallowLayer(), {}, kSwallowZ);
    overlay->SetEffect(true);
    overlay->DoUpDate();
    CThirdPlatformDelegate::ShareThirdPlatformDelegate()->ShowThirdPlatformLogin();
}

// A saved account is sent at once with its stored name and password. Without one, the login panel
// asks for them.
void CLoginPage::StartAccountLogin()
{
    SetContinueVisible(false);
    CLoginData* const login = CLoginData::ShareLoginData();
    if (login->HasAccount())
        login->SendLoginHTTPRequest(login->GetUserData()->GetAccountName(), login->GetUserData()->GetPasswd());
    else
        AddAccountLogin();
}

// Returns the panel so that a caller can go on with it, as OnPortalLoginRefused does to show the
// refusal.
CAccountLogin* CLoginPage::AddAccountLogin()
{
    CAccountLogin* panel = CAccountLogin::Create();
    addChild(panel, 0, kAccountLoginTag);
    return panel;
}

// The saved account was refused, its password perhaps changed on another device: the login panel says why, and takes
// the account again.
void CLoginPage::OnPortalLoginRefused(const stEventArg& refusal)
{
    if (!getChildByTag(kAccountLoginTag)) // an open panel shows it itself
        AddAccountLogin()->ShowRefusal(refusal);
}

void CLoginPage::AddServerChoice()
{
    removeChildByTag(kServerChoiceTag); // it would show the rows of the list before
    addChild(CChooseServerLayer::Create(), 0, kServerChoiceTag);
}

void CLoginPage::AddDownloadLayer()
{
    RemoveDownloadLayer(); // a finished one stays behind, hidden
    addChild(CDownloadLayer::Create(), 0, kDownloadLayerTag);
    // Stays true until the layer is removed or EnterGame gets as far as connecting.
    downloadShown = true;
}

void CLoginPage::RemoveDownloadLayer()
{
    removeChildByTag(kDownloadLayerTag);
    downloadShown = false;
}

// Reached in two ways: through EVENT_RESOURCES_READY when there is nothing to fetch, or straight
// from the download layer after its last file.
void CLoginPage::EnterGame()
{
    CLoginData::ShareLoginData()->enteredGame = true;
    CConfigDataMgr* const tables = CConfigDataMgr::SharedPetDataConfigMgr();
    // Tables that are already loaded are kept. If loading them fails, no connection is made.
    if (!tables->IsLoaded() && !tables->LoadFromBinary())
        return;
    CNetworkMgr::SharedNetWorkMgr()->EnterGame();
    // The finished download layer may still be a hidden child, so this flag, not the tag, tells
    // whether a download is showing.
    downloadShown = false;
}

void CLoginPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_GAME_LOGIN_FAILED:
        // The account line and its logout button would still offer the account that was just forgotten.
        if (OnLoginRefused(arg->word1))
            ReloadData();
        return;
    case EVENT_GAME_LOGIN_DONE:
        return director().replaceScene(MakeSceneOf(CLoadingLayer::Create()));
    case EVENT_RESOURCE_UPDATE_NEEDED:
        return AddDownloadLayer();
    case EVENT_RESOURCES_READY:
        return EnterGame();
    case EVENT_CONFIG_CHECK_FAILED:
        return ShowAlert("系统配置异常，请联系客服！");
    case EVENT_PORTAL_REQUEST_FAILED:
        return ShowAlert("您的网络异常，请稍后再试！");
    case EVENT_SERVER_LIST_FAILED:
        return ShowAlert("获取服务器列表异常，请联系客服！");
    case EVENT_SERVER_LIST_ARRIVED:
        return AddServerChoice();
    case EVENT_PLATFORM_LOGOUT:
        // The server choice belonged to the login that has just ended.
        return removeChildByTag(kServerChoiceTag);
    case EVENT_PORTAL_REGISTER_DONE:
        return removeChildByTag(kRegistrationTag);
    // A refusal by the game login ends in an alert, but this one goes to the account panel, where
    // the player can correct the entry.
    case EVENT_PORTAL_LOGIN_REFUSED:
        return OnPortalLoginRefused(*arg);
    case EVENT_PORTAL_LOGIN_DONE:
        // The panel has done its work, and the account line then takes the name now saved.
        removeChildByTag(kAccountLoginTag);
        return ReloadData();
    default:
        return;
    }
}
