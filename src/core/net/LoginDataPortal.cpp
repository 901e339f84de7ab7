// The login data's requests to the portal, and what its replies do.
#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/PortalProtocol.h"
#include "core/net/Status.h"
#include "platform/host/JavaBridge.h"
#include "platform/host/Settings.h"

#include <algorithm>
#include <json/json.h>

namespace
{
Json::Value Credentials(const std::string& account, const std::string& password)
{
    Json::Value body;
    body["username"] = account;
    body["password"] = password;
    return body;
}

// The device id, which the game server is sent at each login too, lets the portal tell the owner's own device from a
// stranger who guesses at the account's password.
void PostToAccountHost(const char* path, Json::Value body)
{
    // The body came by value, so these fields go into this call's own copy. For quick play it
    // arrives as a null value, which JsonCpp turns into an object at the first assignment.
    body["os"] = CLoginData::GetOSVersion();
    body["ud"] = CLoginData::GetDeviceId();
    body["vid"] = kPortalGameId;
    HttpProcessing::sharedHttpProcessing()->httpSendData(body, host::settings().portalHost + path);
}

CServerData ReadArea(const Json::Value& area)
{
    // The values follow the order in which CServerData declares its members. Two neighbouring
    // numbers such as login_port and open_time would swap without a compile error, so a member
    // moved there has to be moved here too.
    return {TextAt(area, "area_name"),    NumberAt(area, "area"),      TextAt(area, "login_ip"),
            NumberAt(area, "login_port"), NumberAt(area, "open_time"), NumberAt(area, "is_work"),
            NumberAt(area, "exist_role"), TextAt(area, "client_url")};
}
} // namespace

void CLoginData::SendLoginHTTPRequest(const std::string& account, const std::string& password)
{
    PostToAccountHost("/login.action", Credentials(account, password));
}

void CLoginData::SendRegisterHTTPRequest(const std::string& account, const std::string& password)
{
    PostToAccountHost("/regist.action", Credentials(account, password));
}

void CLoginData::SendTestPlayHTTPRequest()
{
    PostToAccountHost("/temp.action", {});
}

void CLoginData::SendPendingRegisterHTTPRequest(int uid, const std::string& account, const std::string& password)
{
    Json::Value body = Credentials(account, password);
    body["uid"] = uid;
    PostToAccountHost("/bind.action", body);
}

void CLoginData::SendGetServerListHTTPRequest(int uid, const std::string& token, const std::string& uidText)
{
    // This request does not pass through PostToAccountHost, so it names its type itself and
    // carries none of the device fields added there.
    Json::Value body;
    body["type"] = PORTAL_SERVER_LIST;
    body["uid"] = uid;
    body["third_token"] = token;
    body["channel"] = host::kChannel;
    body["uid_str"] = uidText;
    const host::Settings& settings = host::settings();
    const std::string& listHost = settings.serverListHost.empty() ? settings.portalHost : settings.serverListHost;
    HttpProcessing::sharedHttpProcessing()->httpSendData(body, listHost + "/ipay/dogm");
}

bool CLoginData::OnHTTPMessage(int type, const Json::Value& reply)
{
    if (type == PORTAL_LOGIN)
        OnLoginReply(reply);
    else if (type == PORTAL_REGISTER)
        OnRegisterReply(reply);
    else if (type == PORTAL_TEST_PLAY)
        OnTestPlayReply(reply);
    else if (type == PORTAL_BIND)
        OnBindReply(reply);
    else if (type == PORTAL_SERVER_LIST)
        OnServerListReply(reply);
    return false;
}

void CLoginData::OnLoginReply(const Json::Value& reply)
{
    const int result = NumberAt(reply, "result");
    if (result == kResultRefused)
        OnRefusal(EVENT_PORTAL_LOGIN_REFUSED, reply);
    if (result != kResultAccepted)
        return;
    // Before the save, so that the file gets the accepted account. When nothing is typed, as in
    // the login that follows a registration, the stored account stays.
    CommitTypedAccount();
    userData.userId = NumberAt(reply, "uid");
    isTemporary = NumberAt(reply, "account_type") == kTemporaryAccountType;
    SaveToBinary();
    SendGetServerListHTTPRequest(IsThirdPlatform() ? 0 : userData.userId.Get(), "", "");
    SendEvent(EVENT_PORTAL_LOGIN_DONE);
}

