/*
 * Wraps OpenSSL's MD5, in one call or piece by piece, and writes the result as hexadecimal text.
 */
#include "platform/host/Digest.h"

#include <openssl/evp.h>

namespace host
{
std::string toHex(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    // Byte 0xaf gives "af". The byte must be unsigned, or values from 0x80 could shift to a
    // negative index.
    for (const unsigned char byte : bytes)
        text.append({kDigits[byte >> 4], kDigits[byte & 15]});
    return text;
}

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    return toHex({reinterpret_cast<const char*>(digest), length});
}

struct Md5::Context
{
    Context() { EVP_DigestInit_ex(state, EVP_md5(), nullptr); }
    ~Context() { EVP_MD_CTX_free(state); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Set before the constructor's body runs, which needs it. The context owns it alone, hence no
    // copying.
    EVP_MD_CTX* const state = EVP_MD_CTX_new();
};

Md5::Md5() : context(std::make_unique<Context>()) {}
// Defined here because unique_ptr can only delete a complete Context.
Md5::~Md5() = default;

void Md5::Add(std::string_view bytes)
{
    EVP_DigestUpdate(context->state, bytes.data(), bytes.size());
}

std::string Md5::Hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(context->state, digest, &length);
    return toHex({reinterpret_cast<const char*>(digest), length});
}
} // namespace host
