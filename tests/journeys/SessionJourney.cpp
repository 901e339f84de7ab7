// The session over real sockets, through good times and bad. What it asks of the screens is recorded in `asked`.
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/SessionLinks.h"
#include "core/net/Status.h"
#include "core/net/WaitingLayer.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "platform/host/Log.h"
#include "support/Harbour.h"
#include "support/Peer.h"
#include "support/Session.h"

#include <gmock/gmock.h>

namespace
{

using server::Fault;
using server::kLoginCommand;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kKicked = "该账号在其他设备登陆！";
const std::string kBanned = "该账号存在非法操作，请联系客服！";
const std::string kQuestion = "网速不给力啊！是否返回登陆界面?";
constexpr const char* kSpinner = "effect_loading.png";

// The fixture is itself a network delegate, so it sees the replies as a screen would. The links to
// the screens are replaced by recorders, which lets a test check both what was asked for and in
// which order.
struct SessionJourney : testing::Test, CNetworkDelegate
{
    SessionJourney()
    {
        // Makes a link that does nothing but record its own name.
        const auto note = [this](const char* what) { return [this, what] { asked.push_back(what); }; };
        CPlayerData::SharedPlayerData(); // ties some of the links that are replaced here
        stSessionLinks& links = SessionLinks();
        links.showNotice = [this](const std::string& text) { asked.push_back(text); };
        // Keeps the delegate too, so that a test can answer the question as the player would.
        links.showQuestion = [this](const std::string& text, CSpecialTipsDelegate* delegate) {
            asked.push_back(text);
            question = delegate;
        };
        links.closeAlert = note("close");
        links.checkUpdate = note("update");
        links.forgetUpdateList = note("forget");
        links.refreshSignIn = note("sign-in");
        links.leaveChat = note("chat");
        links.clearShopLists = note("shop");
        links.showLoginPage = note("login page");
        net.AddMessageDelegate(this);
    }
    ~SessionJourney() override { net.RemoveMessageDelegate(this); }

    bool OnMessage(const std::string& cmd, const ISFSObject& reply) override
    {
        if (cmd == "sail")
            replies.push_back(reply);
        return false;
    }

    // Pays 5 to port 2, which adds 5 golds on the server. The last argument repeats the two values
    // as the text to be signed, so it must change along with them.
    static void Sail(Wait wait = Wait::Yes) { SendRequest("sail", {{"pay", 5}, {"port", 2}}, wait, "5&2"); }
    int Golds() const { return net.GetMyself()->variables.GetInt("golds"); }

    // Lists the logins that reached the server, in order. In these tests 1000 is a guest's login,
    // 1001 one through the publisher and 1002 a silent reconnect.
    std::vector<int> LoginTypes() const
    {
        std::vector<int> types;
        for (const auto& login : server.Requests(kLoginCommand))
            types.push_back(login.params.GetInt("type"));
        return types;
    }

