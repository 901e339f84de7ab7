// What the chat client and the chat service say to each other: typed objects in the game server's frames, each with
// its kind under "op". An answer has the kind of its request, and a "code".
#pragma once

namespace chat
{
constexpr const char* kOpLogin = "login";   // "account", "password"
constexpr const char* kOpEnter = "enter";   // "room", "count" -> "history": so many lines already read; "read"
constexpr const char* kOpListen = "listen"; // "room", "after": every later line comes as kOpLine, old ones first
constexpr const char* kOpLeave = "leave";   // "room"
constexpr const char* kOpSend = "send";     // "room", "text" -> "id"
constexpr const char* kOpRead = "read";     // "id": the last line read. Not answered.
constexpr const char* kOpLine = "line";     // from the service: "id", "sender", "text"

constexpr int kCodeOk = 0;
constexpr int kCodeRefused = 300;
constexpr int kCodeLoginFailed = 400;
constexpr int kCodeNoConnection = 700;
} // namespace chat
