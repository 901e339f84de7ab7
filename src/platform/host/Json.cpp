#include "platform/host/Json.h"

#include <memory>

namespace host
{
std::optional<Json::Value> parseJson(std::string_view text)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 100;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    try
    {
        if (reader->parse(text.data(), text.data() + text.size(), &root, nullptr))
            return root;
    }
    catch (const Json::Exception&)
    {
        // The reader reports nesting beyond its limit by throwing.
    }
    return std::nullopt;
}
} // namespace host
