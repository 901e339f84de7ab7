// The state of the chat: who may log in, the one room's latest lines, and how far each player has read.
#pragma once

#include "server/Feature.h"

namespace server
{

constexpr int kWorldRoomId = 1;

class WorldRoom
{
public:
    explicit WorldRoom(World& itsWorld) : world(itsWorld) {}

    // A player's account is the uid as a text. The password is the same at every login, so that the chat can come
    // back after the game has logged in again.
    std::string PasswordOf(int uid);
    // The uid, or 0.
    int Admit(const std::string& account, const std::string& password);

    // Keeps a line and returns it: "id", "sender" and "text".
    Object Say(int uid, const std::string& text);
    // Oldest first.
    std::vector<Object> Lines();
    Json::Value& LastRead(int uid) { return world.GetPlayer(uid).State("chat")["read"]; }

    // Clients believe the kind and the name that lead a text, so a player's must be that player's own.
    bool MaySay(int uid, const std::string& text);

private:
    World& world;
};

} // namespace server
