// The box that describes an item, and its rows that lead to where the item can be got.
#pragma once

#include "ui/TapTracker.h"
#include "ui/boxes/MessageBox.h"

class CItemConfig;
class CItemPageJumpCell;

// The first thing that the item gives, if any: a number that ends at one point, and an icon that starts at the other.
void AddItemValue(Node* panel, const CItemConfig& item, Vec2 valueAt, Vec2 iconAt);

class CItemPageJumpCellDelegate
{
public:
    virtual void OnItemPageJumpCellChick(CItemPageJumpCell*) {}

protected:
    ~CItemPageJumpCellDelegate() = default;
};

class CItemPageJumpCell : public Layer
{
public:
    static CItemPageJumpCell* Create(unsigned itemUid, const std::string& text, unsigned pageId);

    int getitemUid() const { return itemUid; }
    const std::string& getpageJumpInfo() const { return pageJumpInfo; }
    int getpageJumpId() const { return pageJumpId; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    CItemPageJumpCellDelegate* delegate = nullptr;

private:
    void Init(unsigned item, const std::string& text, unsigned pageId);

    int itemUid = 0;
    std::string pageJumpInfo;
    int pageJumpId = 0;
    bool locked = false;
    CTapTracker tap;
};

class CItemDesc : public IMessageBox, public CItemPageJumpCellDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_ITEM_DESC;
    static CItemDesc* Create() { return CreateBox<CItemDesc>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    // An item without a row is not described: the box then does not show.
    void RefreshContent(int itemUid, bool showJumps);
    void Show() override;
    void OnItemPageJumpCellChick(CItemPageJumpCell* row) override;

private:
    Node* Resize(float listHeight);
    void AddJumpRows(Node* panel, const CItemConfig& item);

    bool hasItem = false;
};
