/*
 * Drives the account logic by handing it portal replies and looks at three results: the requests
 * it posts, the events it sends and what the account file then holds. The fixture's portal answers
 * with an empty object, so a reply takes effect only when a test passes it to Reply. Requests
 * arrive on the portal's own thread and need the mutex, while events are collected by a
 * subscription. The last case instead plays a whole session, with a server that answers by itself.
 */
#include "core/net/LoginData.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/SessionLinks.h"
#include "core/net/ThirdPlatform.h"
#include "platform/host/JavaBridge.h"
#include "platform/host/Json.h"
#include "platform/host/Text.h"
#include "support/Session.h"

#include <gmock/gmock.h>
#include <httplib.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace
{
// The portal here only records; each test hands the replies in itself.
class LoginData : public testing::Test
{
protected:
    LoginData()
    {
        driver.HostScene();
        portal.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The body is a form field: the JSON starts after "key=".
            Json::Value body = host::parseJson(request.body.substr(std::strlen("key="))).value();
            // The system name and device id differ between machines, so each is reduced to whether
            // it is right, which lets the tests compare whole bodies.
            if (body.isMember("os"))
                body["os"] = body["os"].asString().starts_with("Android ");
            if (body.isMember("ud"))
                body["ud"] = !body["ud"].asString().empty() && body["ud"] == CLoginData::GetDeviceId();
            const std::lock_guard lock(mutex);
            posted.push_back(request.path + ' ' + Json::FastWriter().write(body));
            // FastWriter ends its text with a newline.
            posted.back().pop_back();
            response.set_content("{}", "application/json");
        });
        // Binding before the thread starts makes the free port known in time for the setting.
        host::settings().portalHost = host::format("http://127.0.0.1:%d", portal.bind_to_any_port("127.0.0.1"));
        listener = std::thread([this] { portal.listen_after_bind(); });
        while (!portal.is_running())
            std::this_thread::yield();

        // Each event becomes its number with its text behind it, such as "114 no" for a refusal
        // with the message " no".
        subscriptions.Add(
            {EVENT_PORTAL_LOGIN_REFUSED, EVENT_PORTAL_LOGIN_DONE, EVENT_PORTAL_REGISTER_REFUSED,
             EVENT_PORTAL_REGISTER_DONE, EVENT_SERVER_LIST_FAILED, EVENT_SERVER_LIST_ARRIVED,
             EVENT_ACCOUNT_BIND_REFUSED, EVENT_ACCOUNT_BIND_DONE, EVENT_NICKNAME_ANSWERED},
            [this](stEventArg* arg) { events.push_back(std::to_string(arg->word4) + arg->word5.Text()); });
    }

    ~LoginData() override
    {
        // Gives requests still under way some frames while the portal can answer them.
        Posted();
        // The listener's function returns only after the stop, so joining first would wait
        // forever.
        portal.stop();
        listener.join();
    }

    void Reply(const std::string& json)
    {
        const Json::Value reply = host::parseJson(json).value();
        // The false return is part of the contract for all the replies sent through here.
        EXPECT_FALSE(login.OnHTTPMessage(reply["type"].asInt(), reply));
    }

    void Type(const std::string& account, const std::string& password)
    {
        // Login and registration replies carry no name or password; an accepted one saves the pair
        // that stands in these fields.
        login.typedAccount = account;
        login.typedPassword = password;
    }

    // What the account file holds now.
    static std::string Saved()
    {
        // A second object reads the file afresh, so this shows what was saved and not what the
        // shared object has in memory.
        CLoginData saved;
        const CUserData& user = *saved.GetUserData();
        return host::format("%s/%s/%d%s", user.GetAccountName().c_str(), user.GetPasswd().c_str(), user.userId.Get(),
                            saved.isTemporary ? " temporary" : "");
    }

    // These two give what happened since they were last asked.
    std::vector<std::string> Events() { return std::exchange(events, {}); }
    std::vector<std::string> Posted()
    {
        // Requests leave and return over several frames; without these steps the list could still
        // be empty.
        driver.Step(3);
        const std::lock_guard lock(mutex);
        return std::exchange(posted, {});
    }

    Driver driver;
    CLoginData& login = *CLoginData::ShareLoginData();

private:
    httplib::Server portal;
    std::thread listener;
    std::mutex mutex;
    std::vector<std::string> posted;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handler writes to events and must be gone before
    // that vector is.
    EventSubscriptions subscriptions;
};

std::string ServerListRequest(int uid)
{
    return host::format(R"(/ipay/dogm {"channel":116,"third_token":"","type":1000,"uid":%d,"uid_str":""})", uid);
}
} // namespace

