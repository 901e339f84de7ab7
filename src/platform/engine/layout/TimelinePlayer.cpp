/*
 * Works out, for each tick of its clock, the value of every channel and gives the changed ones to
 * the nodes. Ambient loops are laid over the resting values, and the running timeline over those.
 * A run shows its opening pose at once; the clock then carries it through an optional tween to its
 * end, where the callback is called and the next timeline may follow. Whatever changes playing, or
 * takes the node into or out of the scene, must call updateClock afterwards.
 */
#include "platform/engine/layout/TimelinePlayer.h"

#include "platform/engine/files/Missing.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>

namespace engine
{
namespace
{
using Ease = LayoutFile::Ease;
using Numbers = LayoutFile::Numbers;
using Property = LayoutFile::Property;

// Sixty frames of 1/60 s must make a second, whatever the rounding.
constexpr double kTolerance = 1e-5;
constexpr float kOvershoot = 1.7f;

float eased(Ease ease, float share)
{
    const float left = 1 - share;
    switch (ease)
    {
    case Ease::Linear:
        return share;
    case Ease::Smooth:
        return share * share * (3 - 2 * share);
    case Ease::In:
        return share * share;
    case Ease::Out:
        return 1 - left * left;
    case Ease::Back:
        // Starts at 0, passes 1 on the way, peaks at about 1.1 near a share of 0.58 and settles at
        // 1.
        return 1 + left * left * (kOvershoot - (kOvershoot + 1) * left);
    // Holds the earlier key's value until the next key is reached.
    case Ease::Step:
        break;
    }
    return 0;
}

Numbers between(const Numbers& from, const Numbers& to, float share)
{
    return {std::lerp(from[0], to[0], share), std::lerp(from[1], to[1], share), std::lerp(from[2], to[2], share)};
}

bool glides(Property property)
{
    // Depends on the order of the enumeration: a property that can be blended has to stand before
    // Visible.
    return property < Property::Visible;
}

uint8_t toByte(float value)
{
    // The clamp matters for Ease::Back, whose overshoot can take a colour past 255; without it the
    // value would not fit the byte.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}
} // namespace

Color toLayoutColor(const Numbers& numbers)
{
    return {toByte(numbers[0]), toByte(numbers[1]), toByte(numbers[2])};
}

void applyLayoutValue(Node& node, Property property, const Numbers& numbers, std::string_view text)
{
    switch (property)
    {
    case Property::Position:
        return node.setPosition({numbers[0], numbers[1]});
    case Property::Scale:
        return node.setScale(numbers[0], numbers[1]);
    case Property::Rotation:
        return node.setRotation(numbers[0]);
    case Property::Opacity:
        // The file gives opacity from 0 to 1, so 0.5 becomes 127.5 and is rounded to 128.
        return node.setOpacity(toByte(numbers[0] * 255));
    case Property::Colour:
        return node.setColor(toLayoutColor(numbers));
    case Property::Visible:
        return node.setVisible(numbers[0] != 0);
    case Property::Picture:
        if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->shownPicture() != text)
            sprite->setPicture(text);
        return;
    case Property::Text:
        if (auto* label = dynamic_cast<Label*>(&node); label && label->getString() != text)
            label->setString(text);
        return;
    }
}

// The count of channels is read through the member file, since the parameter has been moved from;
// this works because file is declared before channels.
TimelinePlayer::TimelinePlayer(std::shared_ptr<const LayoutFile> layoutFile, std::vector<Ref<Node>> layoutNodes)
    : file(std::move(layoutFile)), nodes(std::move(layoutNodes)), channels(file->channels.size())
{
    setContentSize(file->items.front().size);
    // The nodes already have their resting values from makeNode, so the pose shown next touches
    // only what an ambient loop changes.
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i].shown = channels[i].wanted = restOf(i);
    showPose();
}

void TimelinePlayer::run(std::string_view timelineName, float tweenSeconds)
{
    name = std::string(timelineName);
    const auto found = file->timelines.find(name);
    // The pointer stays good, because the player shares ownership of the file and cannot change
    // it.
    timeline = found == file->timelines.end() ? nullptr : &found->second;
    if (!timeline)
        reportMissing("timeline", file->name + ":" + name);
    tween = timeline ? std::max(tweenSeconds, 0.0f) : 0;
    // Time starts below zero during a tween: with 0.5 seconds it runs from -0.5 to 0, and the
    // timeline itself begins at 0.
    elapsed = -tween;
    playing = justStarted = true;
    // Taken from what is on the screen, so a timeline that interrupts another glides on from the
    // middle of its movement.
    for (ChannelState& channel : channels)
        channel.beforeTween = channel.shown;
    showPose();
    updateClock();
}

