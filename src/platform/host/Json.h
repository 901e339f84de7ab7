// JSON from outside, read without exceptions.
#pragma once

#include <json/json.h>
#include <optional>
#include <string_view>

namespace host
{
// Nothing when the text is not JSON or is nested too deeply.
std::optional<Json::Value> parseJson(std::string_view text);
} // namespace host