TEST_F(LoginData, RegisteringLeadsThroughALoginToTheServerList)
{
    Type("ann", "secret");
    login.SendRegisterHTTPRequest("ann", "secret");
    const std::string body = R"( {"os":true,"password":"secret","ud":true,"username":"ann","vid":3})";
    EXPECT_THAT(Posted(), ElementsAre("/regist.action" + body));

    // An accepted registration saves the typed pair with the new id and logs in at once with the
    // same body.
    Reply(R"({"type": 2, "result": 0, "uid": 7})");
    EXPECT_EQ(Saved(), "ann/secret/7");
    EXPECT_THAT(Posted(), ElementsAre("/login.action" + body));

    // Without the publisher's login the server list is asked for with the portal's id, 8; with it,
    // the request below carries 0. Separately, account_type 1 marks the account as temporary and 2
    // does not.
    host::settings().publisherLogin = false;
    Reply(R"({"type": 1, "result": 0, "uid": 8, "account_type": 1})");
    EXPECT_EQ(Saved(), "ann/secret/8 temporary");
    EXPECT_THAT(Posted(), ElementsAre(ServerListRequest(8)));

    host::settings().publisherLogin = true;
    Reply(R"({"type": 1, "result": 0, "uid": 8, "account_type": 2})");
    EXPECT_EQ(Saved(), "ann/secret/8");
    EXPECT_THAT(Posted(), ElementsAre(ServerListRequest(0)));
    // 117 belongs to the registration, the two 115s to the logins.
    EXPECT_THAT(Events(), ElementsAre("117", "115", "115"));
}

TEST_F(LoginData, AnUnknownResultEndsALoginButNotARegistration)
{
    Type("ann", "secret");
    // Result 2 is neither success nor a known refusal. A login stops there without an account,
    // while a registration below still saves and logs in, but sends no event.
    Reply(R"({"type": 1, "result": 2, "uid": 7})");
    EXPECT_FALSE(login.HasAccount());
    Reply(R"({"type": 2, "result": 2, "uid": 7})");
    EXPECT_EQ(Saved(), "ann/secret/7");
    EXPECT_THAT(Posted(), ElementsAre(StartsWith("/login.action")));
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(LoginData, ATypedAccountThatWasNotAcceptedNeverReplacesAGuests)
{
    login.SendTestPlayHTTPRequest();
    EXPECT_THAT(Posted(), ElementsAre(R"(/temp.action {"os":true,"ud":true,"vid":3})"));
    Type("half", "typed");
    // A guest's reply brings its own name and password, and these win over the half-typed pair.
    // The password was never typed by the player, so overwriting it would lose the account.
    Reply(R"({"type": 4, "uid": 9, "username": "guest", "password": "only-copy"})");
    EXPECT_THAT(Posted(), ElementsAre(ServerListRequest(9)));

    const std::string accepted = R"({"type": 1, "result": 0, "uid": 9, "account_type": 1})";
    Reply(accepted);
    // Each round has a typed pair refused and then lets a login succeed. Had the refusal left the
    // pair in place, that login would save "wrong" over the guest.
    for (const int type : {1, 2, 5})
    {
        Type("wrong", "wrong");
        Reply(host::format(R"({"type": %d, "result": 1, "message": " no"})", type));
        Reply(accepted);
    }
    EXPECT_EQ(Saved(), "guest/only-copy/9 temporary");
    // The first 115 comes from the guest's reply and the second from the login after it; then each
    // refusal has its own number, 114, 116 or 120, followed by another 115.
    EXPECT_THAT(Events(), ElementsAre("115", "115", "114 no", "115", "116 no", "115", "120 no", "115"));
}

TEST_F(LoginData, AreasWithARoleComeFirstAndThenTheNewest)
{
    // Areas 3 and 2 have a role and sort by opening time, 9 before 3; area 1 comes last although
    // it opened at 5. The text among the areas is skipped, and an is_work of the wrong type does
    // not cost area 2 its place.
    Reply(R"({"type": 1000, "result": 1000, "area": 0, "third_id": 44, "area_list": [
        {"area": 1, "exist_role": 0, "open_time": 5}, "junk", {"area": 2, "exist_role": 1, "open_time": 3, "is_work": {}},
        {"area": 3, "exist_role": 1, "open_time": 9, "area_name": "N", "login_ip": "h", "login_port": 9933,
         "is_work": 2, "client_url": "u"}]})");
    EXPECT_THAT(login.GetServerList(),
                ElementsAre(testing::FieldsAre("N", 3, "h", 9933, 9, 2, 1, "u"), testing::Field(&CServerData::area, 2),
                            testing::Field(&CServerData::area, 1)));
    // Area 0 names no server, so the first of the sorted list stands in.
    EXPECT_EQ(login.GetLastLoginServer(), &login.GetServerList().front());
    EXPECT_EQ(login.thirdPlatformId, 44);

    // A failed reply leaves the earlier list as it was.
    Reply(R"({"type": 1000, "result": 1001})");
    EXPECT_EQ(login.GetServerList().size(), 3u);
    Reply(R"({"type": 1000, "result": 1000, "area": 2, "area_list": [{"area": 1}, {"area": 2}]})");
    EXPECT_EQ(login.lastArea, 2);
    // A list that isn't an array counts as a failure even with result 1000, and leaves no last
    // server to offer.
    Reply(R"({"type": 1000, "result": 1000, "area_list": "none"})");
    EXPECT_EQ(login.GetLastLoginServer(), nullptr);
    EXPECT_THAT(Events(), ElementsAre("119", "118", "119", "118"));
}