    // The session comes first because the driver and the server below are references into it. The
    // constructor's body replaces the links only after it exists.
    test::Session session{server::Options{.extraFeature = test::AddHarbour}};
    Driver& driver = session.driver;
    server::Server& server = session.server;
    CNetworkMgr& net = *CNetworkMgr::SharedNetWorkMgr();
    CWaitingLayer& waiting = *CWaitingLayer::SharedWaitingLayer();
    CLoginData& login = *CLoginData::ShareLoginData();
    EventSubscriptions subscriptions;
    std::vector<std::string> asked;
    std::vector<ISFSObject> replies;
    CSpecialTipsDelegate* question = nullptr;
};

TEST_F(SessionJourney, LogsInThroughThePublisherAndSignsItsRequests)
{
    std::string log;
    host::setLogSink([&](host::LogLevel, std::string_view line) { log += line; });
    std::vector<int> events;
    subscriptions.Add({EVENT_GAME_LOGIN_DONE, EVENT_USER_VALUES_CHANGED},
                      [&](stEventArg* arg) { events.push_back(arg->word4); });
    session.LogIn();
    EXPECT_THAT(events, ElementsAre(13, 9));
    EXPECT_NEAR(login.serverClock, Driver::kStartTime, 1);
    EXPECT_EQ(login.dailyResetHour, 5);
    std::string keys;
    const ISFSObject sent = server.Requests(kLoginCommand).at(0).params;
    for (const auto& entry : sent)
        keys += entry.key + ' ';
    EXPECT_EQ(keys, "cli_ver type ud jb chnlid apn_token data os vid third_token third_id ts tsh ");

    // Two in the same instant are two requests, not one sent twice.
    const int before = Golds();
    Sail();
    Sail(Wait::No);
    session.Settle();
    EXPECT_EQ(Golds(), before + 10);
    // The parameters say 500 but the signed text still says 5, so the server refuses the request
    // and the golds stay as they were.
    EXPECT_EQ(session.Request("sail", {{"pay", 500}, {"port", 2}}, "5&2").GetInt("status"), 1004);
    EXPECT_EQ(Golds(), before + 10);

    // An ordinary reply leaves the stored server time alone, even 100 seconds later. Only
    // get_server_time moves it.
    host::advanceClock(100);
    session.Request("do_nothing");
    EXPECT_NEAR(login.serverClock, Driver::kStartTime, 1);
    session.Request("get_server_time");
    EXPECT_NEAR(login.serverClock, host::nowSeconds(), 1);

    // The sink writes to a local variable, so it is removed before the test ends.
    host::setLogSink({});
    for (const std::string& secret : {host::settings().signingSalt, login.thirdPlatformToken})
        EXPECT_EQ(log.find(secret), std::string::npos);
}

TEST_F(SessionJourney, RequestsAfterTheClockIsSetBackAreStillNew)
{
    session.LogIn();
    // Enough for the server to let go of the replies to the first ones.
    for (int i = 0; i < 260; ++i)
        session.Request("do_nothing");
    // The clock goes back by an hour, yet the request must be accepted as new. Its stamp, compared
    // by ts and then by the finer part, still has to be greater than the one before.
    host::freezeClock(host::nowSeconds() - server::kSecondsPerHour);
    EXPECT_EQ(session.Request("do_nothing").GetInt("status"), kStatusOk);
    const auto sent = server.Requests("do_nothing");
    const auto stamp = [](const ISFSObject& request) {
        return std::pair(request.GetLong("ts"), request.GetLong("tsNano_for_reconnect"));
    };
    EXPECT_GT(stamp(sent.back().params), stamp(sent[sent.size() - 2].params));
}

TEST_F(SessionJourney, AGuestLogsInWithThePortalsAccount)
{
    host::settings().publisherLogin = false;
    login.SendTestPlayHTTPRequest();
    session.Settle();
    session.EnterGame();
    ASSERT_TRUE(net.IsLogin());
    EXPECT_THAT(LoginTypes(), ElementsAre(1000));
    EXPECT_EQ(net.GetMyself()->variables.GetUtfString("account"), login.GetUserData()->GetAccountName());

    net.logout();
    session.Settle();
    EXPECT_FALSE(net.IsLogin() || server.IsOnline(session.uid));

    std::pair<int, std::string> refusal;
    subscriptions.Add({EVENT_GAME_LOGIN_FAILED}, [&](stEventArg* arg) { refusal = {arg->word1, arg->word5.Text()}; });
    login.GetUserData()->SetPasswd("forgotten");
    session.EnterGame();
    EXPECT_EQ(refusal, std::pair(1022, std::string("login refused")));
    // A refused login ends the wait but leaves the connection open.
    EXPECT_TRUE(net.IsConnected() && !net.IsLogin() && !waiting.isVisible());
}

TEST_F(SessionJourney, ARequestIsAppliedExactlyOnceWhateverHappensToIt)
{
    session.LogIn();
    int golds = Golds();
    // The second value tells whether the server had already applied the request when the
    // connection failed. If so, the repeated request is answered with the earlier reply, marked by
    // the flag, and is not applied again.
    for (const auto& [fault, replayed] :
         {std::pair{Fault::Drop, 0}, {Fault::ApplyThenDrop, 1}, {Fault::Ignore, 0}, {Fault::WithholdReply, 1}})
    {
        replies.clear();
        asked.clear();
        server.FailNext("sail", fault);
        Sail();
        // Eleven seconds, as an ignored request or a withheld reply is only noticed at the
        // time-out of ten.
        ASSERT_TRUE(driver.WaitUntil([&] { return !replies.empty(); }, 11));
        session.Settle();
        EXPECT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].GetInt("is_reconnect_flag"), replayed);
        // Raises the expected total as it compares: 5 golds for each fault, never 10.
        EXPECT_EQ(Golds(), golds += 5);
        EXPECT_THAT(asked, ElementsAre("sign-in"));
        EXPECT_FALSE(waiting.isVisible());
    }
    EXPECT_THAT(LoginTypes(), ElementsAre(1001, 1002, 1002, 1002, 1002));
    EXPECT_FALSE(server.Requests("get_warehouse_list").empty());
    EXPECT_EQ(server.Requests("get_warehouse_list").size(), 4u);
}

