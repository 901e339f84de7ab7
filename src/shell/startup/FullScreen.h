// What the pages that make a scene of their own have in common.
#pragma once

#include "core/Utility.h"
#include "ui/Widgets.h"

// Sizes the page to what the screen shows, and centres it on the window.
inline void FillScreen(Node* page)
{
    page->setContentSize(CUtility::GetLayerSize());
    page->setHonoursAnchor(true);
    page->setPosition(director().getWinSize().centre());
}

inline Scene* MakeSceneOf(Node* page, int tag = kNoTag)
{
    auto* scene = make<Scene>();
    scene->addChild(page, 0, tag);
    return scene;
}
