// Posts JSON to the publisher's portal, shows the loading spinner meanwhile and hands the reply to its delegates.
#pragma once

#include "core/net/DelegateList.h"

#include <string>

namespace Json
{
class Value;
}

namespace engine::http
{
struct Response;
}

class CHTTPDelegate
{
public:
    virtual ~CHTTPDelegate() = default;

    // `reply` is always a JSON object. Answering true keeps it from the delegates registered later.
    virtual bool OnHTTPMessage(int type, const Json::Value& reply) = 0;
};

class HttpProcessing
{
public:
    static HttpProcessing* sharedHttpProcessing();

    void AddMessageDelegate(CHTTPDelegate* delegate) { delegates.Add(delegate); }
    void RemoveMessageDelegate(CHTTPDelegate* delegate) { delegates.Remove(delegate); }
    void RemoveAllDelegate() { delegates.Clear(); }

    // Ends in either one reply to the delegates or one EVENT_PORTAL_REQUEST_FAILED.
    void httpSendData(const Json::Value& value, const std::string& url);
    void EnumDelegate(int type, const Json::Value& reply);

    // Failures since the last good reply, not counting a host that could not be reached.
    int GetFailureCount() const { return failureCount; }

private:
    void httpReceivedData(const engine::http::Response& response);
    void resendHandler();

    DelegateList<CHTTPDelegate> delegates;
    int failureCount = 0;
};
