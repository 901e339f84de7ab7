// Containers: scenes, layers, and the nodes that clip their children.
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine
{
// As large as the window until sized. Its anchor is the centre, but counts only after setHonoursAnchor(true).
class Layer : public Node
{
public:
    Layer();
};

// The root of what is on screen.
class Scene : public Layer
{
};

// A layer filled with its colour.
class ColorLayer : public Layer
{
public:
    ColorLayer(Color color, uint8_t opacity);
    ColorLayer(Color color, uint8_t opacity, Size size);

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;
};

// A filled convex outline, in its own space.
class Polygon : public Node
{
public:
    explicit Polygon(std::vector<Vec2> corners) : corners(std::move(corners)) {}
    static Polygon* rectangle(const Rect& rect);

    const std::vector<Vec2>& getCorners() const { return corners; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld, uint8_t shownOpacity) override;

private:
    std::vector<Vec2> corners;
};

// Shows its children only inside the stencil, or only outside it when inverted. Touches are not clipped.
// The stencil becomes a hidden child, so it can be moved and can run actions.
class ClipNode : public Node
{
public:
    explicit ClipNode(Polygon* stencil, bool inverted = false);

    Polygon* getStencil() const { return stencil; }

protected:
    void drawClipped(Canvas& canvas, const Transform& toWorld, const std::function<void()>& drawTree) override;

private:
    Ref<Polygon> stencil;
    bool inverted;
};
} // namespace engine
