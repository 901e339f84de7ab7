// Secrets bound to this device. They all come from one random key, which is made on first use and kept outside the
// game's writable folder in a file that only its owner can read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host
{
// "device.key" in $FROSTMOOR_KEY_DIR, or else in the game's folder in the user's XDG configuration folder.
std::filesystem::path deviceKeyFile();

// AES-256-GCM: a random nonce, the cipher text and the tag. Nothing when the key cannot be read or stored.
std::optional<std::string> seal(std::string_view plain);
// Nothing when the bytes were altered, or were not sealed on this device.
std::optional<std::string> unseal(std::string_view sealed);

// 32 hexadecimal digits that stay the same on this device, and say nothing of the key or of another purpose's digits.
// Empty when the key cannot be read or stored.
std::string deviceSecret(std::string_view purpose);
} // namespace host
