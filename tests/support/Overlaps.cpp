#include "support/Overlaps.h"

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/widgets/Button.h"
#include "platform/host/Text.h"
#include "support/Driver.h"
#include "ui/text/TextNode.h"

#include <algorithm>
#include <cmath>
#include <span>

using namespace engine;
using host::format;

namespace test
{
namespace
{
// Fewer pixels than this are the soft edges of two things that only touch.
constexpr int kFewestPixels = 8;
// Around a node's box, in points, for an outline or a shadow.
constexpr float kMargin = 3;
// What shows through a panel that is nearly opaque changes a pixel by less than this, in each channel.
constexpr int kFaintest = 40;

constexpr Color kGround{255, 0, 255};

// A rectangle of the frame's pixels.
struct Area
{
    int x = 0, y = 0, width = 0, height = 0;

    int size() const { return width * height; }
    Area within(const Area& other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        const int right = std::min(x + width, other.x + other.width);
        const int bottom = std::min(y + height, other.y + other.height);
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
};

// Pixels of an area that something marks.
struct Mask
{
    Area area;
    std::vector<bool> marked;

    bool at(int x, int y) const
    {
        return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height &&
               marked[static_cast<size_t>(y - area.y) * area.width + x - area.x];
    }
};

// A text or a button: where it draws its ink when drawn alone, and where it shows on the screen.
struct Item
{
    Node* node = nullptr;
    Mask ink;
    Mask shows;
};

// Whether the pixel changes enough to be seen.
bool Differ(Color first, Color second)
{
    return std::abs(first.r - second.r) >= kFaintest || std::abs(first.g - second.g) >= kFaintest ||
           std::abs(first.b - second.b) >= kFaintest;
}

bool IsText(const Node* node)
{
    return (dynamic_cast<const Label*>(node) || dynamic_cast<const NumberLabel*>(node)) && !node->shownText().empty();
}

bool IsButton(const Node* node)
{
    return dynamic_cast<const Button*>(node) != nullptr;
}

// The visible texts and buttons of the tree, or with `all` every visible node.
void Collect(Node* node, std::vector<Node*>& found, bool all = false)
{
    if (!node->isVisible())
        return;
    if (all || IsText(node) || IsButton(node))
        found.push_back(node);
    for (Node* child : node->getChildren())
        Collect(child, found, all);
}

bool IsWithin(const Node* node, const Node* ancestor)
{
    for (; node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// Whether one holds the other, or a widget holds both: a button with its caption and its count, or a text with its
// shadow.
bool ArePartsOfOne(const Node* first, const Node* second)
{
    if (IsWithin(second, first))
        return true;
    for (const Node* widget = first; widget; widget = widget->getParent())
        if ((widget == first || IsButton(widget) || dynamic_cast<const TextNode*>(widget)) && IsWithin(second, widget))
            return true;
    return false;
}

Rect Union(const Rect& first, const Rect& second)
{
    const Vec2 corner{std::min(first.x, second.x), std::min(first.y, second.y)};
    return {corner,
            Size{std::max(first.maxX(), second.maxX()) - corner.x, std::max(first.maxY(), second.maxY()) - corner.y}};
}

// Where the node and what it holds may draw.
Rect Extent(Node* node)
{
    Rect extent = node->getWorldBox();
    std::vector<Node*> parts;
    Collect(node, parts, true);
    for (const Node* part : parts)
        extent = Union(extent, part->getWorldBox());
    return {extent.origin() - Vec2{kMargin, kMargin}, Size{extent.width + 2 * kMargin, extent.height + 2 * kMargin}};
}

Area FrameArea()
{
    const Size frame = director().getFrameSize();
    return {0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)};
}

Area PixelsOf(const Rect& world)
{
    const Rect shown = director().worldToPixels().apply(world);
    const int left = static_cast<int>(std::floor(shown.x));
    const int top = static_cast<int>(std::floor(shown.y));
    return Area{left, top, static_cast<int>(std::ceil(shown.maxX())) - left,
                static_cast<int>(std::ceil(shown.maxY())) - top}
        .within(FrameArea());
}

Rect WorldOf(const Area& area)
{
    return director().worldToPixels().inverse().apply(Rect(area.x, area.y, area.width, area.height));
}

// The frame as it is without the hidden nodes.
void Draw(Canvas& canvas, std::span<Node* const> hidden)
{
    for (Node* node : hidden)
        node->setVisible(false);
    director().draw(canvas);
    for (Node* node : hidden)
        node->setVisible(true);
}

std::vector<Color> Read(Canvas& canvas, const Area& area)
{
    return canvas.pixelsIn(area.x, area.y, area.width, area.height);
}

Mask Compare(const Area& area, const std::vector<Color>& first, const std::vector<Color>& second)
{
    Mask mask{area, std::vector<bool>(first.size())};
    for (size_t i = 0; i < first.size(); ++i)
        mask.marked[i] = Differ(first[i], second[i]);
    return mask;
}

// The node and what it holds, drawn by themselves on a plain ground over their extent.
std::vector<Color> DrawAlone(Canvas& canvas, Node* node, const Rect& extent, Color ground)
{
    const Ref<ColorLayer> plain = make<ColorLayer>(ground, uint8_t{255}, extent.size());
    plain->setPosition(extent.origin());
    canvas.beginFrame(director().worldToPixels());
    plain->visit(canvas, {}, true, 255);
    node->visit(canvas, node->getParent() ? node->getParent()->nodeToWorld() : Transform{}, true, 255);
    const Area area = PixelsOf(extent);
    return canvas.pixelsIn(area.x, area.y, area.width, area.height);
}

// Where it draws, on a ground of a colour that our pictures do not use.
Mask InkOf(Canvas& canvas, Node* node, const Rect& extent)
{
    const std::vector<Color> alone = DrawAlone(canvas, node, extent, kGround);
    Mask ink{PixelsOf(extent), std::vector<bool>(alone.size())};
    for (size_t i = 0; i < alone.size(); ++i)
        ink.marked[i] = Differ(alone[i], kGround);
    return ink;
}

// Each item's ink, and where it shows: the pixels of its extent that change when it is hidden. A node changes pixels
// only within its extent, so items whose extents do not meet are hidden together.
std::vector<Item> Measure(Canvas& canvas, const std::vector<Node*>& nodes)
{
    std::vector<Item> items;
    for (Node* node : nodes)
        if (const Rect extent = Extent(node); node->isVisibleInTree() && PixelsOf(extent).size() >= kFewestPixels)
            items.push_back({node, InkOf(canvas, node, extent), {}});

    std::vector<std::vector<size_t>> batches;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto fits = [&](const std::vector<size_t>& batch) {
            return std::ranges::none_of(
                batch, [&](size_t j) { return items[j].ink.area.within(items[i].ink.area).size() > 0; });
        };
        if (const auto batch = std::ranges::find_if(batches, fits); batch != batches.end())
            batch->push_back(i);
        else
            batches.push_back({i});
    }
    Draw(canvas, {});
    std::vector<std::vector<Color>> with;
    for (const Item& item : items)
        with.push_back(Read(canvas, item.ink.area));
    for (const std::vector<size_t>& batch : batches)
    {
        std::vector<Node*> hidden;
        for (const size_t i : batch)
            hidden.push_back(items[i].node);
        Draw(canvas, hidden);
        for (const size_t i : batch)
            items[i].shows = Compare(items[i].ink.area, with[i], Read(canvas, items[i].ink.area));
    }
    return items;
}

// The pixels where both draw ink and one of them shows; none when something else lies over both.
int InkShownByEither(const Item& first, const Item& second, const Area& area)
{
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            count += first.ink.at(x, y) && second.ink.at(x, y) && (first.shows.at(x, y) || second.shows.at(x, y));
    return count;
}

// The pixels of the area where each of the two shows while the other is hidden.
int ShownByBoth(Canvas& canvas, const Area& area, Node* first, Node* second)
{
    Node* const both[] = {first, second};
    Draw(canvas, both);
    const std::vector<Color> neither = Read(canvas, area);
    Draw(canvas, {&second, 1});
    const Mask firstShows = Compare(area, Read(canvas, area), neither);
    Draw(canvas, {&first, 1});
    const Mask secondShows = Compare(area, Read(canvas, area), neither);
    int shared = 0;
    for (size_t i = 0; i < firstShows.marked.size(); ++i)
        shared += firstShows.marked[i] && secondShows.marked[i];
    return shared;
}

std::string Describe(Node* node)
{
    if (IsText(node))
        return format("\"%s\"", std::string(node->shownText()).c_str());
    std::string words;
    std::vector<Node*> parts;
    Collect(node, parts);
    for (const Node* part : parts)
        if (IsText(part))
            words += (words.empty() ? "" : " ") + std::string(part->shownText());
    const Sprite* background = static_cast<const Button*>(node)->getBackground();
    const std::string picture = background ? std::string(background->shownPicture()) : "";
    return "the button " + picture + (words.empty() ? "" : " (" + words + ")");
}
} // namespace

std::string Overlaps(Driver& driver)
{
    Node* scene = director().getRunningScene();
    if (!scene)
        return {};
    Canvas& canvas = driver.GetCanvas();
    std::vector<Node*> nodes;
    Collect(scene, nodes);
    const std::vector<Item> items = Measure(canvas, nodes);

    std::string found;
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
        {
            Node* first = items[i].node;
            Node* second = items[j].node;
            if ((!IsText(first) && !IsText(second)) || ArePartsOfOne(first, second))
                continue;
            const Area area = items[i].ink.area.within(items[j].ink.area);
            if (InkShownByEither(items[i], items[j], area) < kFewestPixels ||
                ShownByBoth(canvas, area, first, second) < kFewestPixels)
                continue;
            const Rect where = WorldOf(area);
            found += format("%s and %s at %.0f,%.0f %.0fx%.0f\n", Describe(first).c_str(), Describe(second).c_str(),
                            where.x, where.y, where.width, where.height);
        }
    director().draw(canvas);
    return found;
}

int SharedPixels(Driver& driver, Node* first, Node* second)
{
    const Area area = PixelsOf(Extent(first)).within(PixelsOf(Extent(second)));
    const int shared = area.size() > 0 ? ShownByBoth(driver.GetCanvas(), area, first, second) : 0;
    director().draw(driver.GetCanvas());
    return shared;
}
} // namespace test
