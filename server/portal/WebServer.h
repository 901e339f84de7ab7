// The server's HTTP side, on loopback: the portal, and the resource host that offers the served folder. It runs on the
// network thread, and no client waits behind another: a connection costs nothing while its bytes are on their way.
#pragma once

#include <memory>
#include <string>

namespace server
{

class Game;

class WebServer
{
public:
    // Throws when the port cannot be had.
    WebServer(Game& game, int gamePort);
    // Closes every connection and waits for that: nothing of the game is used afterwards. Not for the network thread.
    ~WebServer();

    // "http://127.0.0.1:port".
    const std::string& Address() const { return address; }

    class Doorway;

private:
    std::shared_ptr<Doorway> doorway;
    std::string address;
};

} // namespace server
