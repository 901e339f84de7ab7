// Another client of a local server, beside the game's own session: it speaks the protocol directly, and every call
// returns once the server has answered.
#pragma once

#include "platform/sfs/Client.h"
#include "server/Server.h"

namespace test
{

class Peer
{
public:
    explicit Peer(server::Server& server);

    // Each gives 1000 or the code of the refusal. The publisher's users are made on first use.
    int LogInAs(const std::string& publisherUser, const std::string& token = "test-token");
    // The device id "ud" is "peer" unless `params` has one.
    int LogIn(int type, sfs::Object params, const std::string& userName = {});

    sfs::Object Signed(sfs::Object request, const std::string& check = {});
    // Sends the request as it stands, and returns the reply.
    sfs::Object Send(const std::string& command, const sfs::Object& request);
    void Drain();
    // The last reply or push of that name; empty when none came.
    sfs::Object Received(const std::string& command) const;

    sfs::Client client;
    std::string salt;
    sfs::Object loginData;
    // What arrived, in order: "variables", "login", the name of a command, or why the connection was lost.
    std::vector<std::string> heard;

private:
    server::Server& server;
    int loginStatus = 0;
    int requestsSigned = 0;
    std::map<std::string, sfs::Object> replies;
};

} // namespace test
