// The portal and the resource host over real HTTP, and the client's portal helper against them.
#include "core/events/EventHandleQueue.h"
#include "core/net/HttpProcessing.h"
#include "core/net/LoadingSprite.h"
#include "core/net/PortalProtocol.h"
#include "core/net/Signature.h"
#include "core/net/Status.h"
#include "platform/engine/http/Http.h"
#include "platform/host/Clock.h"
#include "platform/host/Disk.h"
#include "platform/host/Json.h"
#include "support/Peer.h"
#include "support/Session.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <thread>
#include <unistd.h>

namespace
{

using testing::ElementsAre;

// Answers one HTTP request with the given status and body.
class CannedHost
{
public:
    // Port 0 lets the system pick a free port, and getsockname reads it back for the address.
    // Since listen comes before the thread starts, a client may connect at once and wait in the
    // queue until Serve accepts it.
    CannedHost(int status, const std::string& body)
    {
        sockaddr_in bound{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t size = sizeof(bound);
        EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&bound), size), 0);
        getsockname(listening, reinterpret_cast<sockaddr*>(&bound), &size);
        listen(listening, 1);
        address = "http://127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
        // Without a Content-Length, the end of the body is marked by closing the connection, which
        // Serve does after writing.
        thread = std::thread(&CannedHost::Serve, this,
                             "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n\r\n" + body);
    }

    // What it received, once it is done.
    std::string Finish()
    {
        // Call this exactly once for each host. The join makes it right to read what the other
        // thread wrote, and a thread that is destroyed without being joined ends the program.
        thread.join();
        close(listening);
        return request;
    }

    std::string address;

private:
    void Serve(const std::string& response)
    {
        const int connection = accept(listening, nullptr, nullptr);
        // The client keeps its connection open while it waits for the answer, so reading to the
        // end of the stream would hang both sides. The "}\n" that closes the helper's form body is
        // the signal to stop.
        for (char byte = 0; !request.ends_with("}\n") && read(connection, &byte, 1) == 1;)
            request += byte;
        EXPECT_GT(write(connection, response.data(), response.size()), 0);
        close(connection);
    }

    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    std::string request;
    std::thread thread;
};

// The fixture is itself the helper's delegate. Replies and failures go into the same list, so a
// test sees how many outcomes a request had and in which order.
struct Portal : testing::Test, CHTTPDelegate
{
    Portal()
    {
        driver.HostScene();
        helper.AddMessageDelegate(this);
        subscriptions.Add({EVENT_PORTAL_REQUEST_FAILED}, [this](stEventArg*) { outcomes.push_back(kFailed); });
    }
    // The helper is shared and outlives the fixture, so it must not keep a pointer to it.
    ~Portal() override { helper.RemoveMessageDelegate(this); }

    bool OnHTTPMessage(int type, const Json::Value& value) override
    {
        outcomes.push_back(type);
        reply = value;
        return true;
    }

    Json::Value Post(const std::string& url, const std::string& json)
    {
        // Clearing first means that a failed exchange returns an empty value and not the previous
        // reply. The waiting layer has to be up between sending and the step that delivers the
        // outcome.
        reply = {};
        helper.httpSendData(host::parseJson(json).value(), url);
        EXPECT_TRUE(CLoadingSprite::SharedWaitingLayer()->isVisible());
        driver.Step();
        EXPECT_FALSE(CLoadingSprite::SharedWaitingLayer()->isVisible());
        return reply;
    }

    engine::http::Response Get(const std::string& url)
    {
        engine::http::Response got;
        // The callback writes to a local by reference, so the step must deliver the response
        // before this method returns.
        engine::http::get(url, [&](const auto& response) { got = response; });
        driver.Step();
        return got;
    }

    static constexpr int kFailed = -1;
    Driver driver;
    HttpProcessing& helper = *HttpProcessing::sharedHttpProcessing();
    EventSubscriptions subscriptions;
    std::vector<int> outcomes;
    Json::Value reply;
};

