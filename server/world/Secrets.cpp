/*
 * Makes random tokens with OpenSSL, and turns secrets into text that carries its own round count
 * and salt, so that MatchesHash can repeat the derivation from the stored text alone and compare
 * the two whole texts.
 */
#include "server/world/Secrets.h"

#include "platform/host/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sstream>
#include <stdexcept>

namespace server
{
namespace
{

constexpr int kTokenBytes = 16;
constexpr int kHashBytes = 32;
// Used for new hashes only: a stored one is checked with the count written in it, so changing this
// leaves old hashes matching.
constexpr int kPasswordRounds = 20'000;

unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

// The rounds, the salt and the PBKDF2 digest, with blanks between them.
std::string Hash(const std::string& secret, int rounds, std::string salt)
{
    std::string digest(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), Bytes(salt), static_cast<int>(salt.size()),
                          rounds, EVP_sha256(), kHashBytes, Bytes(digest)) != 1)
        throw std::runtime_error("cannot hash a secret");
    return std::to_string(rounds) + ' ' + salt + ' ' + host::toHex(digest);
}

} // namespace

std::string RandomToken()
{
    std::string bytes(kTokenBytes, '\0');
    if (RAND_bytes(Bytes(bytes), kTokenBytes) != 1)
        throw std::runtime_error("the system has no randomness");
    return host::toHex(bytes);
}

bool SameSecret(const std::string& one, const std::string& other)
{
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

std::string HashPassword(const std::string& password)
{
    return Hash(password, kPasswordRounds, RandomToken());
}

std::string HashToken(const std::string& token)
{
    return Hash(token, 1, RandomToken());
}

bool MatchesHash(const std::string& secret, const std::string& hash)
{
    int rounds = 0;
    std::string salt;
    // The first two words give the rounds and the salt, which must hold no blank, as RandomToken's
    // digits do not. An empty hash fails at the rounds, before anything is hashed.
    return std::istringstream(hash) >> rounds >> salt && SameSecret(Hash(secret, rounds, salt), hash);
}

} // namespace server
