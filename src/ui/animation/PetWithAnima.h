// The animated picture of a pet, with its origin at its lower left. Every timeline that ends is followed by an idle.
#pragma once

#include "ui/Widgets.h"

class CPetWithAnima : public Node
{
public:
    // Unless `full`, the smaller figure that cards use. A uid without a row gives an empty node.
    static CPetWithAnima* Create(int uid, bool full);

    // One of the three idles, at random.
    void RunIdleAction();
    void RunAnimaWithName(const std::string& timeline) { layout.run(timeline); }
    const Layout& GetLayout() const { return layout; }

    void onEnter() override;
    void onExit() override;

private:
    Layout layout;
};
