// Content that the game asked for and that is absent or corrupt. In play it is logged once, and the game goes on.
#pragma once

#include <functional>
#include <string_view>

namespace engine
{
// The kind is a word such as "picture" or "timeline".
void reportMissing(std::string_view kind, std::string_view name);

// Tests hear of each report, once, instead of the log.
void setMissingHandler(std::function<void(std::string_view kind, std::string_view name)> handler);
} // namespace engine
