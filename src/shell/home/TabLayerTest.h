// A page for trying the rooms out: it shows its title, and hides itself after two seconds.
#pragma once

#include "ui/pages/TabPage.h"
#include "ui/text/TextNode.h"

class CTabLayerTest : public CCTabPage
{
public:
    static CTabLayerTest* Create(std::string title) { return CreatePage<CTabLayerTest>(std::move(title)); }
    explicit CTabLayerTest(std::string title) : title(std::move(title)) { Layer::setContentSize({320, 480}); }

    void LoadView() override
    {
        Place(this, MakeText(title, 40), {160, 240});
        RunAfter(this, 2, [this] { OnHide(); });
    }

private:
    std::string title;
};
