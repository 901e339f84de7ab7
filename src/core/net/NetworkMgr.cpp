// The connection and the login. Requests and replies are in NetworkMgrRequests.cpp.
#include "core/net/NetworkMgr.h"

#include "core/config/ConfigDataMgr.h"
#include "core/net/LoginData.h"
#include "core/net/PortalProtocol.h"
#include "core/net/SessionLinks.h"
#include "core/net/WaitingLayer.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "platform/host/Digest.h"
#include "platform/host/Fresh.h"
#include "platform/host/JavaBridge.h"
#include "platform/host/Log.h"
#include "platform/host/Settings.h"
#include "platform/sfs/Client.h"
#include "platform/sfs/Link.h"

#include <charconv>

namespace
{

constexpr const char* kLogTag = "session";
constexpr float kDrainInterval = 0.1f;

CWaitingLayer& Waiting()
{
    return *CWaitingLayer::SharedWaitingLayer();
}

bool AreTablesLoaded()
{
    return CConfigDataMgr::SharedPetDataConfigMgr()->IsLoaded();
}

void LogFailure(const char* step, const std::exception& error)
{
    host::logError(kLogTag, std::string(step) + " failed: " + error.what());
}

} // namespace

CNetworkMgr* CNetworkMgr::SharedNetWorkMgr()
{
    // Never freed: the models take themselves off its list while the program exits. For the same reason a reset ends
    // the session and keeps the list.
    static auto* const shared = [] {
        auto* made = new CNetworkMgr;
        fresh::OnReset([made] {
            // ShutDown runs while there is still a client to disconnect. It leaves the two flags
            // and the stamp alone, so they are set back here. drainTimer may go on ticking, since
            // updateEvent does nothing without a client.
            made->ShutDown();
            made->client.reset();
            made->reconnectBlocked = made->backAtLogin = false;
            made->lastStampMicros = 0;
        });
        return made;
    }();
    return shared;
}

void CNetworkMgr::EnterGame()
{
    // Cleared before connecting, because ConnectToServer returns at once while it is set.
    reconnectBlocked = false;
    backAtLogin = false;
    ClearTempRequests(); // asked for by the screens of the session that ended
    initServer();
    ConnectToServer();
}

void CNetworkMgr::initServer()
try
{
    using Member = void (CNetworkMgr::*)(const ISFSObject&);
    static constexpr std::pair<sfs::Event, Member> kListeners[] = {
        {sfs::Event::Connection, &CNetworkMgr::OnSmartFoxConnection},
        {sfs::Event::ConnectionLost, &CNetworkMgr::OnSmartFoxConnectionLost},
        {sfs::Event::ConnectionRetry, &CNetworkMgr::OnSmartFoxRetry},
        {sfs::Event::ConnectionResume, &CNetworkMgr::OnSmartFoxResume},
        {sfs::Event::Login, &CNetworkMgr::OnSmartFoxLogin},
        {sfs::Event::LoginError, &CNetworkMgr::OnSmartFoxLoginError},
        {sfs::Event::ExtensionResponse, &CNetworkMgr::OnExtensionResponse},
        {sfs::Event::UserVariablesUpdate, &CNetworkMgr::OnUserVariableChange},
    };

    // The old client is retired before the new one takes its place. The listeners are added before
    // anything connects, so the new client's first event already finds them. They hold a bare
    // pointer to this object, which lasts as long as the process.
    if (client)
        client->Retire();
    client = std::make_shared<sfs::Client>(true);
    for (const auto& [event, member] : kListeners)
        client->AddEventListener(event, std::bind_front(member, this));
    drainTimer.start(kDrainInterval, [this](float) { updateEvent(); });
}
catch (const std::exception& error)
{
    LogFailure("setting up", error);
}

void CNetworkMgr::updateEvent()
try
{
    // A copy, because a listener may replace the client.
    if (const auto draining = client)
        draining->ProcessEvents();
}
catch (const std::exception& error)
{
    // A handler that throws ends the session. ShutDown drops the token, so the next connection
    // logs in with full credentials instead of resuming.
    LogFailure("handling a message", error);
    ShutDown();
}

void CNetworkMgr::ConnectToServer()
try
{
    // Several requests may ask for a connection at once. While one is being made or is up, the
    // extra calls end here. During a block every call does, until EnterGame lifts it.
    if (!client || reconnectBlocked || IsConnecting() || IsConnected())
        return;
    const CUserData* const saved = CLoginData::ShareLoginData()->GetUserData();
    if (const auto address = sfs::ResolveHost(saved->GetServerIP()))
        client->Connect(*address, saved->serverPort);
    // Also when the name did not resolve: the time-out then tries again.
    Waiting().SetMsgCount(0);
    Waiting().StartWaiting();
}
catch (const std::exception& error)
{
    LogFailure("connecting", error);
    ShutDown();
}

