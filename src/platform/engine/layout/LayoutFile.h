// A layout file, parsed and checked. It is JSON:
//
//     {"root": NODE, "timelines": {"name": TIMELINE}, "ambient": [TIMELINE], "default": "name"}
//     NODE      {"kind", "class", "member", "position", "size", "anchor", "scale", "rotation", "opacity", "visible",
//     "z",
//                "colour", "picture", "text", "fontSize", "align", "outlineColour", "outlineWidth", "children": [NODE]}
//     TIMELINE  {"duration", "next", "tracks": [{"node", "property", "ease", "keys": [[time, value]]}]}
//
// A track names its node by its place in a walk of the tree, parents first; the root, 0, is the game's to move.
// Ambient timelines loop beside whichever timeline runs.
#pragma once

#include "platform/engine/scene/Label.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
struct LayoutFile
{
    enum class Kind
    {
        Node,
        Sprite,
        Slice,
        Label,
        Veil
    };

    enum class Property
    {
        Position,
        Scale,
        Rotation,
        Opacity,
        Colour,
        // From here on a value holds until the next key.
        Visible,
        Picture,
        Text
    };
    static constexpr size_t kPropertyCount = 8;

    enum class Ease
    {
        Linear,
        Smooth,
        In,
        Out,
        Back,
        Step
    };

    using Numbers = std::array<float, 3>;

    struct Value
    {
        Numbers numbers{};
        std::string text;
    };

    struct Item
    {
        Kind kind = Kind::Node;
        size_t parent = 0;
        std::string className;
        std::string member;
        Size size;
        std::optional<Vec2> anchor;
        int z = 0;
        float fontSize = 0;
        HAlign align = HAlign::Centre;
        Numbers outlineColour{};
        float outlineWidth = 0;
        // Each property's value while no timeline moves it.
        std::array<Value, kPropertyCount> rest;

        const Value& restOf(Property property) const { return rest[static_cast<size_t>(property)]; }
    };

    // One property of one node that some timeline moves.
    struct Channel
    {
        size_t item = 0;
        Property property = Property::Position;

        bool operator==(const Channel&) const = default;
    };

    struct Keyframe
    {
        float time = 0;
        Value value;
    };

    struct Track
    {
        size_t channel = 0;
        Ease ease = Ease::Linear;
        // In order of time; never empty.
        std::vector<Keyframe> keys;
    };

    struct Timeline
    {
        float duration = 0;
        // Starts when this one ends.
        std::string next;
        std::vector<Track> tracks;
    };

    // Null, and reported, when the file is missing or corrupt. A file is parsed once, until it changes.
    static std::shared_ptr<const LayoutFile> read(std::string_view name);
    // Null when the text is no layout.
    static std::shared_ptr<const LayoutFile> parse(std::string_view name, const std::string& text);

    std::string name;
    // The root first, and parents before their children.
    std::vector<Item> items;
    std::vector<Channel> channels;
    std::map<std::string, Timeline, std::less<>> timelines;
    std::vector<Timeline> ambient;
    std::string defaultTimeline;
};
} // namespace engine
