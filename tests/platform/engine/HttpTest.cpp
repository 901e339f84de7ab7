/*
 * Runs the http calls against an httplib server on the loopback address, which listens on a thread
 * of its own for the length of a test. A test sends requests with the callback from Record(),
 * steps the driver so that the replies are delivered, then reads them from replies.
 */
#include "platform/engine/http/Http.h"

#include "support/Driver.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <latch>
#include <thread>

using namespace engine;
using testing::HasSubstr;

namespace
{
class HttpTest : public testing::Test
{
protected:
    HttpTest()
    {
        server.Post("/echo", [](auto& request, auto& reply) { reply.set_content(request.body, "text/plain"); });
        server.Get("/file", [](auto&, auto& reply) { reply.set_redirect("file:///etc/passwd"); });
        server.Get("/meet", [this](auto&, auto&) { meeting.arrive_and_wait(); });
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        listener = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~HttpTest() override { server.stop(); }

    // Takes the calling thread for the game thread; callbacks must come back on it, so replies
    // needs no lock.
    http::Callback Record()
    {
        return [this, gameThread = std::this_thread::get_id()](const http::Response& response) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            replies.push_back(response);
        };
    }

    Driver driver;
    // A /meet handler waits until two have arrived: two requests are answered only if both are in
    // flight at once, and a single one stays silent.
    std::latch meeting{2};
    httplib::Server server;
    // Declared after server and meeting so that it is joined before they are destroyed; the join
    // ends because the destructor has called server.stop().
    std::jthread listener;
    std::string address;
    std::vector<http::Response> replies;
};

TEST_F(HttpTest, PostsTheBodyAsItStandsAndCallsBackInALaterFrame)
{
    // The length keeps what follows the embedded zero: 18 bytes up to the brace, the zero, the
    // newline and the literal's own terminator make 21.
    const std::string body("key={\"a\":\"霜 &%\"}\0\n", 21);
    http::post(address + "/echo", body, Record());
    EXPECT_TRUE(replies.empty());
    driver.Step();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].succeeded);
    EXPECT_EQ(replies[0].body, body);
}

TEST_F(HttpTest, RequestsRunInParallel)
{
    http::get(address + "/meet", Record());
    http::get(address + "/meet", Record());
    driver.Step();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].succeeded && replies[1].succeeded);
}

TEST_F(HttpTest, BadStatusesHostsAndProtocolsFail)
{
    const std::pair<std::string, std::string> cases[] = {{address + "/absent", "404"},
                                                         {"http://127.0.0.1:1/", "Failed to connect to"},
                                                         {"file:///etc/passwd", "file"},
                                                         {address + "/file", "file"},
                                                         {"", ""}};
    for (const auto& [url, error] : cases)
    {
        replies.clear();
        http::get(url, Record());
        driver.Step();
        ASSERT_EQ(replies.size(), 1u) << url;
        EXPECT_FALSE(replies[0].succeeded) << url;
        EXPECT_THAT(replies[0].error, HasSubstr(error));
        EXPECT_EQ(replies[0].body, "");
    }
}

TEST_F(HttpTest, AReplyThatBreaksOffKeepsNoneOfItsBody)
{
    // 4,194,304 bytes are promised; the provider writes 2,097,152 and returns false, so the
    // transfer fails with part of the body already sent.
    constexpr std::size_t kPromised = 4 << 20;
    server.Get("/broken", [](auto&, auto& reply) {
        reply.set_content_provider(kPromised, "application/octet-stream", [](std::size_t, std::size_t, auto& sink) {
            const std::string half(kPromised / 2, 'x');
            sink.write(half.data(), half.size());
            return false;
        });
    });
    http::get(address + "/broken", Record());
    driver.Step();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].succeeded);
    EXPECT_EQ(replies[0].body.size(), 0u);
}

TEST_F(HttpTest, SilentServerTimesOutAndShutDownDropsCallbacks)
{
    http::setTimeouts(std::chrono::seconds(1), std::chrono::seconds(1));
    http::get(address + "/meet", Record());
    driver.Step();
    // Frees the waiting handler before the first ASSERT, which may leave the test early; a handler
    // still blocked would keep the listener from being joined.
    meeting.count_down();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].succeeded);

    http::post(address + "/echo", "late", Record());
    http::shutDown();
    driver.Step();
    EXPECT_EQ(replies.size(), 1u);
}
} // namespace
