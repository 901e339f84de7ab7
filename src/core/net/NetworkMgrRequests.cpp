// Requests and replies over the logged-in session.
#include "core/net/NetworkMgr.h"

#include "core/net/LoginData.h"
#include "core/net/WaitingLayer.h"
#include "platform/host/Clock.h"
#include "platform/host/Log.h"
#include "platform/host/Settings.h"
#include "platform/sfs/Client.h"
#include "platform/sfs/Codec.h"

#include <algorithm>
#include <boost/make_shared.hpp>

namespace
{

constexpr const char* kKeepAlive = "do_nothing";

} // namespace

void SendRequest(const std::string& cmd, ISFSObject request, Wait wait, const std::string& check)
{
    CNetworkMgr::SharedNetWorkMgr()->SendMsg(cmd, boost::make_shared<ISFSObject>(std::move(request)), wait == Wait::Yes,
                                             check);
}

void CNetworkMgr::SendMsg(const std::string& cmd, const boost::shared_ptr<ISFSObject>& request, bool showWaiting,
                          const std::string& check)
{
    if (backAtLogin)
        return;
    // Nothing connects after a ban until the player enters the game again, so no answer can come.
    if (showWaiting && reconnectBlocked && !IsLogin())
        return CWaitingLayer::SharedWaitingLayer()->OfferReturn();
    Sign(*request, check);
    if (showWaiting)
    {
        CWaitingLayer::SharedWaitingLayer()->StartWaiting();
        pendingRequests[cmd] = request;
    }
    if (IsLogin())
        Transmit(cmd, *request);
    else if (cmd != kKeepAlive)
        ReConnectToServer();
}

void CNetworkMgr::Sign(ISFSObject& request, const std::string& check)
{
    // The server knows a request sent again by its time, so two that the clock cannot tell apart get different times.
    // It also refuses one no newer than a request whose reply it has let go of, so the times never go back, even
    // when the clock is set back.
    lastStampMicros = std::max(host::nowMicros(), lastStampMicros + 1);

    const int seconds = static_cast<int>(lastStampMicros / host::kMicrosPerSecond);
    request.Put("ts", seconds);
    request.Put("tsh", RequestSignature(check, seconds, host::settings().signingSalt));
    // Microseconds, despite the name.
    request.Put("tsNano_for_reconnect", sfs::Int(lastStampMicros % host::kMicrosPerSecond));
}

void CNetworkMgr::Transmit(const std::string& cmd, const ISFSObject& request)
try
{
    client->Send(sfs::Extension{cmd, request});
}
catch (const sfs::WireError& error)
{
    // It could never be answered, however often it was tried.
    host::logError("session", cmd + " was not sent: " + error.what());
    if (pendingRequests.erase(cmd) > 0)
        CWaitingLayer::SharedWaitingLayer()->EndWaiting();
}

void CNetworkMgr::ClearTempRequests()
{
    pendingRequests.clear();
}

void CNetworkMgr::OnExtensionResponse(const ISFSObject& params)
{
    // A push cannot be told from a reply, so it ends a wait too.
    CWaitingLayer::SharedWaitingLayer()->EndWaiting();
    const std::string& cmd = params.GetUtfString("cmd");
    pendingRequests.erase(cmd);
    OnReciveLogicMessage(cmd, params.GetSFSObject("params"));
}

void CNetworkMgr::OnReciveLogicMessage(const std::string& cmd, const ISFSObject& reply)
{
    if (reply.Has("server_time"))
        CLoginData::ShareLoginData()->serverClock = reply.GetInt("server_time");
    EnumDelegate(cmd, reply);
}

void CNetworkMgr::EnumDelegate(const std::string& cmd, const ISFSObject& reply)
{
    delegates.OfferToEach([&](CNetworkDelegate& delegate) { return delegate.OnMessage(cmd, reply); });
}
