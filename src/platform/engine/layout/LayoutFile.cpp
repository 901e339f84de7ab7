/*
 * Turns the JSON text of a layout into flat lists of items, channels and timelines, and remembers
 * the result for each path. Every check throws on failure, and parse turns whatever was thrown
 * into null, so callers get a whole layout or none. The tree is read before the timelines, because
 * each track is checked against the finished list of items.
 */
#include "platform/engine/layout/LayoutFile.h"

#include "platform/engine/files/Files.h"
#include "platform/engine/files/Missing.h"
#include "platform/host/Json.h"

#include <algorithm>
#include <stdexcept>

namespace engine
{
namespace
{
using Property = LayoutFile::Property;
using Names = std::initializer_list<std::string_view>;

// Also keeps z well within the range of an int, to which readItem casts it.
constexpr double kLargestNumber = 1e6;
constexpr float kLargestFont = 512;

// In the order of their enumerations.
const Names kKinds = {"node", "sprite", "slice", "label", "veil"};
const Names kProperties = {"position", "scale", "rotation", "opacity", "colour", "visible", "picture", "text"};
const Names kEases = {"linear", "smooth", "in", "out", "back", "step"};
const Names kAlignments = {"left", "centre", "right"};
// Picture and text have no entry of their own here, as readValue returns before it looks one up
// for them.
constexpr std::array<LayoutFile::Numbers, LayoutFile::kPropertyCount> kDefaults = {
    {{0, 0}, {1, 1}, {0}, {1}, {255, 255, 255}, {1}}};

// JsonCpp throws as well, for a value of the wrong type.
void require(bool condition)
{
    if (!condition)
        throw std::runtime_error("corrupt layout");
}

template <class Enum>
Enum readChoice(const Json::Value& json, Names names, Enum fallback)
{
    // A missing choice takes the fallback, but an unknown word makes the whole file corrupt.
    if (json.isNull())
        return fallback;
    const auto found = std::ranges::find(names, json.asString());
    require(found != names.end());
    // The place in the list is the enumerator's value: "label" stands at 3, which is Kind::Label.
    return static_cast<Enum>(found - names.begin());
}

float readNumber(const Json::Value& json)
{
    // A missing number is null, which JsonCpp reads as 0.
    require(std::abs(json.asDouble()) <= kLargestNumber);
    return json.asFloat();
}

const Json::Value& asList(const Json::Value& json)
{
    // Null passes as an empty list, so "children", "tracks" and "ambient" may be left out.
    require(json.isNull() || json.isArray());
    return json;
}

LayoutFile::Numbers readNumbers(const Json::Value& json, LayoutFile::Numbers numbers = {})
{
    // A bare number fills the first entry and zeroes the others, while a short list keeps the
    // defaults it does not cover. For a scale, [2] gives {2, 1, 0}, but 2 gives {2, 0, 0}.
    if (!json.isArray())
        return json.isNull() ? numbers : LayoutFile::Numbers{readNumber(json)};
    require(json.size() <= numbers.size());
    for (Json::ArrayIndex i = 0; i < json.size(); ++i)
        numbers[i] = readNumber(json[i]);
    return numbers;
}

LayoutFile::Value readValue(const Json::Value& json, Property property)
{
    if (property == Property::Picture || property == Property::Text)
        return {{}, json.asString()};
    return {readNumbers(json, kDefaults[static_cast<size_t>(property)]), {}};
}

void readItem(LayoutFile& file, const Json::Value& json, size_t parent)
{
    require(json.isObject());
    LayoutFile::Item item;
    item.kind = readChoice(json["kind"], kKinds, LayoutFile::Kind::Node);
    item.parent = parent;
    item.className = json["class"].asString();
    item.member = json["member"].asString();
    const auto size = readNumbers(json["size"]);
    item.size = {size[0], size[1]};
    // Asks for the key itself, because a missing anchor and [0, 0] read as the same numbers, and
    // only a missing one leaves the node's default in place.
    if (const auto anchor = readNumbers(json["anchor"]); json.isMember("anchor"))
        item.anchor = Vec2{anchor[0], anchor[1]};
    item.z = static_cast<int>(readNumber(json["z"]));
    item.fontSize = std::clamp(readNumber(json.get("fontSize", 24)), 1.0f, kLargestFont);
    item.align = readChoice(json["align"], kAlignments, HAlign::Centre);
    item.outlineColour = readNumbers(json["outlineColour"]);
    item.outlineWidth = readNumber(json["outlineWidth"]);
    for (size_t i = 0; i < item.rest.size(); ++i)
        item.rest[i] = readValue(json[std::string(kProperties.begin()[i])], static_cast<Property>(i));

    // The item is stored before its children are read, which gives the order that tracks count in.
    // A root with children A and B, where A has a child C, yields root 0, A 1, C 2, B 3. The
    // children get an index and not a reference, since the list may move in memory as it grows.
    const size_t index = file.items.size();
    file.items.push_back(std::move(item));
    for (const Json::Value& child : asList(json["children"]))
        readItem(file, child, index);
}

LayoutFile::Track readTrack(LayoutFile& file, const Json::Value& json)
{
    const LayoutFile::Channel channel{json["node"].asUInt(),
                                      readChoice(json["property"], kProperties, Property::Position)};
    // Refuses the root as well as numbers beyond the list, so a player never looks up its null
    // entry for the root.
    require(channel.item > 0 && channel.item < file.items.size());
    LayoutFile::Track track;
    // Tracks that move the same property of the same node share one channel, across all timelines.
    // If none is found, the result equals the size of the list, which is the index that the new
    // channel then gets.
    track.channel = std::ranges::find(file.channels, channel) - file.channels.begin();
    if (track.channel == file.channels.size())
        file.channels.push_back(channel);
    track.ease = readChoice(json["ease"], kEases, LayoutFile::Ease::Linear);
    for (const Json::Value& key : asList(json["keys"]))
        track.keys.push_back({readNumber(key[0]), readValue(key[1], channel.property)});
    // Equal times are allowed and make a jump: with keys at 0, 1 and 1, the last one holds from
    // time 1 on.
    require(!track.keys.empty() && std::ranges::is_sorted(track.keys, {}, &LayoutFile::Keyframe::time));
    return track;
}

LayoutFile::Timeline readTimeline(LayoutFile& file, const Json::Value& json)
{
    LayoutFile::Timeline timeline{readNumber(json["duration"]), json["next"].asString(), {}};
    for (const Json::Value& track : asList(json["tracks"]))
        timeline.tracks.push_back(readTrack(file, track));
    return timeline;
}
} // namespace

std::shared_ptr<const LayoutFile> LayoutFile::parse(std::string_view name, const std::string& text)
try
{
    const Json::Value json = host::parseJson(text).value();
    auto file = std::make_shared<LayoutFile>();
    file->name = name;
    readItem(*file, json["root"], 0);
    for (const std::string& timeline : json["timelines"].getMemberNames())
        file->timelines[timeline] = readTimeline(*file, json["timelines"][timeline]);
    for (const Json::Value& timeline : asList(json["ambient"]))
        file->ambient.push_back(readTimeline(*file, timeline));
    // Not checked against the timelines; TimelinePlayer::run reports a name it does not find.
    file->defaultTimeline = json["default"].asString();
    return file;
}
catch (const std::exception&)
{
    return nullptr;
}

std::shared_ptr<const LayoutFile> LayoutFile::read(std::string_view name)
{
    struct Entry
    {
        std::filesystem::file_time_type written;
        std::shared_ptr<const LayoutFile> file;
    };
    static std::map<std::string, Entry> cache;

    // The resource update may replace a file while the game runs.
    const std::string path = files::fullPath(name);
    std::error_code absent;
    const auto written = std::filesystem::last_write_time(path, absent);
    // Creates an empty entry for a new path, so a file that is absent at first is tried again at
    // the next call.
    Entry& entry = cache[path];
    // If the file's time cannot be read, the earlier result stays in use. A changed file that no
    // longer parses replaces it with null. Layouts already built keep the file they were made from
    // through their own pointer.
    if (!absent && (!entry.file || entry.written != written))
        entry = {written, parse(name, files::read(name).value_or(""))};
    if (!entry.file)
        reportMissing("layout", name);
    return entry.file;
}
} // namespace engine
