/*
 * Sending a request starts the waiting layer, and its response ends the wait before anything else,
 * so that starts and ends stay paired. An unreachable host then raises the failure event at once,
 * while other failures and malformed replies go through resendHandler, which counts them too. A
 * good reply is offered to the delegates in turn until one of them keeps it.
 */
#include "core/net/HttpProcessing.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/LoadingSprite.h"
#include "platform/engine/http/Http.h"
#include "platform/host/Fresh.h"
#include "platform/host/Json.h"

namespace
{

constexpr std::chrono::seconds kConnectTimeOut{10};
constexpr std::chrono::seconds kReadTimeOut{15};

bool IsWellFormed(const Json::Value& reply)
{
    // A missing type passes as 0, but a type of another kind, such as a text, does not, so asInt
    // is reached with an int.
    return reply.isObject() && reply.get("type", 0).isInt();
}

} // namespace

HttpProcessing* HttpProcessing::sharedHttpProcessing()
{
    static fresh::Renewable<HttpProcessing> shared([](void* at) { return new (at) HttpProcessing; });
    return shared.Get();
}

void HttpProcessing::httpSendData(const Json::Value& value, const std::string& url)
{
    engine::http::setTimeouts(kConnectTimeOut, kReadTimeOut);
    // The portal takes the JSON as it stands, not form-encoded.
    engine::http::post(url, "key=" + Json::FastWriter().write(value),
                       [this](const engine::http::Response& response) { httpReceivedData(response); });
    CLoadingSprite::SharedWaitingLayer()->StartWaiting();
}

void HttpProcessing::httpReceivedData(const engine::http::Response& response)
{
    CLoadingSprite::SharedWaitingLayer()->EndWaiting();
    // The error text alone tells an unreachable host from other failures, so it must match the
    // wording of the HTTP layer.
    if (!response.succeeded && response.error.find("Failed to connect to") != std::string::npos)
        return SendEvent(EVENT_PORTAL_REQUEST_FAILED);

    const auto reply = response.succeeded ? host::parseJson(response.body) : std::nullopt;
    if (!reply || !IsWellFormed(*reply))
        return resendHandler();
    // Reset before the delegates run, so that they already read a count of 0.
    failureCount = 0;
    EnumDelegate(reply->get("type", 0).asInt(), *reply);
}

void HttpProcessing::EnumDelegate(int type, const Json::Value& reply)
{
    delegates.OfferToEach([&](CHTTPDelegate& delegate) { return delegate.OnHTTPMessage(type, reply); });
}

// Nothing is sent again: the portal may have made an account for the request whose reply was lost.
void HttpProcessing::resendHandler()
{
    ++failureCount;
    SendEvent(EVENT_PORTAL_REQUEST_FAILED);
}
