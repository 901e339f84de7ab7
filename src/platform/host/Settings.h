// What differs between one deployment of the game and another, read from one JSON file at run time.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace host
{
struct Settings
{
    // "http://host:port" or "https://host", without a path.
    std::string portalHost;
    // Where the list of areas comes from, when that is not the portal host.
    std::string serverListHost;
    // Where the pet museum's pages are.
    std::string webHost;
    // The chat service: a host name or address, and its port. Without a host there is no chat.
    std::string chatHost;
    int chatPort = 0;
    std::string signingSalt;
    // The Java class of the activity, with slashes.
    std::string activityClass;
    // "loginMode": "publisher" logs in through the publisher's SDK, "account" with the portal's own accounts.
    bool publisherLogin = true;
    // The share layer's keys and addresses, by name.
    std::map<std::string, std::string> share;
};

// The settings in force. They are set before the game starts.
Settings& settings();

// Nothing when the file cannot be used; the error then names the key at fault.
std::optional<Settings> loadSettings(const std::filesystem::path& file, std::string& error);
[[nodiscard]] bool saveSettings(const std::filesystem::path& file, const Settings& values);

bool isWebAddress(std::string_view address);
} // namespace host
