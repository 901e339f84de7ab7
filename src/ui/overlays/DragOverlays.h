// The common stage of drag and drop: one overlay whose space drags are reported in, and one above everything else
// that carries the figure under the finger.
#pragma once

#include "ui/Widgets.h"

constexpr Size kDesignSize{640, 960};

// Gives a layer the design size, placed by its centre, and shrinks it to fit a screen wider than 2:3.
void SizeAsOverlay(Layer& layer);

// Also the parent of floating panels.
class CBoxLayer : public Layer
{
public:
    static CBoxLayer* ShareBoxLayer();

    // A node's rectangle in this overlay's space, which is what the cards' clip rectangles are given in.
    static Rect RectOf(const Node& node);

private:
    CBoxLayer() { SizeAsOverlay(*this); }
};

class CDisplayLayer : public Layer
{
public:
    static constexpr int kDragCopyTag = 985;

    static CDisplayLayer* ShareBoxLayer();
    void RemoveDragPetIcon() { removeChildByTag(kDragCopyTag); }

private:
    CDisplayLayer() { SizeAsOverlay(*this); }
};
