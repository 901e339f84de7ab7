// Social sharing. A desktop has no social platforms, so its menu offers the clipboard and a file. Game thread only.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace share
{
// Texts by key, in the order of adding.
using Dictionary = std::vector<std::pair<std::string, std::string>>;

enum class State
{
    Success = 1,
    Failure = 2,
    Cancelled = 3
};

// What the game has set up for the social platforms, which a port to a phone hands to them.
struct Configuration
{
    std::string appKey;
    bool usesServerKeys = false;
    std::map<int, Dictionary> platforms;
};

void open(const std::string& appKey, bool usesServerKeys);
void configurePlatform(int platform, Dictionary keys = {});
const Configuration& configuration();

// Where a tablet's pop-over menu points. The desktop's menu is always a sheet in the middle.
struct MenuAnchor
{
    engine::Vec2 point;
    int arrowDirection = 0;
};

// Shows the menu over the running scene, and calls back once when the player has chosen or cancelled.
void showMenu(const Dictionary& content, MenuAnchor anchor, std::function<void(State)> done);

// A short message over the running scene, which goes by itself.
void toast(const std::string& text);

// In the writable folder: what the menu's file choice writes, one "key: text" line for each entry.
constexpr const char* kSharedFileName = "shared.txt";
} // namespace share