TEST_F(Portal, EveryExchangeEndsInOneReplyOrOneFailure)
{
    // Each row is a status, a body and the one expected outcome. A missing type counts as 0, while
    // a type that is text or too large for an int, a body that is no object, or a status of 500 is
    // a failure.
    const std::tuple<int, const char*, int> cases[] = {
        {200, R"({"type":4})", 4}, {200, "{}", 0},           {500, R"({"type":4})", kFailed},
        {200, "", kFailed},        {200, "<html>", kFailed}, {200, R"({"type":"4"})", kFailed},
        {200, "[4]", kFailed},     {200, "7", kFailed},      {200, R"({"type":1e40})", kFailed},
    };
    std::string closedAddress;
    for (const auto& [status, body, outcome] : cases)
    {
        outcomes.clear();
        CannedHost host(status, body);
        // The address outlives its host, so the post after the loop reaches a port where nobody
        // listens any more.
        Post(closedAddress = host.address, R"({"b": "x&y z", "a": 1})");
        // The keys arrive sorted, and the "&" is sent as it is, unescaped.
        EXPECT_THAT(host.Finish(), testing::EndsWith("\r\n\r\nkey={\"a\":1,\"b\":\"x&y z\"}\n"));
        EXPECT_THAT(outcomes, ElementsAre(outcome)) << body;
    }
    outcomes.clear();
    Post(closedAddress, "{}");
    EXPECT_THAT(outcomes, ElementsAre(kFailed));
    EXPECT_EQ(helper.GetFailureCount(), 7);
}

TEST_F(Portal, OnlyAGuestInTheGameCanBindItOnceToAFreeName)
{
    test::LocalServer server;
    const std::string host = host::settings().portalHost;
    // Gives the portal's result, or -1 when there was no reply. The texts are pasted into the JSON
    // as they are, so they must hold no quotes or backslashes. The whole reply stays in the
    // fixture for further checks.
    const auto result = [&](const char* path, const std::string& name, const std::string& password, int uid = 0) {
        const std::string keys =
            R"({"ud":"phone","username":")" + name + R"(","password":")" + password + R"(","uid":)";
        return Post(host + path, keys + std::to_string(uid) + "}").get("result", -1).asInt();
    };
    EXPECT_EQ(result("/regist.action", "ann", "short"), 1);
    // The password contains characters that mean something in a form, and it must arrive whole.
    EXPECT_EQ(result("/regist.action", "ann", "a&b=c%20"), 0);
    const int ann = reply["uid"].asInt();
    EXPECT_EQ(result("/regist.action", "ann", "secret2"), 1);
    EXPECT_EQ(result("/login.action", "ann", "secret2"), 1);
    // A registered account is not a guest and cannot be bound.
    EXPECT_EQ(result("/bind.action", "bob", "secret2", ann), 1);

    const Json::Value guest = Post(host + "/temp.action", "{}");
    const int uid = guest["uid"].asInt();
    EXPECT_EQ(result("/login.action", guest["username"].asString(), guest["password"].asString()), 0);
    EXPECT_EQ(reply["account_type"], 1);
    // Anyone can name the guest's uid, but only the guest is logged in as it.
    EXPECT_EQ(result("/bind.action", "bob", "secret2", uid), 1);
    EXPECT_EQ(reply["message"], "请进入游戏后再绑定账号！");
    test::Peer player(server);
    ASSERT_EQ(player.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", guest["password"].asString()}, {"ud", "phone"}},
                           guest["username"].asString()),
              kStatusOk);
    // With the guest now in the game, the name is what decides: "ann" is taken, "bob" is free, and
    // after that the account is no longer a guest, so "cat" fails too.
    EXPECT_EQ(result("/bind.action", "ann", "secret2", uid), 1);
    EXPECT_EQ(result("/bind.action", "bob", "secret2", uid), 0);
    EXPECT_EQ(result("/bind.action", "cat", "secret2", uid), 1);
    // Binding replaces the guest's name, but the uid stays the same, so the player keeps his place
    // in the game.
    EXPECT_EQ(result("/login.action", guest["username"].asString(), "secret2"), 1);
    EXPECT_EQ(result("/login.action", "bob", "secret2"), 0);
    EXPECT_EQ(reply["uid"], uid);
    EXPECT_EQ(reply["account_type"], 0);
}