void CNetworkMgr::OnSmartFoxConnection(const ISFSObject& params)
{
    Waiting().EndWaiting();
    if (!params.GetBool("success"))
    {
        SessionLinks().showNotice("服务器正在维护中,请稍后再试！");
        return ShutDown();
    }
    // loggedIn outlives a lost connection, so here it means that a session is being resumed and
    // the token from the last login reply is used. ShutDown clears both, and then the code below
    // logs in with full credentials.
    if (loggedIn)
        return LoginGameServer("", "", LOGIN_TYPE_TOKEN, reloginToken, 0);

    // Otherwise OnSmartFoxLogin would take this full login for a repaired session and ask for the
    // warehouse and VIP data again.
    reconnecting = false;
    CLoginData* const login = CLoginData::ShareLoginData();
    const CUserData* const saved = login->GetUserData();
    if (CLoginData::IsThirdPlatform())
        LoginGameServer("", "", LOGIN_TYPE_THIRD_PLATFORM, login->thirdPlatformToken, login->thirdPlatformId);
    else
        LoginGameServer(saved->GetAccountName(), saved->GetPasswd(), LOGIN_TYPE_ACCOUNT, "", 0);
}

void CNetworkMgr::LoginGameServer(const std::string& userName, const std::string& password, eLoginType type,
                                  const std::string& token, int thirdId)
{
    // Without a connection the arguments are dropped: OnSmartFoxConnection picks the login type
    // and the credentials anew once the connection is up.
    if (!IsConnected())
    {
        initServer();
        return ConnectToServer();
    }

    const int version = CLoginData::GetClientVersion();
    const std::string deviceId = CLoginData::GetDeviceId();
    ISFSObject params{{"cli_ver", version},       {"type", sfs::Int(type)},
                      {"ud", deviceId},           {"jb", sfs::Int(CLoginData::IsPrisonBreak())},
                      {"chnlid", host::kChannel}, {"apn_token", pushToken},
                      {"data", password},         {"os", CLoginData::GetOSVersion()},
                      {"vid", kPortalGameId}};
    if (type == LOGIN_TYPE_THIRD_PLATFORM && !token.empty())
        params.Put("third_token", token).Put("third_id", thirdId);
    if (type == LOGIN_TYPE_TOKEN && !token.empty())
        params.Put("our_token", token);
    // One reading of the clock serves both ts and the signature. A second reading could fall into
    // the next second, and the signature would then not match the time sent with it.
    const int seconds = static_cast<int>(host::nowSeconds());
    params.Put("ts", seconds);
    params.Put("tsh", LoginSignature(userName, version, type, deviceId, seconds, host::settings().signingSalt));

    client->Send(sfs::LoginRequest{kGameZone, userName, password, params});
    Waiting().StartWaiting();
}

void CNetworkMgr::OnSmartFoxLogin(const ISFSObject& params)
{
    Waiting().EndWaiting();
    StoreLoginReply(params.GetSFSObject("data"));
    SendEvent(EVENT_GAME_LOGIN_DONE);

    // Unchanged, so that the server knows those that it has applied already.
    for (const auto& [cmd, request] : std::map(pendingRequests))
        Transmit(cmd, *request);
    loggedIn = true;

    // The exchange stands first, so the flag is cleared even when the tables are not loaded. A
    // repaired session asks again for data that may have changed while it was down.
    if (std::exchange(reconnecting, false) && AreTablesLoaded())
    {
        Warehouse().RequestData(ITEM_ALL, true);
        BaseData().RequestVIPData(false);
        SessionLinks().refreshSignIn();
    }
}

void CNetworkMgr::StoreLoginReply(const ISFSObject& data)
{
    CLoginData* const login = CLoginData::ShareLoginData();
    // The reply gives the seconds left, and they are kept as a device time: 600 left at clock 1000
    // gives 1600. Without the field the result is 0 rather than the present moment.
    const std::int64_t giftTime = data.GetInt("all_gift_ts_left") + host::nowSeconds();
    login->nextFriendGiftTime = data.Has("all_gift_ts_left") ? static_cast<int>(giftTime) : 0;
    reloginToken = data.GetUtfString("our_token");
    login->serverClock = data.GetInt("server_time");
    login->dailyResetHour = data.GetInt("update_time");
    login->registrationCountdown = data.GetInt("left_time_register");
    login->chatAccount = data.GetUtfString("gotye_account");
    login->chatPassword = data.GetUtfString("gotye_password");
    login->chatWorldRoomId = data.GetInt("gotye_worldid");
}

