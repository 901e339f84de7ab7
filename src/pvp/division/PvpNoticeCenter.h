// The banner that carries one broadcast over the PvP page.
#pragma once

#include "ui/Widgets.h"
#include "ui/animation/AnimationsLayer.h"

// The custom node class that the banner's layout names.
class PvpTextNode : public Layer
{
};

using PvpTextNodeLoader = CLayerLoader<PvpTextNode>;

class PvpNoticeCenter : public Layer
{
public:
    static PvpNoticeCenter* Create();
    void ReloadData(const std::string& text);

private:
    void Init();

    Ref<Label> textLabel; // null when the layout has no place for it
};
