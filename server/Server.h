// The local server: portal, resource host, game server and chat service in one object, on loopback. It serves on
// threads of its own from construction to destruction, and may be called from any other thread.
#pragma once

#include "platform/host/Settings.h"
#include "server/Options.h"
#include "server/gateway/Controls.h"

namespace server
{

class ChatService;
class Game;
class Gateway;
class Player;
class WebServer;
class World;

// In the data folder: what a client needs in order to use this server.
constexpr const char* kClientSettingsName = "client-settings.json";

class Server
{
public:
    // Throws a std::exception that says what is wrong: a port in use, a damaged store, missing tables. Raises the
    // process's soft limit of descriptors to its hard one, and admits only as many logins as the descriptors hold.
    explicit Server(Options options = {});
    ~Server();

    host::Settings ClientSettings() const;
    int GamePort() const;

    // The rest is for tests and tools.

    // Reads or changes the state in one transaction. Connected clients get the changed variables and the pushes.
    void Transact(const std::function<void(World&)>& work);
    void WithPlayer(int uid, const std::function<void(Player&)>& work);
    // A player with no account, for use with Execute. Returns the uid.
    int CreatePlayer(Profile profile);
    // Runs a command as that player, with no socket and no signature, and returns the reply.
    sfs::Object Execute(int uid, const std::string& command, const sfs::Object& request = {});

    // Each of these is used up by one request of that command. A login is refused with the reply's "status".
    void FailNext(const std::string& command, Fault fault);
    void AnswerNext(const std::string& command, sfs::Object reply);
    void RefuseNext(const std::string& command, int status) { AnswerNext(command, {{"status", status}}); }
    // While silent, the game server accepts connections and ignores all that they send.
    void SetSilent(bool silent);

    void DropConnections();
    void Push(int uid, const std::string& command, const sfs::Object& params = {});
    void Kick(int uid);
    void Ban(int uid);
    bool IsOnline(int uid) const;

    // In order of arrival; those of one command, or all. Needs Options::recordRequests.
    std::vector<ReceivedRequest> Requests(const std::string& command = {}) const;
    std::size_t RequestCount() const;
    // How many stored documents the game has read so far: the work of a command, which a busy machine cannot bend.
    std::size_t DocumentsRead() const;
    // How many commits have waited for the store's log to be copied into its file.
    std::size_t CommitsThatWaited() const;

private:
    std::unique_ptr<Game> game;
    std::unique_ptr<Gateway> gateway;
    std::unique_ptr<ChatService> chat;
    std::unique_ptr<WebServer> web;
};

} // namespace server
