// Plays the timelines of one loaded layout. It is an empty child of the layout's root, so that it lives as long as
// the root does and hears when the root enters and leaves the scene. The game uses it through Layout.
#pragma once

#include "platform/engine/layout/LayoutFile.h"

#include <functional>

namespace engine
{
// Gives the node one property's value.
void applyLayoutValue(Node& node, LayoutFile::Property property, const LayoutFile::Numbers& numbers,
                      std::string_view text);
Color toLayoutColor(const LayoutFile::Numbers& numbers);

class TimelinePlayer : public Node
{
public:
    // One node for each item of the file, with null for the root: holding it would keep both alive for ever.
    TimelinePlayer(std::shared_ptr<const LayoutFile> file, std::vector<Ref<Node>> nodes);

    void run(std::string_view name, float tweenSeconds);
    void setCompletionCallback(std::function<void()> callback) { completed = std::move(callback); }
    const std::string& timelineName() const { return name; }
    bool isPlaying() const { return playing; }
    const LayoutFile& getFile() const { return *file; }
    Node* member(std::string_view memberName) const;

    void onEnter() override;
    void onExit() override;
    // Tests find a layout on the screen by its file name.
    std::string_view shownPicture() const override { return file->name; }

private:
    struct Pose
    {
        LayoutFile::Numbers numbers{};
        std::string_view text;

        bool operator==(const Pose&) const = default;
    };

    struct ChannelState
    {
        Pose shown;
        Pose wanted;
        Pose beforeTween;
    };

    static Pose poseAt(const LayoutFile::Track& track, LayoutFile::Property property, float time);
    Pose restOf(size_t channel) const;
    void updateClock();
    void advance(float seconds);
    void complete();
    void showPose();
    void want(const LayoutFile::Timeline& source, float time);

    std::shared_ptr<const LayoutFile> file;
    std::vector<Ref<Node>> nodes;
    std::vector<ChannelState> channels;
    std::function<void()> completed;
    // Not one of the node's timers, which clean-up would stop.
    Timer clock;

    std::string name;
    // Null before the first timeline and for an unknown one.
    const LayoutFile::Timeline* timeline = nullptr;
    bool playing = false;
    bool justStarted = false;
    float tween = 0;
    // Negative during the tween.
    double elapsed = 0;
    double age = 0;
};
} // namespace engine
