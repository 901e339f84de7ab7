// What the client and the portal agree on: the kinds of reply, their results, and how keys are read.
#pragma once

#include <json/json.h>

enum ePortalMessage
{
    PORTAL_LOGIN = 1,
    PORTAL_REGISTER = 2,
    PORTAL_TEST_PLAY = 4,
    PORTAL_BIND = 5,
    PORTAL_SERVER_LIST = 1000,
};

constexpr int kResultAccepted = 0;
constexpr int kResultRefused = 1;
constexpr int kTemporaryAccountType = 1;
constexpr int kPortalGameId = 3;

// A key that is missing, or of another kind, reads as zero or empty.
inline int NumberAt(const Json::Value& object, const char* key)
{
    return object[key].isInt() ? object[key].asInt() : 0;
}

inline std::string TextAt(const Json::Value& object, const char* key)
{
    return object[key].isString() ? object[key].asString() : "";
}
