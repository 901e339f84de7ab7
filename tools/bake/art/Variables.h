// `$name` and `$(arithmetic)` inside the words of an art file.
#pragma once

#include <map>
#include <string>

namespace art
{
using Variables = std::map<std::string, std::string>;

// Replaces every `$name` and `$(...)` in the text. Throws Error, at `where`, for an unknown name or bad arithmetic.
std::string substitute(const std::string& text, const Variables& variables, const std::string& where);
} // namespace art
