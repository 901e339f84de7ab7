// The HTTP client. Transfers run in parallel off the game thread; each calls back once, on the game thread, in a
// later frame. Only http and https addresses are fetched, and certificates are verified.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine::http
{
struct Response
{
    // True when the exchange completed with a 2xx status.
    bool succeeded = false;
    // The HTTP status, or 0 when no reply arrived.
    long status = 0;
    std::string body;
    // Why it failed. A host that cannot be reached gives a text containing "Failed to connect to".
    std::string error;
};

using Callback = std::function<void(const Response&)>;

// Sets the limits of later requests: for connecting, and for a server that has gone silent. At first 30 s and 60 s.
void setTimeouts(std::chrono::seconds connect, std::chrono::seconds read);

void get(const std::string& url, Callback done);
// Sends the body as it stands, without encoding it.
void post(const std::string& url, std::string body, Callback done);

// Abandons the transfers in flight, without calling back. For the end of the program.
void shutDown();
} // namespace engine::http
