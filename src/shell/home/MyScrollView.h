// The planet's horizontal scroll view. It stands still while the guide points at something on it.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "ui/ShellLinks.h"

class CMyScrollView : public engine::ScrollView
{
public:
    using ScrollView::ScrollView;

    static CMyScrollView* Create(engine::Size viewSize, engine::Node* content)
    {
        return engine::make<CMyScrollView>(viewSize, Direction::Horizontal, content);
    }

    bool onTouchBegan(const engine::Touch& touch) override
    {
        return !Guide().isEffect() && ScrollView::onTouchBegan(touch);
    }
};
