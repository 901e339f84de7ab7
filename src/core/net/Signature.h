// What client and game server must agree on to log in and to sign: the zone, the login types and the two digests.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kGameZone = "zqZone";

enum eLoginType
{
    LOGIN_TYPE_ACCOUNT = 1000,
    LOGIN_TYPE_THIRD_PLATFORM = 1001,
    LOGIN_TYPE_TOKEN = 1002,
};

// The "tsh" of a request. The check string is not sent: the server builds it again from the request's values.
std::string RequestSignature(const std::string& check, std::int64_t seconds, const std::string& salt);

// The "tsh" of a login.
std::string LoginSignature(const std::string& userName, int clientVersion, int loginType, const std::string& deviceId,
                           std::int64_t seconds, const std::string& salt);
