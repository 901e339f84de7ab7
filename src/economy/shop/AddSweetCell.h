// One kind of candy in the stamina box: how many the player has, and how much stamina each gives.
#pragma once

#include "ui/TapTracker.h"
#include "ui/Widgets.h"

class CAddSweetCell;

class CAddSweetCellDelegate
{
public:
    virtual void OnAddSweetCellChick(CAddSweetCell*) {}

protected:
    ~CAddSweetCellDelegate() = default;
};

class CAddSweetCell : public Layer
{
public:
    static CAddSweetCell* Create(int itemUid, int count) { return adopt(new CAddSweetCell(itemUid, count)); }

    int getItemUid() const { return itemUid; }
    int getItemCount() const { return itemCount; }
    void setSelected(bool selected);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    CAddSweetCellDelegate* delegate = nullptr;
    // In the space of the boxes' layer. Zero means no limit.
    Rect touchRect;

private:
    CAddSweetCell(int uid, int count);

    int itemUid;
    int itemCount;
    Ref<Node> frame;
    Ref<Node> selection;
    CTapTracker tap;
};
