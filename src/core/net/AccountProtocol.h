// What the client and the game server agree on about logins, nicknames and passwords.
#pragma once

#include "core/net/Status.h"

constexpr int kLoginVersionUnsupported = 1015;
constexpr int kLoginMaintenance = 1069;

constexpr const char* kCmdSetNickname = "modify_user_info";
constexpr const char* kCmdChangePassword = "modify_user_passwd";

// The "type" of kCmdSetNickname.
enum eNicknameRequest
{
    NICKNAME_FIRST = 1,
    NICKNAME_CHANGE = 2,
};

constexpr int kStatusInvalidNickname = 1053;
constexpr int kStatusNicknameTaken = 1084;
constexpr int kStatusNicknameAlreadySet = 1109;
