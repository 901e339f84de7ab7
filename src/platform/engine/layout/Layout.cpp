/*
 * Builds a tree of nodes from a parsed layout file and hands it out as a Layout. Every node gets
 * its resting values first; a TimelinePlayer is then added under the root and moves the nodes from
 * there on. Layout itself holds only references to the root and that player, and forwards its
 * calls to the player. Custom classes come from a table of loaders, which is consulted while the
 * nodes are made, so a class has to be registered before its layout is loaded.
 */
#include "platform/engine/layout/Layout.h"

#include "platform/engine/layout/TimelinePlayer.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"

#include <numbers>

namespace engine
{
namespace
{
using Item = LayoutFile::Item;
using Property = LayoutFile::Property;

std::map<std::string, std::function<Node*()>> loaders;

// Draws its text several times round its place in the outline's colour, and then once on top.
class OutlinedLabel : public Label
{
public:
    explicit OutlinedLabel(const Item& item)
        : Label(item.restOf(Property::Text).text, item.fontSize), outline(toLayoutColor(item.outlineColour)),
          thickness(item.outlineWidth)
    {
    }

protected:
    // A shown opacity of 128 gives each copy 32, while 255 stays 255. The outline's colour is set
    // on the node itself for the copies, so the node's own must be put back before the text is
    // drawn on top.
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override
    {
        constexpr int kCopies = 8;
        const Color own = getColor();
        // The copies overlap, so they must fade faster than the text.
        const auto faint = static_cast<uint8_t>(255 * std::pow(shownOpacity / 255.0, 3));
        setColor(outline);
        // A width of zero or less draws no copies, which leaves a plain label.
        for (int i = 0; thickness > 0 && i < kCopies; ++i)
        {
            // The copies lie 45 degrees apart. With a thickness of 2, copy 0 is shifted by (2, 0)
            // and copy 2 by (0, 2).
            const float angle = 2 * std::numbers::pi_v<float> * i / kCopies;
            const Transform shift{1, 0, 0, 1, thickness * std::cos(angle), thickness * std::sin(angle)};
            Label::draw(canvas, shift.then(toWorld), faint);
        }
        setColor(own);
        Label::draw(canvas, toWorld, shownOpacity);
    }

private:
    Color outline;
    float thickness;
};

Node* makeContainer(const Item& item)
{
    if (item.className.empty())
        return make<Node>();
    // A class without a loader and a loader that returns null both end in a plain layer, so the
    // children always have a parent.
    const auto loader = loaders.find(item.className);
    Node* custom = loader == loaders.end() ? nullptr : loader->second();
    return custom ? custom : make<Layer>();
}

Node* makeBareNode(const Item& item)
{
    const auto sized = [&](Node* node) {
        node->setContentSize(item.size);
        // Only a default: makeNode sets the file's own anchor later, if there is one.
        node->setAnchorPoint(item.kind == LayoutFile::Kind::Slice ? Vec2{0.5, 0.5} : Vec2{});
        return node;
    };
    switch (item.kind)
    {
    case LayoutFile::Kind::Sprite:
        return make<Sprite>(item.restOf(Property::Picture).text);
    case LayoutFile::Kind::Slice:
        return sized(make<NineSlice>(item.restOf(Property::Picture).text));
    case LayoutFile::Kind::Veil:
        return sized(make<ColorLayer>(kWhite, uint8_t{255}));
    case LayoutFile::Kind::Label: {
        auto* label = make<OutlinedLabel>(item);
        label->setBox(item.size);
        label->setAlignment(item.align);
        return label;
    }
    case LayoutFile::Kind::Node:
        break;
    }
    return sized(makeContainer(item));
}

Node* makeNode(const Item& item)
{
    Node* node = makeBareNode(item);
    node->setHonoursAnchor(true);
    node->setOpacityReachesChildren(true);
    if (item.anchor)
        node->setAnchorPoint(*item.anchor);
    // The index doubles as the Property, so rest must stay in the order of that enumeration.
    // Values that do not suit the node, such as a text on a sprite, are ignored by
    // applyLayoutValue.
    for (size_t i = 0; i < item.rest.size(); ++i)
        applyLayoutValue(*node, static_cast<Property>(i), item.rest[i].numbers, item.rest[i].text);
    return node;
}

TimelinePlayer& asPlayer(const Ref<Node>& node)
{
    // The cast needs no check, because Layout::of is the only place that sets player, and it takes
    // only a child that passed the dynamic_cast.
    return static_cast<TimelinePlayer&>(*node);
}
} // namespace

Layout Layout::of(Node* root)
{
    Layout layout;
    if (!root)
        return layout;
    for (Node* child : root->getChildren())
        if (dynamic_cast<TimelinePlayer*>(child))
        {
            layout.rootNode = root;
            layout.player = child;
        }
    return layout;
}

Node* Layout::member(std::string_view name) const
{
    return player ? asPlayer(player).member(name) : nullptr;
}

void Layout::run(std::string_view name, float tweenSeconds) const
{
    if (player)
        asPlayer(player).run(name, tweenSeconds);
}

void Layout::onCompleted(std::function<void()> callback) const
{
    if (player)
        asPlayer(player).setCompletionCallback(std::move(callback));
}

std::string_view Layout::timeline() const
{
    return player ? asPlayer(player).timelineName() : std::string_view();
}

bool Layout::isPlaying() const
{
    return player && asPlayer(player).isPlaying();
}

bool Layout::hasTimeline(std::string_view name) const
{
    return player && asPlayer(player).getFile().timelines.contains(name);
}

Layout loadLayout(std::string_view name)
{
    return buildLayout(LayoutFile::read(name));
}

Layout buildLayout(const std::shared_ptr<const LayoutFile>& file)
{
    if (!file)
        return {};
    Node* root = makeNode(file->items.front());
    // Entry 0 stays null for the root, as TimelinePlayer expects.
    std::vector<Ref<Node>> nodes(file->items.size());
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        // Parents come before their children in the file, so the parent's entry is already filled.
        // An item with parent 2 goes under nodes[2], one with parent 0 under the root.
        const Item& item = file->items[i];
        nodes[i] = makeNode(item);
        (item.parent == 0 ? root : nodes[item.parent].get())->addChild(nodes[i], item.z);
    }
    // Comes after the loop, since the player takes over the finished list and may change the nodes
    // at once in its constructor.
    root->addChild(make<TimelinePlayer>(file, std::move(nodes)));

    Layout layout = Layout::of(root);
    // This shows the opening pose straight away, though time only starts to pass once the root is
    // in the scene.
    if (!file->defaultTimeline.empty())
        layout.run(file->defaultTimeline);
    return layout;
}

Layout playLayout(Node* parent, std::string_view file, std::string_view timeline, Vec2 position, int z, int tag)
{
    Layout layout = loadLayout(file);
    if (!layout)
        return layout;
    layout.root()->setPosition(position);
    parent->addChild(layout.root(), z, tag);
    // Replaces the default timeline that loadLayout may have started; with an empty name, that one
    // goes on.
    if (!timeline.empty())
        layout.run(timeline);
    return layout;
}

void registerLayoutClass(const std::string& name, std::function<Node*()> loader)
{
    // A second loader for the same name replaces the first. Nodes already made are not affected.
    loaders[name] = std::move(loader);
}
} // namespace engine
