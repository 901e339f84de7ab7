/*
 * Encrypts and decrypts texts with AES-256-GCM and derives digits for a purpose with HMAC-SHA256,
 * under one key of 32 bytes read from a file at each call. Sealing and deviceSecret make the key
 * when there is none; unsealing only reads it, since a new key could open nothing sealed before.
 * Both directions of the cipher share runCipher, and a failed step ends as nothing or as an empty
 * text.
 */
#include "platform/host/KeyStore.h"

#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "platform/host/Log.h"

#include <cstdlib>
#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace host
{
namespace
{
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kSecretSize = 16;

enum Direction
{
    kDecrypt = 0,
    kEncrypt = 1
};

unsigned char* bytesOf(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> randomBytes(int count)
{
    std::string bytes(count, '\0');
    return RAND_bytes(bytesOf(bytes), count) == 1 ? std::optional(bytes) : std::nullopt;
}

// The key store has no start of its own, so each look at the key first clears what a killed write of it left.
std::optional<std::string> storedKey()
{
    removeCutShortWrites(deviceKeyFile());
    const auto key = readFile(deviceKeyFile());
    // A file of any other length counts as no key, so a shortened one is never used.
    return key && key->size() == kKeySize ? key : std::nullopt;
}

// A key file that cannot be read as a key may still be mended by hand, with the player that it names and the password
// sealed under it: it is left as it is, and the game runs without a key.
std::optional<std::string> storedOrNewKey()
{
    if (auto key = storedKey())
        return key;
    std::error_code error;
    // Only a path that is surely absent may get a new key. A dangling link counts as present
    // because links are not followed, and a folder that may not be entered gives a type other than
    // not_found.
    if (std::filesystem::symlink_status(deviceKeyFile(), error).type() != std::filesystem::file_type::not_found)
    {
        logError("keystore", deviceKeyFile().string() + " is no key; running without one");
        return std::nullopt;
    }
    auto key = randomBytes(kKeySize);
    // The key is handed out only once it is stored; what was sealed under an unsaved key could not
    // be opened later.
    if (key && writeFile(deviceKeyFile(), *key, Durability::Synced))
        return key;
    logError("keystore", "cannot write " + deviceKeyFile().string());
    return std::nullopt;
}

// Encrypting fills the tag in; decrypting checks it.
std::optional<std::string> runCipher(Direction direction, std::string_view key, std::string_view nonce,
                                     std::string_view input, std::string& tag)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    // GCM adds no padding, so the output is as long as the input.
    std::string output(input.size(), '\0');
    int written = 0;
    // The order matters: decrypting sets the expected tag before the final step, which checks it,
    // and encrypting can read the tag only after that step. The first failure ends the chain, so
    // text whose tag does not match is dropped and not returned.
    const bool ok =
        cipher && EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce), direction) == 1 &&
        EVP_CipherUpdate(cipher, bytesOf(output), &written, bytesOf(input), static_cast<int>(input.size())) == 1 &&
        (direction == kEncrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1) &&
        EVP_CipherFinal_ex(cipher, bytesOf(output) + written, &written) == 1 &&
        (direction == kDecrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1);
    return ok ? std::optional(output) : std::nullopt;
}

std::filesystem::path folderFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}
} // namespace

std::filesystem::path deviceKeyFile()
{
    std::filesystem::path folder = folderFromEnvironment("FROSTMOOR_KEY_DIR");
    if (folder.empty())
    {
        // An unset variable and an empty one count the same. With only HOME=/home/u set, the file
        // is /home/u/.config/frostmoor/device.key.
        const std::filesystem::path config = folderFromEnvironment("XDG_CONFIG_HOME");
        folder = (config.empty() ? folderFromEnvironment("HOME") / ".config" : config) / "frostmoor";
    }
    return folder / "device.key";
}

std::optional<std::string> seal(std::string_view plain)
{
    const auto key = storedOrNewKey();
    // GCM must not meet the same nonce twice under one key, so each call draws a new one and
    // stores it in front. A text of 5 bytes seals to 12 + 5 + 16 = 33 bytes.
    const auto nonce = randomBytes(kNonceSize);
    std::string tag(kTagSize, '\0');
    const auto cipherText = key && nonce ? runCipher(kEncrypt, *key, *nonce, plain, tag) : std::nullopt;
    return cipherText ? std::optional(*nonce + *cipherText + tag) : std::nullopt;
}

std::optional<std::string> unseal(std::string_view sealed)
{
    const auto key = storedKey();
    // An empty text seals to 28 bytes, the least that can be valid. The check also keeps the sizes
    // subtracted below from wrapping round.
    if (!key || sealed.size() < kNonceSize + kTagSize)
        return std::nullopt;
    std::string tag(sealed.substr(sealed.size() - kTagSize));
    const std::string_view cipherText = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    return runCipher(kDecrypt, *key, sealed.substr(0, kNonceSize), cipherText, tag);
}

std::string deviceSecret(std::string_view purpose)
{
    const auto key = storedOrNewKey();
    // HMAC writes its whole digest, 32 bytes for SHA-256, into this buffer. The first 16 of them
    // become the 32 digits.
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    if (!key || !HMAC(EVP_sha256(), key->data(), kKeySize, bytesOf(purpose), purpose.size(), bytesOf(digest), nullptr))
        return {};
    return toHex(digest.substr(0, kSecretSize));
}
} // namespace host
