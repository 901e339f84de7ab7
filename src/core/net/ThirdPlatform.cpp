/*
 * Passes commands for the publisher's screens to the Java side, and routes the publisher's login
 * and logout events to one shared delegate. A login event stores the token and asks for the server
 * list; a logout event starts the network manager's delayed return.
 */
#include "core/net/ThirdPlatform.h"

#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/SessionLinks.h"
#include "platform/host/JavaBridge.h"

CThirdPlatformDelegate* CThirdPlatformDelegate::ShareThirdPlatformDelegate()
{
    // Made on first use and not deleted here, so callers may keep the pointer but must not free
    // it.
    static auto* shared = new CThirdPlatform_android;
    return shared;
}

void CThirdPlatform_android::LoginServer(const std::string& token, const std::string& uid)
{
    CLoginData* login = CLoginData::ShareLoginData();
    // Stored before the request goes out, so the login data already holds the token when the
    // answer comes.
    login->thirdPlatformToken = token;
    login->SendGetServerListHTTPRequest(0, token, uid);
}

void CThirdPlatform_android::ShowThirdPlatformLogin()
{
    SessionLinks().hideSwallowLayer();
    AndroidWrapper::CallJavaAPI(host::kLoginCommand);
}

void CThirdPlatform_android::ShowThirdPlatformCenter()
{
    AndroidWrapper::CallJavaAPI(host::kCentreCommand);
}

void CThirdPlatform_android::ShowToolBar()
{
    AndroidWrapper::CallJavaAPI(host::kToolBarCommand);
}

void CThirdPlatform_android::LoginOut()
{
    CNetworkMgr::SharedNetWorkMgr()->DelayReturn();
}

// The SDK's start (kInitEvent) needs no answer.
void host::onPublisherEvent(const std::string& event, const ZOKObjectCPP& record)
{
    if (event == kLoginEvent)
        CThirdPlatformDelegate::ShareThirdPlatformDelegate()->LoginServer(record.token, record.uid);
    else if (event == kLogoutEvent)
        CThirdPlatformDelegate::ShareThirdPlatformDelegate()->LoginOut();
}
