// The game's one session with the game server: it connects, logs in, signs and sends requests, hands replies to the
// models, and repairs a lost connection without the player noticing.
#pragma once

#include "core/net/DelegateList.h"
#include "core/net/NetworkDelegate.h"
#include "core/net/Signature.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/sfs/User.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

namespace sfs
{
class Client;
}

class CNetworkMgr
{
public:
    static CNetworkMgr* SharedNetWorkMgr();

    // The player enters the game from the login page: initServer and ConnectToServer, even after a kick or a ban.
    void EnterGame();
    // Replaces the client by a fresh one, not yet connected.
    void initServer();
    void ConnectToServer();
    void LoginGameServer(const std::string& userName, const std::string& password, eLoginType type,
                         const std::string& token, int thirdId);
    void logout();

    // Repairs the session for a request that could not be sent, or after the connection was lost.
    void ReConnectToServer();
    // Repairs a session that stopped answering. It keeps the token and the waiting requests.
    void ReconnectSilently();
    // True from a kick, a ban or the return to the login page until EnterGame. Meanwhile nothing connects.
    bool IsReconnectBlocked() const { return reconnectBlocked; }

    void ShutDown();
    void ReturnToLoginPage();
    // The publisher logged the player out: asks the page on screen to lead back to the login page.
    void DelayReturn();

    bool IsConnected() const;
    bool IsConnecting() const;
    bool IsLogin() const;
    // Null unless logged in. Do not keep it: a reconnect replaces it.
    const sfs::User* GetMyself() const;
    static std::string GetMd5(const std::string& text);

    // Signs and sends a request. With `showWaiting` touches are blocked until the reply, and the request is sent
    // again after a reconnect. The signature also covers `check`.
    void SendMsg(const std::string& cmd, const boost::shared_ptr<ISFSObject>& request, bool showWaiting = true,
                 const std::string& check = {});
    void ClearTempRequests();

    void AddMessageDelegate(CNetworkDelegate* delegate) { delegates.Add(delegate); }
    void RemoveMessageDelegate(CNetworkDelegate* delegate) { delegates.Remove(delegate); }
    void RemoveAllDelegate() { delegates.Clear(); }

    // Delivers what the client has queued. The scheduler calls it ten times a second.
    void updateEvent();
    // The two steps by which a message reaches the models: the server clock is stored, then the delegates are asked.
    void OnReciveLogicMessage(const std::string& cmd, const ISFSObject& reply);
    void EnumDelegate(const std::string& cmd, const ISFSObject& reply);

private:
    CNetworkMgr() = default;

    void OnSmartFoxConnection(const ISFSObject& params);
    void OnSmartFoxConnectionLost(const ISFSObject& params);
    void OnSmartFoxRetry(const ISFSObject&) {}
    void OnSmartFoxResume(const ISFSObject&) {}
    void OnSmartFoxLogin(const ISFSObject& params);
    void OnSmartFoxLoginError(const ISFSObject& params);
    void OnExtensionResponse(const ISFSObject& params);
    void OnUserVariableChange(const ISFSObject& params);

    void StoreLoginReply(const ISFSObject& data);
    void OnDismissed(const char* notice);
    void Sign(ISFSObject& request, const std::string& check);
    void Transmit(const std::string& cmd, const ISFSObject& request);

    std::shared_ptr<sfs::Client> client;
    engine::Timer drainTimer;
    DelegateList<CNetworkDelegate> delegates;
    std::map<std::string, boost::shared_ptr<ISFSObject>> pendingRequests;
    bool loggedIn = false;
    bool reconnecting = false;
    bool reconnectBlocked = false;
    // From the return to the login page until the game is entered again: requests are dropped, or one from a screen
    // that is going would show its wait over the login page.
    bool backAtLogin = false;
    std::string reloginToken;
    std::string pushToken;
    std::int64_t lastStampMicros = 0;
};

enum class Wait
{
    No,
    Yes,
};

// SendMsg on the shared session: SendRequest("receive_chest", {{"chest_id", uid}}).
void SendRequest(const std::string& cmd, ISFSObject request = {}, Wait wait = Wait::Yes, const std::string& check = {});
