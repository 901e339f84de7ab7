// A row of dots under a paged list. Its width reaches only to the start of the last dot.
#pragma once

#include "ui/Widgets.h"

class CPageIndex : public Node
{
public:
    static CPageIndex* Create(int count);
    // An index out of range lights none.
    void SetIndex(int index);

private:
    std::vector<Ref<Sprite>> dots;
};