Node* TimelinePlayer::member(std::string_view memberName) const
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!memberName.empty() && file->items[i].member == memberName)
            return i == 0 ? getParent() : nodes[i].get();
    return nullptr;
}

void TimelinePlayer::onEnter()
{
    Node::onEnter();
    updateClock();
}

void TimelinePlayer::onExit()
{
    Node::onExit();
    updateClock();
}

void TimelinePlayer::updateClock()
{
    // Ambient loops keep the clock going after the timeline has ended. A clock that is already
    // active is left alone.
    if (!isRunning() || (!playing && file->ambient.empty()))
        clock.stop();
    else if (!clock.isActive())
        clock.start(0, [this](float seconds) { advance(seconds); });
}

void TimelinePlayer::advance(float seconds)
{
    // Counts on across timelines, so that starting one does not make the ambient loops jump.
    age += seconds;
    if (playing)
        elapsed += seconds;
    // Comes before complete, so the callback finds the nodes in the pose reached at the end.
    showPose();
    // The first tick may still belong to the frame that started the timeline.
    if (!std::exchange(justStarted, false) && playing && elapsed + kTolerance >= (timeline ? timeline->duration : 0))
        complete();
}

void TimelinePlayer::complete()
{
    // The callback may remove the layout, and this player with it, while the function still needs
    // its members.
    const Ref<Node> alive = this;
    // Cleared before the callback, so that playing is true again below only if the callback
    // started a timeline, which then takes the place of next.
    playing = false;
    // A copy, since the callback may replace itself.
    if (const auto callback = completed)
        callback();
    // A timeline that names itself as next loops. Since run never completes anything itself, even
    // one of no length waits for a later tick.
    if (!playing && timeline && !timeline->next.empty())
        run(timeline->next, 0);
    updateClock();
}

TimelinePlayer::Pose TimelinePlayer::restOf(size_t channel) const
{
    const auto [item, property] = file->channels[channel];
    const LayoutFile::Value& rest = file->items[item].restOf(property);
    // The text is a view into the file's own string, which lives as long as the player holds the
    // file.
    return {rest.numbers, rest.text};
}

TimelinePlayer::Pose TimelinePlayer::poseAt(const LayoutFile::Track& track, Property property, float time)
{
    // Finds the first key later than the time. With keys at 0 and 2 worth 0 and 10, time 0.5 lies
    // between them, and a linear ease gives a share of 0.25 and so 2.5. The two times always
    // differ, so the division below is never by zero.
    const auto after = std::ranges::upper_bound(track.keys, time, {}, &LayoutFile::Keyframe::time);
    const auto& before = after == track.keys.begin() ? *after : *(after - 1);
    // Before the first key its value holds, and after the last key that one's.
    if (after == track.keys.begin() || after == track.keys.end() || !glides(property))
        return {before.value.numbers, before.value.text};
    const float share = eased(track.ease, (time - before.time) / (after->time - before.time));
    return {between(before.value.numbers, after->value.numbers, share), {}};
}

void TimelinePlayer::want(const LayoutFile::Timeline& source, float time)
{
    for (const LayoutFile::Track& track : source.tracks)
        channels[track.channel].wanted = poseAt(track, file->channels[track.channel].property, time);
}

void TimelinePlayer::showPose()
{
    // What a timeline does not move is at rest; an unknown timeline leaves everything as it is.
    for (size_t i = 0; timeline && i < channels.size(); ++i)
        channels[i].wanted = restOf(i);
    // A loop of 2 seconds at age 5 stands at 1. One without a length stays at its start, as fmod
    // by zero gives no number.
    for (const LayoutFile::Timeline& loop : file->ambient)
        want(loop, loop.duration > 0 ? static_cast<float>(std::fmod(age, loop.duration)) : 0);
    // Comes after the loops, so the timeline wins where both move a channel. During a tween the
    // time is held at 0, which makes the opening pose the target of the glide.
    if (timeline)
        want(*timeline, static_cast<float>(std::max(elapsed + kTolerance, 0.0)));

    for (size_t i = 0; i < channels.size(); ++i)
    {
        const auto [item, property] = file->channels[i];
        Pose pose = channels[i].wanted;
        // With a tween of 2 and elapsed at -0.5, the share is 0.75. Elapsed is negative only when
        // tween is above zero, so the division holds. Visibility, pictures and texts switch at
        // once.
        if (elapsed < 0 && glides(property))
            pose.numbers =
                between(channels[i].beforeTween.numbers, pose.numbers, static_cast<float>(1 + elapsed / tween));
        // Stores the new pose and compares the old one with it, so a node is touched only when its
        // channel changes.
        if (std::exchange(channels[i].shown, pose) != pose)
            applyLayoutValue(*nodes[item], property, pose.numbers, pose.text);
    }
}
} // namespace engine
