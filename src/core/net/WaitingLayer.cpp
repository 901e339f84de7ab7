/*
 * Keeps one shared overlay visible while requests are outstanding, with a count that StartWaiting
 * raises and EndWaiting lowers. A one-second timer measures the wait; on a time-out it restarts
 * the update check, reconnects, or asks the player whether to leave. The layer hears login
 * failures only while it is on a page, since it subscribes in onEnter and clears that in onExit.
 */
#include "core/net/WaitingLayer.h"

#include "core/Utility.h"
#include "core/net/NetworkMgr.h"
#include "core/net/SessionLinks.h"
#include "core/net/Status.h"
#include "platform/engine/actions/Actions.h"

#include <algorithm>

namespace
{

constexpr const char* kTurnTimer = "turn";
constexpr const char* kCountTimer = "count";
constexpr int kTagSpinnerDelay = 9876;
constexpr float kSpinnerDelay = 1;
constexpr float kTimeOutSeconds = 10;
constexpr int kSilentReconnects = 3;
constexpr const char* kReturnQuestion = "网速不给力啊！是否返回登陆界面?";

} // namespace

CWaitingLayer* CWaitingLayer::SharedWaitingLayer()
{
    static engine::KeptUntilReset<CWaitingLayer> shared([] { return new CWaitingLayer; });
    return shared.Get();
}

CWaitingLayer::CWaitingLayer() : ColorLayer({0, 0, 0}, 0, CUtility::GetLayerSize()), spinner(engine::make<CSpinner>())
{
    spinner->setPosition({320, height() / 2});
    addChild(spinner);
    enableTouch(engine::Swallow::Yes, kBlockingTouchPriority);
    // The count is already 0 here, so this runs the full reset and the layer starts hidden.
    EndWaiting();
}

void CWaitingLayer::onEnter()
{
    ColorLayer::onEnter();
    subscriptions.Add({EVENT_GAME_LOGIN_FAILED}, this, &CWaitingLayer::OnEvent);
}

void CWaitingLayer::onExit()
{
    subscriptions.Clear();
    ColorLayer::onExit();
}

void CWaitingLayer::StartWaiting()
{
    schedule(kTurnTimer, 0, [this](float seconds) {
        // OfferReturn hides the layer without stopping this timer, so the picture must check for
        // itself.
        if (isVisible())
            spinner->Turn(seconds);
    });
    setVisible(true);
    // A spinner already showing stays on; otherwise short waits end before the delay does and show
    // no picture.
    if (!spinner->isVisible())
    {
        auto* const showSpinner = engine::call([this] { spinner->setVisible(true); });
        runAction(engine::sequence({engine::delay(kSpinnerDelay), showSpinner})->setTag(kTagSpinnerDelay));
    }
    ++requestCount;
    // A new request gives all the outstanding ones a fresh time-out.
    tickCount = 0;
    schedule(kCountTimer, 1, [this](float) { CountTime(); });
}

void CWaitingLayer::EndWaiting()
{
    // With two requests, the first answer leaves 1 and returns below; the second reaches 0 and
    // resets. A surplus answer stays at 0.
    requestCount = std::max(requestCount - 1, 0);
    if (requestCount > 0)
        return;
    unschedule(kTurnTimer);
    unschedule(kCountTimer);
    stopActionsByTag(kTagSpinnerDelay);
    setVisible(false);
    spinner->setVisible(false);
    tickCount = 0;
    reconnectCount = 0;
}

void CWaitingLayer::EndAllWaits()
{
    // Zeroed first, or EndWaiting would return early with requests still counted.
    requestCount = 0;
    EndWaiting();
}

void CWaitingLayer::ReturnLoginPage()
{
    EndAllWaits();
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
}

void CWaitingLayer::CountTime()
{
    // The ticks come faster in a sped-up battle, so more of them make the same real time. In single precision
    // 10 x 1.2 is 12; in double it would be a little more, and take a 13th tick.
    const float ticksToTimeOut = kTimeOutSeconds * engine::getTimeScale();
    // At normal speed ticks 1 to 9 return here and the tenth goes on.
    if (static_cast<float>(++tickCount) < ticksToTimeOut)
        return;
    // One time-out per count: the next StartWaiting schedules the timer again.
    unschedule(kCountTimer);

    CNetworkMgr* const session = CNetworkMgr::SharedNetWorkMgr();
    if (downloading)
        SessionLinks().checkUpdate();
    else if (++reconnectCount <= kSilentReconnects && !session->IsReconnectBlocked())
        session->ReconnectSilently();
    else
        OfferReturn();
}

void CWaitingLayer::OfferReturn()
{
    // A hidden layer declines touches in onTouchBegan, though its requests stay counted.
    setVisible(false);
    SessionLinks().showQuestion(kReturnQuestion, this);
}

void CWaitingLayer::OnFirstButtonClick()
{
    SessionLinks().closeAlert();
    CNetworkMgr::SharedNetWorkMgr()->ShutDown();
    CNetworkMgr::SharedNetWorkMgr()->initServer();
    ReturnLoginPage();
}

void CWaitingLayer::OnEvent(stEventArg* arg)
{
    if (arg->word1 != kLoginTokenExpired && arg->word1 != kLoginTokenRejected)
        return;
    setVisible(false);
    if (SessionLinks().isAlertShown())
        SessionLinks().showQuestion(kReturnQuestion, this);
}
