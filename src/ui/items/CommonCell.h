// The 90 x 90 tile of an item and its count. A tap on it opens the item's description.
#pragma once

#include "ui/TapTracker.h"
#include "ui/Widgets.h"

class CItemConfig;

// What such a tile shows. Returns the count's label.
NumberLabel* AddItemAndCount(Node* tile, const CItemConfig& item, int count);

class CCommonCellDelegate
{
public:
    // False makes the cell ignore touches.
    virtual bool GetTouchState() { return true; }

protected:
    ~CCommonCellDelegate() = default;
};

class CCommonCell : public Layer
{
public:
    static CCommonCell* Create(int itemUid, int count);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    // In the space of the swallowing overlay, which is the main page's. Zero means no limit.
    Rect touchRect;
    bool touchEnabled = true;
    CCommonCellDelegate* delegate = nullptr;
    int itemUid = 0;
    // Whether the description lists where the item can be got.
    bool showJumps = true;

private:
    void Init(int item, int count);

    CTapTracker tap;
};
