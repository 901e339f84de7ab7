// The server's HTTP side, on loopback: the portal, and the resource host that offers the served folder.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib
{
class Server;
}

namespace server
{

class Game;

class WebServer
{
public:
    // Throws when the port cannot be had.
    WebServer(Game& game, int gamePort);
    ~WebServer();

    // "http://127.0.0.1:port".
    const std::string& Address() const { return address; }

private:
    void Bind(int port);

    std::unique_ptr<httplib::Server> http;
    std::string address;
    std::thread thread;
};

} // namespace server
