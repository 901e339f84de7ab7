// Knows whether anything is still on its way between two links of this process, so that a virtual clock can wait for
// the network exactly as long as it has to. Safe on any thread.
#pragma once

#include <chrono>
#include <memory>

namespace sfs::traffic
{

// True when no connection is being made, and every frame and every close has been handled by the other end.
bool IsQuiet();
// False when that did not happen within the limit.
bool WaitUntilQuiet(std::chrono::milliseconds limit = std::chrono::seconds(60));

// A message whose answer is made elsewhere, after its handler has returned, such as on a thread of the server's own:
// the traffic is not quiet while one is alive, since its answer is still to be sent.
class Pending
{
public:
    Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending();
};

// The rest is the links' book-keeping.
void SetListening(int port, bool listening);

// One end of a connection. Connections to other processes are not followed once they are made.
class End
{
public:
    enum Side
    {
        Caller,
        Acceptor,
    };

    explicit End(Side ownSide);
    End(const End&) = delete;
    End& operator=(const End&) = delete;
    ~End();

    // The ports tell the two ends of one connection from all others.
    void Pair(int callerPort, int acceptorPort);
    void Opened();
    void Sent();
    void Handled();
    void Closing();
    void Closed();

    struct Tally;

private:
    void SetBusy(bool value);

    const Side side;
    bool busy = false; // opening or closing
    bool closing = false;
    int sentBeforePairing = 0;
    std::shared_ptr<Tally> tally;
};

} // namespace sfs::traffic
