// The state in which a player starts.
#pragma once

#include <optional>
#include <string_view>

namespace server
{

enum class Profile
{
    New,     // has not chosen a nick or begun the guide
    Veteran, // has finished the guide, and is well stocked
    Other,   // one of the players that the world comes with
};

// "new" or "veteran".
inline std::optional<Profile> ParseProfile(std::string_view name)
{
    if (name == "new")
        return Profile::New;
    return name == "veteran" ? std::optional(Profile::Veteran) : std::nullopt;
}

// The other players have consecutive uids, the weakest first. Accounts get the uids after theirs.
constexpr int kFirstOtherUid = 100001;
constexpr int kOtherPlayers = 16;
constexpr int kFirstAccountUid = kFirstOtherUid + kOtherPlayers;

} // namespace server
