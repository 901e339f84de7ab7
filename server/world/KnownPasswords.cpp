#include "server/world/KnownPasswords.h"

#include "platform/host/Clock.h"
#include "server/world/Secrets.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdexcept>

namespace server
{
namespace
{

// Long enough for a start of the game, its portal login and then its game login, or a guest's making and its first
// login; short enough that a password found right is not kept in memory, even as a digest, for long after.
constexpr std::time_t kKnownFor = 300;

} // namespace

KnownPasswords::KnownPasswords() : key(RandomToken() + RandomToken()) {}

bool KnownPasswords::Has(int uid, const std::string& secret, const std::string& stored)
{
    ForgetOld(host::nowSeconds());
    const auto found = known.find(uid);
    return found != known.end() && SameSecret(found->second.digest, Digest(uid, secret, stored));
}

void KnownPasswords::Remember(int uid, const std::string& secret, const std::string& stored)
{
    const std::time_t now = host::nowSeconds();
    ForgetOld(now);
    known[uid] = {Digest(uid, secret, stored), now};
    remembered.emplace_back(now, uid);
}

std::string KnownPasswords::Digest(int uid, const std::string& secret, const std::string& stored) const
{
    const std::string text = std::to_string(uid) + '\n' + secret + '\n' + stored;
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(),
              reinterpret_cast<unsigned char*>(digest.data()), &length))
        throw std::runtime_error("cannot digest a password");
    digest.resize(length);
    return digest;
}

// Each account is remembered anew at each right password, so only the latest of its times counts.
void KnownPasswords::ForgetOld(std::time_t now)
{
    for (; !remembered.empty() && remembered.front().first <= now - kKnownFor; remembered.pop_front())
    {
        const auto [since, uid] = remembered.front();
        if (const auto found = known.find(uid); found != known.end() && found->second.since == since)
            known.erase(found);
    }
}

} // namespace server