TEST_F(Portal, GuessingPasswordsAndMakingGuestsOrAccountsAreLimited)
{
    // Each limit is a count and a number of seconds: two registrations in 60 seconds, for example,
    // which is why advancing the clock by 60 lets "dan" in.
    const test::LocalServer server(
        {.failedLoginsByAccount = {2, 600}, .guestsByClient = {2, 60}, .registrationsByClient = {2, 60}});
    const std::string host = host::settings().portalHost;
    const auto post = [&](const char* path, const std::string& name, const std::string& password) {
        Post(host + path, R"({"username":")" + name + R"(","password":")" + password + R"("})");
        return reply.get("message", "").asString();
    };
    const auto logIn = [&](const std::string& name, const std::string& password) {
        return post("/login.action", name, password);
    };
    // Refused names cost nothing; the third account of the minute is not made.
    EXPECT_EQ(post("/regist.action", "ann", "short"), "密码格式不正确！");
    EXPECT_EQ(post("/regist.action", "ann", "secret1"), "");
    EXPECT_EQ(post("/regist.action", "ann", "secret1"), "账号已存在！");
    EXPECT_EQ(post("/regist.action", "cat", "secret1"), "");
    EXPECT_EQ(post("/regist.action", "dan", "secret1"), "注册过于频繁，请稍后再试！");
    // An account that was never made gets the same answer as a wrong password.
    EXPECT_EQ(logIn("dan", "secret1"), "账号或密码错误！");
    host::advanceClock(60);
    EXPECT_EQ(post("/regist.action", "dan", "secret1"), "");

    EXPECT_EQ(logIn("ann", "guess1"), "账号或密码错误！");
    EXPECT_EQ(logIn("ann", "guess2"), "账号或密码错误！");
    // After two failures even the right password is refused. "bob" is counted apart and still gets
    // the ordinary answer.
    EXPECT_EQ(logIn("ann", "secret1"), "登录失败次数过多，请稍后再试！");
    EXPECT_EQ(logIn("bob", "guess1"), "账号或密码错误！");

    for (int guest = 0; guest < 3; ++guest)
        Post(host + "/temp.action", "{}");
    // The list also holds the outcomes of the posts above, so only the last three are compared.
    // The assertion guards the iterators against reaching before the start.
    ASSERT_GE(outcomes.size(), 3u);
    EXPECT_THAT(std::vector(outcomes.end() - 3, outcomes.end()),
                ElementsAre(PORTAL_TEST_PLAY, PORTAL_TEST_PLAY, kFailed));
}

TEST_F(Portal, TheResourceHostListsAndServesItsFolderAndNothingElse)
{
    const TempFolder folder;
    // Works on a copy, so the files added here do not touch the installed folder. "outside" lies
    // beside the served folder, one ".." away from it.
    std::filesystem::copy(host::installFolder() / "served", folder / "served");
    ASSERT_TRUE(host::writeFile(folder / "served/a.txt", "abc"));
    ASSERT_TRUE(host::writeFile(folder / "outside", "secret"));
    const test::LocalServer server({.servedFolder = folder / "served"});
    const std::string base =
        Post(host::settings().portalHost + "/ipay/dogm", "{}")["area_list"][0]["client_url"].asString() + "10/";

    const std::string list = Get(base + "updateFileList.txt").body;
    // The list gives the first seven hex digits as a decimal number: 9 * 16^6 = 150994944, plus
    // 0x1509 = 5385, makes 151000329.
    EXPECT_THAT(list, testing::HasSubstr("a.txt|151000329\n")); // the MD5 of "abc" begins with 9001509
    EXPECT_THAT(list, testing::HasSubstr("checkfiles.aps|"));
    EXPECT_EQ(Get(base + "a.txt").body, "abc");
    // Decoded, these are a missing file, "../outside", ".." and "a.txt" followed by a zero byte,
    // which would name the real file if the text were cut there.
    for (const char* name : {"b.txt", "..%2Foutside", "%2E%2E", "a.txt%00"})
        EXPECT_EQ(Get(base + name).status, 404) << name;
}

} // namespace