void CLoginData::OnRegisterReply(const Json::Value& reply)
{
    const int result = NumberAt(reply, "result");
    if (result == kResultRefused)
        return OnRefusal(EVENT_PORTAL_REGISTER_REFUSED, reply);
    if (result == kResultAccepted)
        SendEvent(EVENT_PORTAL_REGISTER_DONE);
    // Has to precede the login below, which reads the saved account. The commit also empties the
    // typed pair, so the login's reply finds none and keeps what is stored here.
    CommitTypedAccount();
    userData.userId = NumberAt(reply, "uid");
    SaveToBinary();
    SendLoginHTTPRequest(userData.GetAccountName(), userData.GetPasswd());
}

void CLoginData::OnTestPlayReply(const Json::Value& reply)
{
    SendEvent(EVENT_PORTAL_LOGIN_DONE);
    ForgetTypedAccount();
    isTemporary = true;
    // The reply itself carries the name and password. The player has never typed them and could
    // not enter them again, so they are saved at once.
    userData.SetAccountName(TextAt(reply, "username"));
    userData.SetPasswd(TextAt(reply, "password"));
    userData.userId = NumberAt(reply, "uid");
    SaveToBinary();
    SendGetServerListHTTPRequest(userData.userId, "", "");
}

void CLoginData::OnBindReply(const Json::Value& reply)
{
    const int result = NumberAt(reply, "result");
    if (result == kResultRefused)
        return OnRefusal(EVENT_ACCOUNT_BIND_REFUSED, reply);
    if (result == kResultAccepted)
        SendEvent(EVENT_ACCOUNT_BIND_DONE);
    const int uid = NumberAt(reply, "uid");
    // Has to come before CommitTypedAccount, which empties typedAccount. With Wait::No the request
    // is not kept among the pending ones, so a reconnect does not send it again.
    if (HasTypedAccount())
        SendRequest("modify_tarvo_account", {{"third_id", uid}, {"third_account", typedAccount}}, Wait::No);
    CommitTypedAccount();
    userData.userId = uid;
    isTemporary = false;
    SaveToBinary();
}

void CLoginData::OnServerListReply(const Json::Value& reply)
{
    if (NumberAt(reply, "result") != kStatusOk)
        return SendEvent(EVENT_SERVER_LIST_FAILED);
    // Past the result check, so a reply that reports a failure leaves the old list alone. From
    // here on, pointers into that list are no longer valid.
    ClearServerList();
    lastArea = NumberAt(reply, "area");
    thirdPlatformId = NumberAt(reply, "third_id");
    // An absent area_list reads as null in JsonCpp and gives no rounds, which ends in the failure
    // event below.
    for (const Json::Value& area : reply["area_list"])
        if (area.isObject())
            serverList.push_back(ReadArea(area));
    if (serverList.empty())
        return SendEvent(EVENT_SERVER_LIST_FAILED);

    // Stable, so areas that SortServerListByTime ranks equal keep the portal's order. The sort has
    // to precede the default below: if the reply's area is 0 and the list holds 7 without a role
    // and 3 with one, 3 moves to the front and becomes lastArea.
    std::ranges::stable_sort(serverList, SortServerListByTime);
    if (lastArea == 0)
        lastArea = serverList.front().area;
    SendEvent(EVENT_SERVER_LIST_ARRIVED);
}

void CLoginData::OnRefusal(eEventType event, const Json::Value& reply)
{
    ForgetTypedAccount();
    const std::string message = TextAt(reply, "message");
    SendEvent(event, stEventArg().With(&message));
}

void CLoginData::CommitTypedAccount()
{
    // One empty half counts as nothing typed, so the saved name and password are replaced together
    // or not at all.
    if (!HasTypedAccount())
        return;
    userData.SetAccountName(typedAccount);
    userData.SetPasswd(typedPassword);
    ForgetTypedAccount();
}

// A pair left behind would be committed by the next accepted login, over a guest's only credentials.
void CLoginData::ForgetTypedAccount()
{
    typedAccount.clear();
    typedPassword.clear();
}
