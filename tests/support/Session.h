// A local server and the game's session with it, over real sockets and on virtual time, with no screens of its own:
// the sample tables are loaded, and an empty scene holds the waiting layer. One per test.
#pragma once

#include "server/Server.h"
#include "support/Driver.h"

namespace test
{

// A server in memory that records its requests and rolls the same dice in every run. The client's settings point at
// it. Journeys, which log in by touch, need only this, made after their Driver.
class LocalServer : public server::Server
{
public:
    explicit LocalServer(server::Profile profile = server::Profile::New) : LocalServer({.profile = profile}) {}
    explicit LocalServer(server::Options options);
};

// Lets time pass until what is under way has been answered; a request that gets no answer is left waiting.
void Settle(Driver& driver);

class Session
{
public:
    // Logs in as a player of that profile.
    explicit Session(server::Profile profile);
    // Does not log in yet.
    explicit Session(server::Options options);
    ~Session();

    // Gets the server list as the publisher's local player, then EnterGame. A failed login fails the test.
    void LogIn();
    // Chooses the listed area, connects and settles.
    void EnterGame();
    void Settle() { test::Settle(driver); }
    // Sends a request through the session, so that the models hear the reply too, and returns the reply.
    sfs::Object Request(const std::string& command, sfs::Object request = {}, const std::string& check = {});
    // The player's state on the server.
    void WithPlayer(const std::function<void(server::Player&)>& work) { server.WithPlayer(uid, work); }

    Driver driver;
    LocalServer server;
    engine::Scene* const scene;
    int uid = 0; // once logged in
};

} // namespace test
