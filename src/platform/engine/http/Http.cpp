/*
 * Runs HTTP transfers on one background thread with libcurl's multi interface. On the game thread,
 * send files the callback under a number, sets up the transfer and queues it under a mutex. The
 * worker admits queued transfers, drives them, and turns each outcome into a Response, which is
 * posted back to the game thread. There the number finds the callback again. The callback map is
 * touched only on the game thread, and the two threads meet in the arrivals queue and in posted
 * work.
 */
#include "platform/engine/http/Http.h"

#include "platform/engine/scene/Scheduler.h"
#include "platform/host/Fresh.h"

#include <curl/curl.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine::http
{
namespace
{
constexpr size_t kLargestBody = 256 * 1024 * 1024;
constexpr long kConnectionsPerHost = 6;
constexpr long kMostRedirects = 5;
constexpr int kIdleMilliseconds = 1000;
constexpr const char* kProtocols = "http,https";
constexpr const char* kUnreachable = "Failed to connect to";

// Lives on the heap and must stay in place: libcurl holds the addresses of its error buffer, its
// response body and the bytes it sends.
struct Transfer
{
    uint64_t id = 0;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
    std::string sent;
    std::array<char, CURL_ERROR_SIZE> error{};
    Response response;
    BackgroundWork work;
};

// Callbacks may hold nodes, so they never leave the game thread; a transfer only carries its callback's number.
std::map<uint64_t, Callback>& waitingCallbacks()
{
    // Never destroyed, so it stays usable while the program exits.
    static auto* callbacks = new std::map<uint64_t, Callback>;
    return *callbacks;
}

void deliver(uint64_t id, Response response)
{
    postToGameThread([id, response = std::move(response)] {
        // The callback leaves the map before it runs, so it runs at most once and may itself start
        // requests, which change the map. A number without an entry, or an empty callback, is
        // passed over.
        if (const auto waiting = waitingCallbacks().extract(id); waiting && waiting.mapped())
            waiting.mapped()(response);
    });
}

void finish(Transfer& transfer, CURLcode result)
{
    Response& response = transfer.response;
    curl_easy_getinfo(transfer.handle.get(), CURLINFO_RESPONSE_CODE, &response.status);
    // Integer division picks out the 2xx range: 204 gives 2, 404 gives 4.
    response.succeeded = result == CURLE_OK && response.status / 100 == 2;
    if (result != CURLE_OK)
    {
        // What arrived of a reply that broke off, or went over the size cap, is of no use: it goes at once.
        std::string().swap(response.body);
        // The error buffer begins zeroed, so a first character of 0 means that libcurl left no
        // detail and its general text has to do.
        response.error = transfer.error[0] != 0 ? transfer.error.data() : curl_easy_strerror(result);
    }
    else if (!response.succeeded)
        response.error = "HTTP status " + std::to_string(response.status);
    // The game looks for these words, and libcurl's own wording varies by version.
    if (result == CURLE_COULDNT_CONNECT && response.error.find(kUnreachable) == std::string::npos)
        response.error = kUnreachable + (" the host: " + response.error);
    deliver(transfer.id, std::move(response));
}

// One thread that drives all transfers.
class Worker
{
public:
    Worker()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
        // Started last, because the thread uses the multi handle straight away.
        thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    ~Worker()
    {
        // The order matters. The thread must have ended before this one touches the multi handle,
        // and the wakeup spares waiting out the poll. The transfers are then detached before the
        // multi handle goes, and freed with the members. Their callbacks are not told.
        thread.request_stop();
        curl_multi_wakeup(multi);
        thread.join();
        for (const auto& [handle, transfer] : active)
            curl_multi_remove_handle(multi, handle);
        curl_multi_cleanup(multi);
    }

    void add(std::unique_ptr<Transfer> transfer)
    {
        const std::lock_guard lock(mutex);
        arrivals.push_back(std::move(transfer));
        // Cuts short a poll that could otherwise last a full kIdleMilliseconds. If the worker is
        // not polling yet, its next poll returns at once, so the arrival is not left waiting.
        curl_multi_wakeup(multi);
    }

private:
    void run(const std::stop_token& stop)
    {
        while (!stop.stop_requested())
        {
            admitArrivals();
            int count = 0;
            curl_multi_perform(multi, &count);
            while (const CURLMsg* message = curl_multi_info_read(multi, &count))
            {
                // Copied out first, as the message does not survive the removal of its handle.
                // Erasing the entry comes last, since it frees the transfer that finish reads.
                CURL* handle = message->easy_handle;
                finish(*active.at(handle), message->data.result);
                curl_multi_remove_handle(multi, handle);
                active.erase(handle);
            }
            curl_multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
        }
    }

    void admitArrivals()
    {
        const std::lock_guard lock(mutex);
        for (auto& transfer : arrivals)
        {
            // Read before the transfer is moved into the map, where the handle serves as its key.
            CURL* handle = transfer->handle.get();
            if (curl_multi_add_handle(multi, handle) == CURLM_OK)
                active[handle] = std::move(transfer);
            else
                finish(*transfer, CURLE_FAILED_INIT);
        }
        arrivals.clear();
    }

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> arrivals;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::jthread thread;
};

std::optional<Worker> worker;
long connectSeconds = 30;
long readSeconds = 60;
// Not set back on a fresh start: a late answer to an old request must not match the number of a
// new one.
uint64_t lastId = 0;

// An answer that comes later finds no callback, and is dropped.
const fresh::Forget forgetCallbacks([] {
    waitingCallbacks().clear();
    connectSeconds = 30;
    readSeconds = 60;
});

size_t appendBody(char* bytes, size_t, size_t count, void* target)
{
    auto& body = *static_cast<std::string*>(target);
    // Returning less than was offered makes libcurl abort the transfer with an error. A body of
    // exactly kLargestBody is still accepted; one byte more is not.
    if (body.size() + count > kLargestBody)
        return 0;
    body.append(bytes, count);
    return count;
}

// The local server is never behind a proxy, whatever the environment says.
std::string hostsWithoutProxy()
{
    const char* given = std::getenv("no_proxy");
    const std::string hosts = given ? given : "";
    return hosts == "*" ? hosts : "localhost,127.0.0.1," + hosts;
}

void configure(Transfer& transfer, const std::string& url)
{
    CURL* handle = transfer.handle.get();
    // libcurl copies the text options, so the strings passed here may be temporary. The error
    // buffer and the body target are not copied.
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    // A request that began with https may not be redirected to plain http.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("https:") ? "https" : kProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    // Keeps libcurl from using signals for timeouts, which do not go well with threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Requests are rare, and an idle connection would only tie up the server.
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    // Together with the next option this ends a transfer that stays below one byte a second for
    // readSeconds. A long download that keeps moving is not cut off.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, readSeconds);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer.error.data());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer.response.body);
}

void send(const std::string& url, std::optional<std::string> body, Callback done)
{
    if (!worker)
    {
        worker.emplace();
        // Registered after the libraries' own exit handlers, so the thread ends before they run.
        std::atexit([] { worker.reset(); });
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = ++lastId;
    waitingCallbacks()[transfer->id] = std::move(done);
    configure(*transfer, url);
    if (body)
    {
        // libcurl does not copy the posted bytes, so the transfer owns them until it ends. The
        // length is given explicitly because the body may contain zero bytes.
        transfer->sent = std::move(*body);
        const auto length = static_cast<curl_off_t>(transfer->sent.size());
        curl_easy_setopt(transfer->handle.get(), CURLOPT_POSTFIELDSIZE_LARGE, length);
        curl_easy_setopt(transfer->handle.get(), CURLOPT_POSTFIELDS, transfer->sent.data());
    }
    worker->add(std::move(transfer));
}
} // namespace

void setTimeouts(std::chrono::seconds connect, std::chrono::seconds read)
{
    connectSeconds = connect.count();
    readSeconds = read.count();
}

void get(const std::string& url, Callback done)
{
    send(url, std::nullopt, std::move(done));
}

void post(const std::string& url, std::string body, Callback done)
{
    send(url, std::move(body), std::move(done));
}

void shutDown()
{
    // Waits for the thread to end. Answers already posted then find no callback. A later request
    // would build a new worker.
    worker.reset();
    waitingCallbacks().clear();
}
} // namespace engine::http
