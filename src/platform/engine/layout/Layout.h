// Layout files (".ccbi"): a tree of nodes with named timelines. docs/CONTENT.md says how they are made.
//
//     banner = playLayout(this, "battle_start.ccbi", "in", centre());
//     banner.onCompleted([this] { StartBout(); });
#pragma once

#include "platform/engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
struct LayoutFile;

// A loaded layout. It keeps its nodes alive, but they play on without it while they have a parent.
// An empty one, as from an unreadable file, has no root and ignores every call.
class Layout
{
public:
    Layout() = default;
    // The layout whose root this is; empty for any other node.
    static Layout of(Node* root);

    explicit operator bool() const { return rootNode != nullptr; }
    // It honours its anchor, which is its centre unless the file says otherwise.
    Node* root() const { return rootNode; }
    // The node that the file hands to its owner under this name, or null.
    Node* member(std::string_view name) const;

    // Replaces the running timeline. With a tween, the nodes first glide to its opening pose for that many seconds.
    // An unknown name is reported, and completes like a timeline of no length.
    // Timelines wait while the root is out of the scene; neither clean-up nor stopping its actions ends them.
    void run(std::string_view timeline, float tweenSeconds = 0) const;
    // Called whenever a timeline ends, each round of a looping one too, and never in the frame that started it.
    // It may start another timeline or remove the layout. Null clears it.
    void onCompleted(std::function<void()> callback) const;

    // The timeline started last, also once it has ended.
    std::string_view timeline() const;
    bool isPlaying() const;
    bool hasTimeline(std::string_view name) const;

private:
    Ref<Node> rootNode;
    Ref<Node> player;
};

// Builds the nodes and starts the file's default timeline, if it has one. A missing or corrupt file is reported.
Layout loadLayout(std::string_view file);
// The same for a file already parsed; empty for null.
Layout buildLayout(const std::shared_ptr<const LayoutFile>& file);
// Loads a layout, adds it to the parent and, unless the name is empty, runs a timeline.
Layout playLayout(Node* parent, std::string_view file, std::string_view timeline, Vec2 position = {}, int z = 0,
                  int tag = kNoTag);

// Says what to make for the nodes of a custom class, in every file. Without a loader they are plain layers.
void registerLayoutClass(const std::string& name, std::function<Node*()> loader);
} // namespace engine
