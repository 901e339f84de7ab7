/*
 * Sizes overlays to the design area and gives access to two shared layers, one of which converts a
 * node's box into its own space.
 */
#include "ui/overlays/DragOverlays.h"

#include "core/Utility.h"

void SizeAsOverlay(Layer& layer)
{
    layer.setHonoursAnchor(true);
    layer.setContentSize(kDesignSize);
    const Size frame = director().getFrameSize();
    // Applies to frames wider in proportion than the design; others keep their scale.
    if (frame.width / kDesignSize.width > frame.height / kDesignSize.height)
        layer.setScale(CUtility::GetLayerSize().height / kDesignSize.height);
}

CBoxLayer* CBoxLayer::ShareBoxLayer()
{
    static KeptUntilReset<CBoxLayer> shared([] { return new CBoxLayer; });
    return shared.Get();
}

Rect CBoxLayer::RectOf(const Node& node)
{
    return ShareBoxLayer()->nodeToWorld().inverse().apply(node.getWorldBox());
}

CDisplayLayer* CDisplayLayer::ShareBoxLayer()
{
    static KeptUntilReset<CDisplayLayer> shared([] { return new CDisplayLayer; });
    return shared.Get();
}