void CNetworkMgr::OnSmartFoxLoginError(const ISFSObject& params)
{
    Waiting().EndWaiting();
    const std::string& message = params.GetUtfString("errorMessage");
    host::logInfo(kLogTag,
                  "Login Failed. Reason: " + message + " and errCode : " + std::to_string(params.GetInt("errorCode")));

    // The message is the game's own code, a "|" and a text.
    stEventArg arg;
    // "12|Full" gives word1 12 and the text "Full". If the message does not start with a number,
    // from_chars leaves word1 as it was. Without a bar, find gives npos, and adding 1 wraps to 0,
    // so text is the whole message, but it is attached only when there is exactly one bar.
    std::from_chars(message.data(), message.data() + message.size(), arg.word1);
    const std::string text = message.substr(message.find('|') + 1);
    if (std::ranges::count(message, '|') == 1)
        arg.With(&text);
    SendEvent(EVENT_GAME_LOGIN_FAILED, arg);
}

void CNetworkMgr::OnSmartFoxConnectionLost(const ISFSObject& params)
{
    const std::string& reason = params.GetUtfString("reason");
    host::logInfo(kLogTag, "Connection was lost, Reason: " + reason);
    // A kick leads back to the login page and then shows its notice, while a ban shows the notice
    // without changing the page. An unknown reason is repaired. For other reasons nothing more is
    // done here.
    if (reason == sfs::kReasonKick)
    {
        ReturnToLoginPage();
        OnDismissed("该账号在其他设备登陆！");
    }
    else if (reason == sfs::kReasonBan)
        OnDismissed("该账号存在非法操作，请联系客服！");
    else if (reason == sfs::kReasonUnknown)
        ReConnectToServer();
}

// Reconnecting by itself, a kicked client would kick the device that the player has moved to.
void CNetworkMgr::OnDismissed(const char* notice)
{
    // Set first, so that nothing called below can open a connection. backAtLogin is not set here,
    // so after a ban SendMsg still answers a waiting request by offering the return.
    reconnectBlocked = true;
    Waiting().EndAllWaits();
    SessionLinks().showNotice(notice);
    ShutDown();
}

void CNetworkMgr::OnUserVariableChange(const ISFSObject&)
{
    SendEvent(EVENT_USER_VALUES_CHANGED);
}

void CNetworkMgr::ReConnectToServer()
{
    if (reconnectBlocked || IsConnecting())
        return;
    // If the connection is up but a repair is asked for, ShutDown forgets the token and loggedIn,
    // and a full login follows. If the connection is already gone, both are kept and the session
    // resumes by token.
    if (IsConnected())
        ShutDown();
    ReconnectSilently();
}

void CNetworkMgr::ReconnectSilently()
{
    initServer();
    ConnectToServer();
    // Read by OnSmartFoxLogin after a login by token. If a full login turns out to be needed,
    // OnSmartFoxConnection clears it first.
    reconnecting = true;
}

void CNetworkMgr::logout()
{
    // The connection stays open. With loggedIn cleared, a later connection logs in fully instead
    // of by token.
    loggedIn = false;
    ClearTempRequests();
    if (GetMyself())
        client->Send(sfs::Logout{});
}

void CNetworkMgr::ShutDown()
{
    reloginToken.clear();
    pushToken.clear();
    loggedIn = false;
    reconnecting = false;
    ClearTempRequests();
    // Disconnected but kept, because this may run inside the client's own ProcessEvents. The next
    // initServer replaces it.
    if (client)
        client->Disconnect();
}

void CNetworkMgr::ReturnToLoginPage()
{
    const stSessionLinks& links = SessionLinks();
    links.leaveChat();
    CEventHandleQueue::SharedEventHandleQueue()->ClearAllEvent();
    links.forgetUpdateList();
    ShutDown();
    // Until the login page enters the game again: a request from a screen that is going would otherwise log in behind
    // the player's back, with its wait over the login page.
    reconnectBlocked = true;
    backAtLogin = true;
    Waiting().EndAllWaits(); // their time-out would log the player in again
    if (AreTablesLoaded())
        CPlayerData::SharedPlayerData()->ClearData();
    if (CLoginData::ShareLoginData()->enteredGame)
        links.clearShopLists();
    links.showLoginPage();
}

void CNetworkMgr::DelayReturn()
{
    SendEvent(EVENT_PLATFORM_LOGOUT);
}

bool CNetworkMgr::IsConnected() const
{
    return client && client->IsConnected();
}

bool CNetworkMgr::IsConnecting() const
{
    return client && client->IsConnecting();
}

bool CNetworkMgr::IsLogin() const
{
    // Stricter than IsConnected, since a session token and a zone are needed too. It also differs
    // from loggedIn, which stays true when the connection is lost. IsConnected has to be tested
    // first, because it rules out a null client.
    return IsConnected() && !client->SessionToken().empty() && !client->CurrentZone().empty();
}

const sfs::User* CNetworkMgr::GetMyself() const
{
    return client ? client->MySelf() : nullptr;
}

std::string CNetworkMgr::GetMd5(const std::string& text)
{
    return host::md5Hex(text);
}
