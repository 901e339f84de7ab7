#include "support/Overlaps.h"

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/host/Text.h"
#include "support/Driver.h"
#include "ui/boxes/MessageBox.h"
#include "ui/text/TextNode.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <typeinfo>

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

// Of the screen, the most that a widget which takes touches covers.
constexpr float kLargestWidget = 0.1f;
// The least opacity of a layer that dims the page under it into another page: under a lighter one the page is still
// read with what lies over it.
constexpr uint8_t kDimmest = 100;
// Of the screen, for a layer to dim what lies under it.
constexpr float kShadedShare = 0.9f;
// Of a text under a picture, what must lie off the picture for the picture to cover a part of it: one part in this
// many.
constexpr int kShareOff = 8;
// Of the screen, for a layer or a picture to be a page of its own over what was drawn before.
constexpr float kPageShare = 0.9f;
// How far, in points, a box's cross or rim may stand out of it.
constexpr float kOutOfBox = 6;
// An edge is looked for this far inside the ink: one part of its width or height in this many, from each side.
constexpr int kEdgeInset = 4;
// Along all but one part in this many of the ink's height or width, the colour jumps at an edge.
constexpr int kEdgeShare = 8;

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

enum class Kind
{
    Text,
    Button,
    Picture
};

// A text, a button or a picture: where it draws its ink when drawn alone, and where it shows on the screen.
struct Item
{
    Node* node = nullptr;
    Kind kind = Kind::Text;
    // Its place in the order of drawing: what comes later is drawn over it.
    int order = 0;
    Mask ink;
    Mask shows;
    // The pixels of the ink's area while it is hidden: what lies under it.
    std::vector<Color> under;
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

// The engine's buttons, and the small widgets that take touches of their own, such as a card to tap.
bool IsButton(const Node* node)
{
    if (dynamic_cast<const Button*>(node))
        return true;
    if (!node->getTouchListener() || IsText(node) || dynamic_cast<const Layer*>(node) ||
        dynamic_cast<const IMessageBox*>(node))
        return false;
    const Rect screen = director().getVisibleRect();
    const Rect box = node->getWorldBox();
    return box.width * box.height <= kLargestWidget * screen.width * screen.height;
}

bool IsWithin(const Node* node, const Node* ancestor)
{
    for (; node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

bool IsInButton(const Node* node)
{
    for (const Node* above = node->getParent(); above; above = above->getParent())
        if (IsButton(above))
            return true;
    return false;
}

// The list that scrolls the node, if any.
const ScrollView* ListOf(const Node* node)
{
    for (const Node* above = node->getParent(); above; above = above->getParent())
        if (const auto* list = dynamic_cast<const ScrollView*>(above))
            return list;
    return nullptr;
}

bool IsClipped(const Node* node)
{
    for (const Node* above = node->getParent(); above; above = above->getParent())
        if (dynamic_cast<const ClipNode*>(above) || dynamic_cast<const ScrollView*>(above))
            return true;
    return false;
}

// Whether the node lies on a bar that fills across (or, with `across` false, upward or downward) or round.
bool IsOnABar(const Node* node, bool across)
{
    using Fill = Progress::Fill;
    for (const Node* above = node->getParent(); above; above = above->getParent())
        if (const auto* bar = dynamic_cast<const Progress*>(above))
        {
            const Fill fill = bar->getFill();
            const bool sideways = fill == Fill::FromLeft || fill == Fill::FromRight;
            const bool upright = fill == Fill::FromBottom || fill == Fill::FromTop;
            return across ? !upright : !sideways;
        }
    return false;
}

// A picture of its own: not part of a button, which counts as one with all it holds.
bool IsPicture(const Node* node)
{
    return dynamic_cast<const Sprite*>(node) && !node->shownPicture().empty() && !IsInButton(node);
}

bool HoldsWords(const Node* node)
{
    for (const Node* child : node->getChildren())
        if (child->isVisible() && (IsText(child) || IsButton(child) || HoldsWords(child)))
            return true;
    return false;
}

// A framed panel that holds words or buttons of its own, outside any list that scrolls.
bool IsPanel(const Node* node)
{
    return dynamic_cast<const NineSlice*>(node) && IsPicture(node) && !IsClipped(node) && HoldsWords(node);
}

// The visible nodes of the tree in the order they are drawn: the children behind first, then the node, then the rest.
void InDrawingOrder(Node* node, std::vector<Node*>& found)
{
    if (!node->isVisible())
        return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        InDrawingOrder(children[i].get(), found);
    found.push_back(node);
    for (; i < children.size(); ++i)
        InDrawingOrder(children[i].get(), found);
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

Rect Grown(const Rect& rect)
{
    return {rect.origin() - Vec2{kMargin, kMargin}, Size{rect.width + 2 * kMargin, rect.height + 2 * kMargin}};
}

// Where the node and what it holds may draw; a picture's children are items of their own.
Rect Extent(Node* node, bool withChildren = true)
{
    Rect extent = node->getWorldBox();
    std::vector<Node*> parts;
    if (withChildren)
        Collect(node, parts, true);
    for (const Node* part : parts)
        extent = Union(extent, part->getWorldBox());
    return Grown(extent);
}

Area FrameArea()
{
    const Size frame = director().getFrameSize();
    return {0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)};
}

Area Unclamped(const Rect& world)
{
    const Rect shown = director().worldToPixels().apply(world);
    const int left = static_cast<int>(std::floor(shown.x));
    const int top = static_cast<int>(std::floor(shown.y));
    return {left, top, static_cast<int>(std::ceil(shown.maxX())) - left,
            static_cast<int>(std::ceil(shown.maxY())) - top};
}

Area PixelsOf(const Rect& world)
{
    return Unclamped(world).within(FrameArea());
}

Rect WorldOf(const Area& area)
{
    return director().worldToPixels().inverse().apply(Rect(area.x, area.y, area.width, area.height));
}

// Hides a text or a button with all it holds, a picture without its children, and shows them again.
class Hiding
{
public:
    explicit Hiding(std::span<const Item* const> items)
    {
        for (const Item* item : items)
            if (item->kind == Kind::Picture && !item->node->getOpacityReachesChildren())
            {
                faded.emplace_back(item->node, item->node->getOpacity());
                item->node->setOpacity(0);
            }
            else
            {
                // A text goes with its shadow.
                Node* node = item->node;
                if (dynamic_cast<TextNode*>(node->getParent()))
                    node = node->getParent();
                node->setVisible(false);
                hidden.push_back(node);
            }
    }
    Hiding(const Hiding&) = delete;
    Hiding& operator=(const Hiding&) = delete;
    ~Hiding()
    {
        for (Node* node : hidden)
            node->setVisible(true);
        for (const auto& [node, opacity] : faded)
            node->setOpacity(opacity);
    }

private:
    std::vector<Node*> hidden;
    std::vector<std::pair<Node*, uint8_t>> faded;
};

// The frame as it is without the hidden items; only the area is drawn, when one is given.
void Draw(Canvas& canvas, std::span<const Item* const> hidden, const Area* only = nullptr)
{
    const Hiding hiding(hidden);
    if (!only)
        return director().draw(canvas);
    canvas.beginFrame(director().worldToPixels());
    canvas.clipToRect(WorldOf(*only), [&] { director().getRunningScene()->visit(canvas, {}, false, 255); });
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

int Count(const Mask& mask)
{
    return static_cast<int>(std::ranges::count(mask.marked, true));
}

// The node, with what it holds unless it is a picture, drawn by itself on a plain ground over its extent.
std::vector<Color> DrawAlone(Canvas& canvas, const Item& item, const Rect& extent, Color ground)
{
    std::vector<Node*> children;
    if (item.kind == Kind::Picture)
        for (Node* child : item.node->getChildren())
            if (child->isVisible())
                children.push_back(child);
    for (Node* child : children)
        child->setVisible(false);
    const Ref<ColorLayer> plain = make<ColorLayer>(ground, uint8_t{255}, extent.size());
    plain->setPosition(extent.origin());
    canvas.beginFrame(director().worldToPixels());
    plain->visit(canvas, {}, true, 255);
    Node* node = item.node;
    node->visit(canvas, node->getParent() ? node->getParent()->nodeToWorld() : Transform{}, true, 255);
    for (Node* child : children)
        child->setVisible(true);
    const Area area = PixelsOf(extent);
    return canvas.pixelsIn(area.x, area.y, area.width, area.height);
}

// Where it draws, on a ground of a colour that our pictures do not use.
Mask InkOf(Canvas& canvas, const Item& item, const Rect& extent)
{
    const std::vector<Color> alone = DrawAlone(canvas, item, extent, kGround);
    Mask ink{PixelsOf(extent), std::vector<bool>(alone.size())};
    for (size_t i = 0; i < alone.size(); ++i)
        ink.marked[i] = Differ(alone[i], kGround);
    return ink;
}

bool Covers(const Node* node, float share)
{
    const Rect screen = director().getVisibleRect();
    const Rect covered = node->getWorldBox().intersection(screen);
    return covered.width * covered.height >= share * screen.width * screen.height;
}

// A layer or a picture over all the screen.
bool IsPage(const Node* node)
{
    const auto* layer = dynamic_cast<const ColorLayer*>(node);
    const bool draws = (layer && layer->getOpacity() >= kDimmest) || IsPicture(node);
    return draws && node->isVisibleInTree() && Covers(node, kPageShare);
}

Kind KindOf(const Node* node)
{
    return IsText(node) ? Kind::Text : IsButton(node) ? Kind::Button : Kind::Picture;
}

// A layer that dims all the screen below it: what lies under it and what over it are not read together.
bool IsShade(const Node* node)
{
    const auto* layer = dynamic_cast<const ColorLayer*>(node);
    return layer && layer->getOpacity() >= kDimmest && Covers(node, kShadedShare);
}

// A box: a pop-up panel, or a panel that stands over a shade of its own. All it holds lies within it.
bool IsBox(const Node* node)
{
    return dynamic_cast<const IMessageBox*>(node) ||
           (dynamic_cast<const NineSlice*>(node) && node->getParent() && IsShade(node->getParent()));
}

// The box's pixels, with what its cross or rim may stand out.
Area BoxArea(const Node* box)
{
    const Rect rim = box->getWorldBox();
    return PixelsOf(
        {rim.origin() - Vec2{kOutOfBox, kOutOfBox}, Size{rim.width + 2 * kOutOfBox, rim.height + 2 * kOutOfBox}});
}

bool IsWithinBox(const Area& area, const Node* box)
{
    const Area inside = BoxArea(box);
    return area.within(inside).size() == area.size();
}

const Node* BoxOf(const Node* node)
{
    for (const Node* above = node->getParent(); above; above = above->getParent())
        if (IsBox(above))
            return above;
    return nullptr;
}

// Each item's ink, and where it shows: the pixels of its extent that change when it is hidden. A node changes pixels
// only within its extent, so items whose extents do not meet are hidden together.
std::vector<Item> Measure(Canvas& canvas, const std::vector<Node*>& ordered)
{
    // What the topmost page lies over is another page, looked at by itself.
    size_t first = 0;
    for (size_t order = 0; order < ordered.size(); ++order)
        if (IsPage(ordered[order]))
            first = order;
    std::vector<Item> items;
    for (size_t order = first; order < ordered.size(); ++order)
    {
        Node* node = ordered[order];
        if (!IsText(node) && !IsButton(node) && !IsPicture(node))
            continue;
        Item item{node, KindOf(node), static_cast<int>(order), {}, {}, {}};
        const Rect extent = Extent(node, item.kind != Kind::Picture);
        if (!node->isVisibleInTree() || PixelsOf(extent).size() < kFewestPixels)
            continue;
        item.ink = InkOf(canvas, item, extent);
        if (Count(item.ink) >= kFewestPixels)
            items.push_back(std::move(item));
    }
    // A picture matters only where it lies over a text, as a panel over another, out of its box, or over what hangs
    // out of a box.
    const auto isOut = [](const Item& item) {
        const Node* box = BoxOf(item.node);
        return box && !IsWithinBox(item.ink.area, box);
    };
    std::vector<bool> matters(items.size(), true);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const Item& picture = items[i];
        if (picture.kind != Kind::Picture || isOut(picture))
            continue;
        matters[i] = std::ranges::any_of(items, [&](const Item& other) {
            const bool under = other.kind == Kind::Text || (IsPanel(picture.node) && IsPanel(other.node)) ||
                               (other.order < picture.order && isOut(other));
            return under && &other != &picture && other.ink.area.within(picture.ink.area).size() > 0;
        });
    }
    for (size_t i = items.size(); i-- > 0;)
        if (!matters[i])
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));

    std::vector<std::vector<const Item*>> batches;
    for (const Item& item : items)
    {
        const auto fits = [&](const std::vector<const Item*>& batch) {
            return std::ranges::none_of(
                batch, [&](const Item* other) { return other->ink.area.within(item.ink.area).size() > 0; });
        };
        if (const auto batch = std::ranges::find_if(batches, fits); batch != batches.end())
            batch->push_back(&item);
        else
            batches.push_back({&item});
    }
    Draw(canvas, {});
    std::vector<std::vector<Color>> with;
    for (const Item& item : items)
        with.push_back(Read(canvas, item.ink.area));
    for (const std::vector<const Item*>& batch : batches)
    {
        Draw(canvas, batch);
        for (const Item* item : batch)
        {
            const size_t i = static_cast<size_t>(item - items.data());
            items[i].under = Read(canvas, item->ink.area);
            items[i].shows = Compare(item->ink.area, with[i], items[i].under);
        }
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
int ShownByBoth(Canvas& canvas, const Area& area, const Item& first, const Item& second)
{
    const Item* const both[] = {&first, &second};
    Draw(canvas, both, &area);
    const std::vector<Color> neither = Read(canvas, area);
    Draw(canvas, {both + 1, 1}, &area);
    const Mask firstShows = Compare(area, Read(canvas, area), neither);
    Draw(canvas, {both, 1}, &area);
    const Mask secondShows = Compare(area, Read(canvas, area), neither);
    int shared = 0;
    for (size_t i = 0; i < firstShows.marked.size(); ++i)
        shared += firstShows.marked[i] && secondShows.marked[i];
    return shared;
}

std::string Describe(const Item& item)
{
    Node* node = item.node;
    if (item.kind == Kind::Text)
        return format("\"%s\"", std::string(node->shownText()).c_str());
    if (item.kind == Kind::Picture)
        return std::string(node->shownPicture());
    std::string words;
    std::vector<Node*> parts;
    Collect(node, parts);
    for (const Node* part : parts)
        if (IsText(part))
            words += (words.empty() ? "" : " ") + std::string(part->shownText());
    const auto* button = dynamic_cast<const Button*>(node);
    const Sprite* background = button ? button->getBackground() : nullptr;
    const std::string picture = background ? std::string(background->shownPicture()) : "";
    return "the button " + (picture.empty() ? std::string(typeid(*node).name()) : picture) +
           (words.empty() ? "" : " (" + words + ")");
}

std::string Where(const Area& area)
{
    const Rect where = WorldOf(area);
    return format(" at %.0f,%.0f %.0fx%.0f\n", where.x, where.y, where.width, where.height);
}

// The bounds of the marked pixels.
Area Bounds(const Mask& mask)
{
    int left = mask.area.x + mask.area.width, top = mask.area.y + mask.area.height, right = mask.area.x,
        bottom = mask.area.y;
    for (int y = mask.area.y; y < mask.area.y + mask.area.height; ++y)
        for (int x = mask.area.x; x < mask.area.x + mask.area.width; ++x)
            if (mask.at(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

class Finder
{
public:
    Finder(Canvas& canvas, const std::vector<Node*>& ordered) : canvas(canvas), items(Measure(canvas, ordered))
    {
        for (size_t order = 0; order < ordered.size(); ++order)
            if (ordered[order]->isVisibleInTree() && IsShade(ordered[order]))
                shades.push_back(static_cast<int>(order));
    }

    std::string Find()
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (items[i].kind != Kind::Picture)
                CutByTheWindow(items[i]);
            if (items[i].kind == Kind::Text)
                OnAnEdge(items[i]);
            OutsideItsBox(items[i]);
            for (size_t j = i + 1; j < items.size(); ++j)
            {
                const Item& first = items[i].order < items[j].order ? items[i] : items[j];
                const Item& second = items[i].order < items[j].order ? items[j] : items[i];
                if (ArePartsOfOne(first.node, second.node) || ArePartsOfOne(second.node, first.node) ||
                    IsShaded(first, second) || first.ink.area.within(second.ink.area).size() == 0)
                    continue;
                if (first.kind != Kind::Picture && (first.kind == Kind::Text || second.kind != Kind::Picture))
                    Covered(first, second);
                if (IsPanel(first.node) && IsPanel(second.node))
                    Stacked(first, second);
            }
        }
        return found;
    }

private:
    bool IsShaded(const Item& below, const Item& above) const
    {
        return std::ranges::any_of(shades, [&](int shade) { return shade > below.order && shade < above.order; });
    }

    // Whether a good part of the first's ink lies off the second's: a picture that lies over all of it is a page over
    // another.
    static bool IsPartlyOff(const Item& item, const Item& other)
    {
        int on = 0, off = 0;
        const Area& area = item.ink.area;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (item.ink.at(x, y))
                    ++(other.ink.at(x, y) ? on : off);
        return off >= std::max(kFewestPixels, (on + off) / kShareOff);
    }

    // A text that another text, a button or a picture drawn over it covers in part, or a button that another covers,
    // where both show.
    void Covered(const Item& below, const Item& above)
    {
        const Area area = below.ink.area.within(above.ink.area);
        if (above.kind == Kind::Picture && !IsPartlyOff(below, above))
            return;
        if (InkShownByEither(below, above, area) < kFewestPixels ||
            ShownByBoth(canvas, area, below, above) < kFewestPixels)
            return;
        found += format("%s and %s", Describe(below).c_str(), Describe(above).c_str()) + Where(area);
    }

    // Two panels, neither within the other, of which the upper covers a part of the lower.
    void Stacked(const Item& below, const Item& above)
    {
        if (!IsPartlyOff(below, above) || !IsPartlyOff(above, below))
            return;
        const Area area = below.ink.area.within(above.ink.area);
        if (ShownByBoth(canvas, area, below, above) < kFewestPixels * kFewestPixels)
            return;
        found += format("%s lies partly under %s", Describe(below).c_str(), Describe(above).c_str()) + Where(area);
    }

    // A text that a straight edge drawn under it runs across: the frame of its panel, of a cell, of the board. An edge
    // is where the colour jumps between neighbours two pixels apart along nearly all the ink's height or width, away
    // from the ink's own border.
    void OnAnEdge(const Item& item)
    {
        if (item.under.empty() || Count(item.shows) * 2 < Count(item.ink))
            return;
        Area ink = Bounds(item.ink);
        // A row that a list has scrolled half out of its view is cut by the view, not laid across an edge: only what
        // the view shows is looked at.
        if (const ScrollView* list = ListOf(item.node))
            ink = ink.within(PixelsOf(list->nodeToWorld().apply(Rect({}, list->getViewSize()))));
        const Area& area = item.ink.area;
        const auto pixel = [&](int x, int y) {
            return item.under[static_cast<size_t>(y - area.y) * area.width + x - area.x];
        };
        const auto jumps = [&](int x, int y, bool across) {
            return across ? Differ(pixel(x - 1, y), pixel(x + 1, y)) : Differ(pixel(x, y - 1), pixel(x, y + 1));
        };
        const auto search = [&](bool across) {
            const int length = across ? ink.width : ink.height;
            const int span = across ? ink.height : ink.width;
            for (int at = length / kEdgeInset; at < length - length / kEdgeInset; ++at)
            {
                int jumped = 0;
                for (int along = 0; along < span; ++along)
                    jumped += across ? jumps(ink.x + at, ink.y + along, true) : jumps(ink.x + along, ink.y + at, false);
                if (span >= kFewestPixels && jumped * kEdgeShare >= span * (kEdgeShare - 1))
                    return at;
            }
            return -1;
        };
        if (ink.width < 3 || ink.height < 3)
            return;
        // A count on a bar that fills meets the end of the fill wherever the value puts it: on a bar, only an edge
        // that runs along the bar is one.
        if (const int x = IsOnABar(item.node, true) ? -1 : search(true); x >= 0)
            found += Describe(item) + " lies across an edge under it" + Where({ink.x + x, ink.y, 1, ink.height});
        else if (const int y = IsOnABar(item.node, false) ? -1 : search(false); y >= 0)
            found += Describe(item) + " lies across an edge under it" + Where({ink.x, ink.y + y, ink.width, 1});
    }

    // A button whose middle lies on the window's edge stands half out of it on purpose: a handle parked there until
    // it slides in.
    static bool IsParkedAtTheEdge(const Item& item)
    {
        if (item.kind != Kind::Button)
            return false;
        const Rect screen = director().getVisibleRect();
        const Rect box = item.node->getWorldBox();
        const Vec2 middle{box.x + box.width / 2, box.y + box.height / 2};
        const auto near = [](float at, float edge) { return std::abs(at - edge) <= kMargin; };
        return near(middle.x, screen.x) || near(middle.x, screen.maxX()) || near(middle.y, screen.y) ||
               near(middle.y, screen.maxY());
    }

    // A text or a button of which the window shows only a part.
    void CutByTheWindow(const Item& item)
    {
        if (IsClipped(item.node) || Count(item.shows) < kFewestPixels || IsParkedAtTheEdge(item))
            return;
        Rect box = item.node->getWorldBox();
        std::vector<Node*> parts;
        Collect(item.node, parts, true);
        for (const Node* part : parts)
            box = Union(box, part->getWorldBox());
        const Area whole = Unclamped(box);
        const Area inkBounds = Bounds(item.ink);
        const Area frame = FrameArea();
        const auto inkAlong = [&](int x, int y, int dx, int dy) {
            int count = 0;
            for (; x < frame.width && y < frame.height; x += dx, y += dy)
                count += item.ink.at(x, y);
            return count >= kFewestPixels;
        };
        const bool cut = (whole.x < -1 && inkAlong(0, 0, 0, 1)) || (whole.y < -1 && inkAlong(0, 0, 1, 0)) ||
                         (whole.x + whole.width > frame.width + 1 && inkAlong(frame.width - 1, 0, 0, 1)) ||
                         (whole.y + whole.height > frame.height + 1 && inkAlong(0, frame.height - 1, 1, 0));
        if (cut)
            found += Describe(item) + " is cut by the window's edge" + Where(inkBounds);
    }

    const Item* ItemOf(const Node* node) const
    {
        const auto found = std::ranges::find(items, node, &Item::node);
        return found != items.end() ? &*found : nullptr;
    }

    // Whether the words lie wholly on the picture's ink.
    static bool LiesOn(const Item& words, const Item& picture)
    {
        int off = 0;
        const Area& area = words.ink.area;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                off += words.ink.at(x, y) && !picture.ink.at(x, y);
        return off < kFewestPixels;
    }

    // The callout or the title that the picture is the backing of: what holds it and its words, when it carries words
    // of its own and all of them lie on it. Its words are those it holds or, where it stands in a plain group, those of
    // the group; what that holds besides, an icon, a count or a glow, is part of it.
    Node* LabelBackedBy(const Item& picture, const Node* box) const
    {
        Node* group = picture.node->getParent();
        Node* label = group && group != box && typeid(*group) == typeid(Node) ? group : picture.node;
        bool worded = false;
        for (const Item& words : items)
            if (words.kind == Kind::Text && IsWithin(words.node, label))
            {
                if (!LiesOn(words, picture))
                    return nullptr;
                worded = true;
            }
        return worded ? label : nullptr;
    }

    // Whether the label is shown whole: in no list or clip, within the window, and under nothing drawn after it.
    bool IsShownWhole(Node* label) const
    {
        const Area whole = Unclamped(Extent(label));
        if (IsClipped(label) || whole.within(FrameArea()).size() != whole.size())
            return false;
        for (const Item& part : items)
        {
            if (!IsWithin(part.node, label))
                continue;
            for (const Item& other : items)
            {
                const Area area = part.ink.area.within(other.ink.area);
                if (IsWithin(other.node, label) || other.order < part.order || area.size() == 0)
                    continue;
                int covered = 0;
                for (int y = area.y; y < area.y + area.height; ++y)
                    for (int x = area.x; x < area.x + area.width; ++x)
                        covered += part.ink.at(x, y) && other.ink.at(x, y) && other.shows.at(x, y);
                if (covered >= kFewestPixels)
                    return false;
            }
        }
        return true;
    }

    // A box's own title or callout may hang over its edge, shown whole: the words, icons and counts on a backing of
    // their own, the backing and its glow. A portrait, a figure or a name that stands apart from its backing may not.
    bool IsPartOfAHangingLabel(const Item& item, const Node* box) const
    {
        for (const Node* above = item.node; above && above != box; above = above->getParent())
            if (const Item* picture = ItemOf(above); picture && picture->kind == Kind::Picture)
                if (Node* label = LabelBackedBy(*picture, box); label && IsWithin(item.node, label))
                    return IsShownWhole(label);
        // A glow or a word beside the backing, in the group that holds both.
        Node* group = item.node->getParent();
        if (!group || group == box || typeid(*group) != typeid(Node))
            return false;
        return std::ranges::any_of(items, [&](const Item& picture) {
            return picture.kind == Kind::Picture && picture.node->getParent() == group &&
                   LabelBackedBy(picture, box) == group && IsShownWhole(group);
        });
    }

    // What a box holds and draws outside it, over the page.
    void OutsideItsBox(const Item& item)
    {
        const Node* box = BoxOf(item.node);
        if (!box || IsPartOfAHangingLabel(item, box))
            return;
        const Area inside = BoxArea(box);
        Mask outside = item.shows;
        for (int y = outside.area.y; y < outside.area.y + outside.area.height; ++y)
            for (int x = outside.area.x; x < outside.area.x + outside.area.width; ++x)
                if (x >= inside.x && x < inside.x + inside.width && y >= inside.y && y < inside.y + inside.height)
                    outside.marked[static_cast<size_t>(y - outside.area.y) * outside.area.width + x - outside.area.x] =
                        false;
        if (Count(outside) >= kFewestPixels)
            found +=
                format("%s lies outside its box %s", Describe(item).c_str(), std::string(box->shownPicture()).c_str()) +
                Where(Bounds(outside));
    }

    Canvas& canvas;
    std::vector<Item> items;
    std::vector<int> shades;
    std::string found;
};
} // namespace

std::string Overlaps(Driver& driver)
{
    Node* scene = director().getRunningScene();
    if (!scene)
        return {};
    Canvas& canvas = driver.GetCanvas();
    std::vector<Node*> ordered;
    InDrawingOrder(scene, ordered);
    // A shade over the page below is looked through as if it were opaque: what shows dimmed under a box makes no edge
    // under the box's parts.
    const auto page = std::ranges::find_if(ordered.rbegin(), ordered.rend(), IsPage);
    const auto* shade = page != ordered.rend() ? dynamic_cast<ColorLayer*>(*page) : nullptr;
    const uint8_t opacity = shade ? shade->getOpacity() : 0;
    if (shade)
        (*page)->setOpacity(255);
    const std::string found = Finder(canvas, ordered).Find();
    if (shade)
        (*page)->setOpacity(opacity);
    director().draw(canvas);
    return found;
}

int SharedPixels(Driver& driver, Node* first, Node* second)
{
    const Area area = PixelsOf(Extent(first)).within(PixelsOf(Extent(second)));
    const Item one{first, Kind::Button, 0, {}, {}, {}};
    const Item other{second, Kind::Button, 0, {}, {}, {}};
    const int shared = area.size() > 0 ? ShownByBoth(driver.GetCanvas(), area, one, other) : 0;
    director().draw(driver.GetCanvas());
    return shared;
}
} // namespace test
