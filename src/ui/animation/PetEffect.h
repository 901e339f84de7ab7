// A node that plays one layout file: backgrounds, highlights, markers. It is as large as the file's root.
#pragma once

#include "ui/Widgets.h"

class CPetEffect : public Node
{
public:
    // An empty timeline name starts none. An unreadable file gives an empty node.
    static CPetEffect* Create(const std::string& file, const std::string& timeline);

    void RunAnimaWithName(const std::string& timeline) { layout.run(timeline); }
    const Layout& GetLayout() const { return layout; }

private:
    Layout layout;
};