TEST_F(SessionJourney, TheLatestWaitingRequestOfEachCommandIsSentAgainInNameOrder)
{
    session.LogIn();
    server.DropConnections();
    SendRequest("b", {{"n", 1}});
    SendRequest("c", {{"n", 2}}, Wait::No);
    SendRequest("b", {{"n", 3}});
    SendRequest("a", {{"n", 4}});
    session.Settle();
    std::vector<int> arrived;
    for (const auto& request : server.Requests())
        if (request.params.Has("n"))
            arrived.push_back(request.params.GetInt("n"));
    // Of the two requests named b only the later is kept, c is dropped because nobody waits for
    // it, and a goes before b. That gives 4 and then 3.
    EXPECT_THAT(arrived, ElementsAre(4, 3));

    net.ShutDown();
    // After a shutdown, a request that nobody waits for does not open a connection.
    // get_server_time does so even without a wait, and logs in afresh with 1001 instead of
    // reconnecting with 1002.
    SendRequest("do_nothing", {}, Wait::No);
    EXPECT_FALSE(net.IsConnecting());
    SendRequest("get_server_time", {}, Wait::No);
    session.Settle();
    EXPECT_THAT(LoginTypes(), ElementsAre(1001, 1002, 1001));
}

TEST_F(SessionJourney, ASecondClientKicksThePlayerOutForGood)
{
    session.LogIn();
    bool heard = false;
    subscriptions.Add({EVENT_TEAMS_CHANGED}, [&](stEventArg*) { heard = true; });
    // Leaves a request unanswered when the second client arrives, so that there is something that
    // could trigger a reconnect.
    server.FailNext("sail", Fault::Ignore);
    Sail();
    driver.Step();
    test::Peer otherDevice(server);
    otherDevice.LogInAs("test-player");
    // Longer than the four time-outs of ten seconds that a silent server gets, so a late reconnect
    // would show up in the logins.
    driver.Wait(45);
    SendEvent(EVENT_TEAMS_CHANGED);
    EXPECT_THAT(asked, ElementsAre("chat", "forget", "shop", "login page", kKicked));
    // The subscription was made before the kick and must no longer hear events.
    EXPECT_FALSE(heard || net.IsConnected() || waiting.isVisible());
    // The second login is the other device's, not a return of this client.
    EXPECT_THAT(LoginTypes(), ElementsAre(1001, 1001));

    session.EnterGame();
    EXPECT_TRUE(net.IsLogin());
    EXPECT_EQ(server.Requests("sail").size(), 1u);
}

TEST_F(SessionJourney, AfterTheReturnToTheLoginPageOnlyEnteringTheGameLogsInAgain)
{
    session.LogIn();
    net.ReturnToLoginPage();
    Sail(); // from a screen that was still going
    session.Settle();
    EXPECT_FALSE(net.IsConnecting() || net.IsConnected());
    EXPECT_THAT(LoginTypes(), ElementsAre(1001));

    session.EnterGame();
    EXPECT_TRUE(net.IsLogin());
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_THAT(LoginTypes(), ElementsAre(1001, 1001));
    // The request made on the login page is not kept for later, so the new session does not send
    // it.
    EXPECT_THAT(server.Requests("sail"), IsEmpty());
}

TEST_F(SessionJourney, AfterABanEachRequestAsksAtOnce)
{
    session.LogIn();
    server.Ban(session.uid);
    session.Settle();
    net.initServer(); // as on the return to the foreground
    net.ConnectToServer();
    for (int tap = 0; tap < 2; ++tap)
    {
        Sail();
        driver.Step();
        EXPECT_FALSE(waiting.isVisible());
    }
    EXPECT_THAT(asked, ElementsAre(kBanned, kQuestion, kQuestion));
    // Without a wait there is no question, neither at once nor after the ten seconds of a
    // time-out.
    Sail(Wait::No);
    driver.Wait(10.1f);
    EXPECT_THAT(asked, ElementsAre(kBanned, kQuestion, kQuestion));
    EXPECT_THAT(LoginTypes(), ElementsAre(1001));
}

