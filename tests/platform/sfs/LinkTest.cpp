/*
 * Checks that a client which sends 200 frames in one write cannot hold up another client that
 * sends a single one. The listener is opened with port 0 and the two plain sockets connect to the
 * port it reports. Messages are handled away from the test's own thread, so the list of handled
 * senders is shared under a mutex and the test waits on a condition variable for it to grow.
 */
#include "platform/sfs/Link.h"
#include "platform/sfs/Codec.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

int ConnectTo(int port)
{
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    EXPECT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    return raw;
}

TEST(NetworkLink, APeerThatSendsManyFramesAtOnceTakesTurnsWithTheOthers)
{
    constexpr int kFrames = 200;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> handled;
    const sfs::Listener listener(0, [&](const auto&) {
        sfs::LinkHandlers handlers;
        handlers.received = [&](const sfs::Object& message) {
            std::this_thread::sleep_for(1ms); // as long as a request may take
            const std::scoped_lock lock(mutex);
            handled.push_back(message.GetUtfString("from"));
            changed.notify_all();
        };
        return handlers;
    });
    const int busy = ConnectTo(listener.Port());
    const int other = ConnectTo(listener.Port());

    std::string many;
    for (int i = 0; i < kFrames; ++i)
        many += sfs::EncodeFrame({{"from", "busy"}});
    ASSERT_EQ(write(busy, many.data(), many.size()), static_cast<ssize_t>(many.size()));
    std::unique_lock lock(mutex);
    // The other client may write only once the busy one is being served, or it could win simply by
    // coming first.
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return !handled.empty(); }));
    // The handler needs this mutex to record a message, so it must be free during the write.
    lock.unlock();
    const std::string one = sfs::EncodeFrame({{"from", "other"}});
    ASSERT_EQ(write(other, one.data(), one.size()), static_cast<ssize_t>(one.size()));
    lock.lock();
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return handled.size() == kFrames + 1u; }));

    const auto place = std::ranges::find(handled, "other") - handled.begin();
    // In plain order of arrival the single frame would stand at index 200; taking turns brings it
    // near the front. The bound of 100 leaves time for the frame to arrive.
    EXPECT_LT(place, kFrames / 2);
    lock.unlock();
    close(busy);
    close(other);
}

} // namespace
