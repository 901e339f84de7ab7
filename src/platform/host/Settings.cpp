/*
 * Reads the settings from a JSON object and writes them back. One table drives the text keys in
 * both directions, while the port, the login mode and the share entries are handled one by one.
 * Loading fills a value of its own and returns it only when every check has passed, so the
 * settings in force change only when a caller assigns the result.
 */
#include "platform/host/Settings.h"

#include "platform/host/Disk.h"
#include "platform/host/Fresh.h"
#include "platform/host/Json.h"

namespace host
{
namespace
{
// Ties a JSON key to the member that it fills. A key that is not required may be absent and then
// leaves its member empty; when present, it is checked like the others.
struct TextKey
{
    const char* name;
    std::string Settings::*value;
    bool required;
    bool isAddress;
};

constexpr TextKey kTextKeys[] = {
    {"portalHost", &Settings::portalHost, true, true},    {"serverListHost", &Settings::serverListHost, false, true},
    {"webHost", &Settings::webHost, false, true},         {"chatHost", &Settings::chatHost, false, false},
    {"signingSalt", &Settings::signingSalt, true, false}, {"activityClass", &Settings::activityClass, false, false},
};

std::string fault(const std::string& key, const char* expected)
{
    return '"' + key + "\" must be " + expected;
}

// Returns what is wrong, or an empty text.
std::string read(const Json::Value& root, Settings& values)
{
    for (const TextKey& key : kTextKeys)
    {
        if (!key.required && !root.isMember(key.name))
            continue;
        // A required key that is absent reads as null, which is no string, so it ends in this
        // fault too.
        if (!root[key.name].isString())
            return fault(key.name, "a text");
        values.*key.value = root[key.name].asString();
        if (key.isAddress && !isWebAddress(values.*key.value))
            return fault(key.name, "an http:// or https:// address");
    }

    // An absent port reads as 0. The isUInt test must come first, because asUInt throws on a
    // negative number or a text; 70000 passes it and fails the range.
    const Json::Value port = root.get("chatPort", 0);
    if (!port.isUInt() || port.asUInt() > UINT16_MAX)
        return fault("chatPort", "a port number");
    values.chatPort = port.asInt();

    const Json::Value mode = root.get("loginMode", "publisher");
    if (mode != "publisher" && mode != "account")
        return fault("loginMode", R"("publisher" or "account")");
    values.publisherLogin = mode == "publisher";

    const Json::Value share = root.get("share", Json::objectValue);
    if (!share.isObject())
        return fault("share", "an object");
    for (const std::string& name : share.getMemberNames())
    {
        if (!share[name].isString())
            return fault("share." + name, "a text");
        values.share[name] = share[name].asString();
    }
    return {};
}
} // namespace

Settings& settings()
{
    static fresh::Fresh<Settings> current;
    return current.value;
}

std::optional<Settings> loadSettings(const std::filesystem::path& file, std::string& error)
{
    const auto text = readFile(file);
    // An unreadable file is parsed as an empty text, but the tests below ask about the file first,
    // so the error names the real cause.
    const auto root = parseJson(text.value_or(""));
    Settings values;
    if (!text)
        error = "cannot be read";
    else if (!root || !root->isObject())
        error = "is not a JSON object";
    else
        error = read(*root, values);
    if (error.empty())
        return values;
    // The caller gets the path and the reason in one text, as in: game.json: "chatPort" must be a
    // port number.
    error = file.string() + ": " + error;
    return std::nullopt;
}

bool saveSettings(const std::filesystem::path& file, const Settings& values)
{
    Json::Value root;
    // Empty optional keys are left out, because reading refuses an address that is present but
    // empty. Required keys are written even when empty.
    for (const TextKey& key : kTextKeys)
        if (key.required || !(values.*key.value).empty())
            root[key.name] = values.*key.value;
    root["chatPort"] = values.chatPort;
    root["loginMode"] = values.publisherLogin ? "publisher" : "account";
    for (const auto& [name, value] : values.share)
        root["share"][name] = value;
    return writeFile(file, root.toStyledString());
}

bool isWebAddress(std::string_view address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}
} // namespace host