TEST_F(SessionJourney, ASilentServerGetsThreeReconnectsAndThenThePlayerIsAsked)
{
    session.LogIn();
    server.SetSilent(true);
    engine::setTimeScale(1.2f); // the time-out stays ten real seconds
    Sail();
    // The first wait and three reconnects take ten seconds each, 40 in all. Nothing is asked at
    // 39.8 seconds, and the question is there at 40.3.
    driver.Wait(39.8f);
    EXPECT_THAT(asked, IsEmpty());
    driver.Wait(0.5f);
    ASSERT_THAT(asked, ElementsAre(kQuestion));
    EXPECT_FALSE(waiting.isVisible());

    question->OnFirstButtonClick();
    driver.Wait(20);
    EXPECT_THAT(asked, ElementsAre(kQuestion, "close", "chat", "forget", "shop", "login page"));
    EXPECT_FALSE(net.IsConnecting());
}

TEST_F(SessionJourney, ARefusedTokenTurnsAnOpenAlertIntoTheQuestion)
{
    session.LogIn();
    // The order matters because `asked` is not cleared. Without an open alert the refusal stays
    // silent and leaves 0 entries; with one open, the question makes it 1.
    for (const bool alertShown : {false, true})
    {
        SessionLinks().isAlertShown = [=] { return alertShown; };
        server.RefuseNext(kLoginCommand, kLoginTokenExpired);
        server.DropConnections();
        session.Settle();
        EXPECT_EQ(asked.size(), alertShown ? 1u : 0u);
    }
    EXPECT_THAT(asked, ElementsAre(kQuestion));
}

TEST_F(SessionJourney, AClosedPortShowsTheNoticeAndAnUnknownHostWaits)
{
    login.GetUserData()->SetServerIP("127.0.0.1");
    // Nothing listens on this port, so the connection is refused at once and the maintenance
    // notice needs no time-out.
    login.GetUserData()->serverPort = 1;
    net.EnterGame();
    session.Settle();
    EXPECT_THAT(asked, ElementsAre("服务器正在维护中,请稍后再试！"));
    EXPECT_FALSE(waiting.isVisible());

    login.GetUserData()->SetServerIP("");
    net.EnterGame();
    // While a download is marked as running, the time-out leads to the update check.
    waiting.SetDownloading(true);
    driver.Wait(10.1f);
    EXPECT_EQ(asked.back(), "update");
}

TEST_F(SessionJourney, WaitingBlocksTouchesAndShowsTheSpinnerAfterASecond)
{
    session.LogIn();
    int touches = 0;
    session.scene->setTouchListener({.began = [&](const engine::Touch&) { return ++touches > 0; }});

    // Neither of two quick answers leaves a delay behind that would show the spinner early in the next wait.
    Sail();
    Sail();
    session.Settle();
    server.SetSilent(true);
    Sail();
    Sail();
    driver.Tap(engine::Vec2{100, 100});
    // The waits of 0.8 and 0.3 seconds enclose the spinner's delay of one second.
    driver.Wait(0.8f);
    EXPECT_FALSE(driver.Shows(kSpinner));
    driver.Wait(0.3f);
    EXPECT_TRUE(driver.Shows(kSpinner));
    driver.Screenshot("waiting");

    // Pushes end waits like replies do, and the count stays at zero after the last.
    for (const int left : {1, 0, 0})
    {
        server.Push(session.uid, "on_news");
        driver.Wait(0.1f);
        EXPECT_EQ(waiting.GetMsgCount(), left);
        EXPECT_EQ(waiting.isVisible(), left > 0);
    }
    EXPECT_EQ(touches, 0);
    driver.Tap(engine::Vec2{100, 100});
    EXPECT_EQ(touches, 1);
}

TEST_F(SessionJourney, AHandlerThatThrowsEndsTheSessionAndAnOversizedRequestOnlyItself)
{
    session.LogIn();
    // The request is too large to be sent. It has to end its own wait, or the screen would stay
    // blocked, and the session goes on.
    SendRequest("sail", {{"log", std::string(70'000, 'x')}});
    EXPECT_TRUE(net.IsLogin() && !waiting.isVisible());

    // The reply to the next request changes the golds, which raises this event. The exception
    // closes the connection, and the reply does not get as far as the delegates.
    subscriptions.Add({EVENT_USER_VALUES_CHANGED}, [](stEventArg*) { throw std::runtime_error("broken screen"); });
    Sail();
    driver.Wait(0.2f);
    EXPECT_FALSE(net.IsConnected());
    EXPECT_THAT(replies, IsEmpty());
}

} // namespace
