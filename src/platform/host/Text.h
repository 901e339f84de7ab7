// Bounded formatting, and stepping through UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace host
{
// printf into a string. The pattern is always our own text, never one from a table or a server.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

// The bytes of the character that starts the text: at least 1 and never past the end, or 0 for an empty text.
size_t firstCharacterLength(std::string_view text);
size_t lastCharacterLength(std::string_view text);
size_t characterCount(std::string_view text);
std::string_view firstCharacters(std::string_view text, size_t count);
} // namespace host