TEST_F(LoginData, ARefusedNicknameMustNameItsCharacters)
{
    login.nicknamePending = true;
    // Even an empty answer ends the waiting, though it sends no event.
    login.OnMessage("modify_user_info", {});
    EXPECT_FALSE(login.nicknamePending);
    login.OnMessage("modify_user_info", {{"status", 1053}});
    login.OnMessage("another_command", {{"status", 1000}});
    EXPECT_THAT(Events(), IsEmpty());
    // Only now does the refusal name a character, so it is passed on as "68#"; a success sends the
    // bare 68 and drops the text.
    login.OnMessage("modify_user_info", {{"status", 1053}, {"invalid_str", "#"}});
    login.OnMessage("modify_user_info", {{"status", 1000}, {"invalid_str", "#"}});
    EXPECT_THAT(Events(), ElementsAre("68#", "68"));
}

TEST_F(LoginData, TheDesktopsPublisherLogsTheSamePlayerInEveryTime)
{
    int overlaysHidden = 0;
    SessionLinks().hideSwallowLayer = [&] { ++overlaysHidden; };
    CThirdPlatformDelegate* publisher = CThirdPlatformDelegate::ShareThirdPlatformDelegate();
    publisher->ShowThirdPlatformCenter();
    publisher->ShowThirdPlatformLogin();
    EXPECT_EQ(login.thirdPlatformToken, "") << "the answer comes in a later frame";
    // Posted steps the frames in which the publisher's answer arrives and the request with its
    // token goes out.
    const auto first = Posted();
    EXPECT_NE(login.thirdPlatformToken, "");
    EXPECT_THAT(first, ElementsAre(HasSubstr(login.thirdPlatformToken)));
    publisher->ShowThirdPlatformLogin();
    // Equal requests mean an equal token, and so the same player on each login.
    EXPECT_EQ(Posted(), first);
    EXPECT_EQ(overlaysHidden, 2);

    int logouts = 0;
    // Declared after the counter that its handler refers to, so the subscription ends first.
    EventSubscriptions page;
    page.Add({EVENT_PLATFORM_LOGOUT}, [&](stEventArg*) { ++logouts; });
    host::onPublisherEvent("onLogoutSuccess", {});
    EXPECT_EQ(logouts, 1);
}

TEST(AccountBinding, AGuestBindsThroughThePortalAndTheGameServerIsTold)
{
    test::Session session(server::Options{});
    // The guest account has to come from the portal and not from the publisher.
    host::settings().publisherLogin = false;
    CLoginData& login = *CLoginData::ShareLoginData();
    login.SendTestPlayHTTPRequest();
    // A last server exists only after the guest reply and the server list have both arrived.
    ASSERT_TRUE(session.driver.WaitUntil([&] { return login.GetLastLoginServer() != nullptr; }));
    session.EnterGame();
    ASSERT_TRUE(login.isTemporary);

    // Read before the binding, since the game server is to be told this same id.
    const int uid = login.GetUserData()->userId;
    login.typedAccount = "ann";
    login.typedPassword = "secret";
    login.SendPendingRegisterHTTPRequest(uid, "ann", "secret");
    // The flag drops when the portal accepts the binding; the report to the game server is a
    // further request, hence the Settle.
    ASSERT_TRUE(session.driver.WaitUntil([&] { return !login.isTemporary; }));
    session.Settle();
    EXPECT_EQ(login.GetUserData()->GetAccountName(), "ann");

    // Without a typed pair there is nothing to tell.
    login.OnHTTPMessage(5, host::parseJson(R"({"result": 0})").value());
    session.Settle();
    const auto told = session.server.Requests("modify_tarvo_account");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].params.GetInt("third_id"), uid);
    EXPECT_EQ(told[0].params.GetUtfString("third_account"), "ann");
}
