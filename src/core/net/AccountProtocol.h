// What the client and the game server agree on about logins, nicknames and passwords.
#pragma once

#include "core/net/Status.h"

#include <cstddef>

constexpr int kLoginVersionUnsupported = 1015;
constexpr int kLoginMaintenance = 1069;

constexpr const char* kCmdSetNickname = "modify_user_info";
constexpr const char* kCmdChangePassword = "modify_user_passwd";

// In bytes. The portal refuses a new account's shorter password, and the client asks for one as long.
constexpr std::size_t kShortestPassword = 6;

// The "type" of kCmdSetNickname.
enum eNicknameRequest
{
    NICKNAME_FIRST = 1,
    NICKNAME_CHANGE = 2,
};

constexpr int kStatusInvalidNickname = 1053;
constexpr int kStatusNicknameTaken = 1084;
constexpr int kStatusNicknameAlreadySet = 1109;
