/*
 * Sets up window-sized layers, and hands filled rectangles, polygons and clipped subtrees to the
 * canvas. Each draw passes on the node's world transform, so shapes stay in local coordinates.
 */
#include "platform/engine/scene/Layer.h"

#include "platform/engine/render/Canvas.h"
#include "platform/engine/scene/Director.h"

namespace engine
{
Layer::Layer()
{
    Node::setAnchorPoint({0.5, 0.5});
    Node::setContentSize(director().getWinSize());
    // The position places the lower left corner, while scaling and rotation still turn about the
    // middle.
    setHonoursAnchor(false);
}

ColorLayer::ColorLayer(Color color, uint8_t opacity) : ColorLayer(color, opacity, director().getWinSize()) {}

ColorLayer::ColorLayer(Color color, uint8_t opacity, Size size)
{
    Node::setColor(color);
    Node::setOpacity(opacity);
    Node::setContentSize(size);
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    canvas.fillRect({{}, getContentSize()}, {toWorld, getColor(), shownOpacity});
}

Polygon* Polygon::rectangle(const Rect& rect)
{
    // The corners go round the outline in order, as a fan needs them.
    return make<Polygon>(
        std::vector<Vec2>{rect.origin(), {rect.maxX(), rect.y}, {rect.maxX(), rect.maxY()}, {rect.x, rect.maxY()}});
}

void Polygon::draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity)
{
    canvas.drawFan(corners, nullptr, {toWorld, getColor(), shownOpacity});
}

ClipNode::ClipNode(Polygon* stencil, bool inverted) : stencil(stencil), inverted(inverted)
{
    // Hidden so that the outline itself is not painted; clipping needs only its corners and
    // transform.
    stencil->setVisible(false);
    addChild(stencil);
}

void ClipNode::drawClipped(Canvas& canvas, const Transform& toWorld, const std::function<void()>& drawTree)
{
    // Worked out afresh for each draw, as visit does not update the world transform of a hidden
    // node.
    canvas.clipToPolygon(stencil->getCorners(), stencil->nodeToParent().then(toWorld), inverted, drawTree);
}
} // namespace engine
