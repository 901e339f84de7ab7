// Digests as the servers and the table caches expect them.
#pragma once

#include <string>
#include <string_view>

namespace host
{
// Two lowercase hexadecimal digits a byte.
std::string toHex(std::string_view bytes);
// 32 lowercase hexadecimal digits.
std::string md5Hex(std::string_view bytes);
} // namespace host
