/*
 * Both digests are the MD5, in hex, of some values, the time in seconds and the salt; the login
 * one joins its values with '&' and passes them on as the check string.
 */
#include "core/net/Signature.h"

#include "platform/host/Digest.h"

std::string RequestSignature(const std::string& check, std::int64_t seconds, const std::string& salt)
{
    // Check "a&b" at second 5 with salt "x" hashes "a&b&5x". An empty check drops its '&' too,
    // giving "5x".
    return host::md5Hex((check.empty() ? "" : check + '&') + std::to_string(seconds) + salt);
}

std::string LoginSignature(const std::string& userName, int clientVersion, int loginType, const std::string& deviceId,
                           std::int64_t seconds, const std::string& salt)
{
    const std::string identity =
        userName + '&' + std::to_string(clientVersion) + '&' + std::to_string(loginType) + '&' + deviceId;
    return RequestSignature(identity, seconds, salt);
}
