// One player of the world ranking: a line, or, expanded, the defence troop. Its cards borrow the ranking's pets, so it
// must be reloaded when another page arrives.
#pragma once

#include "pets/cards/PetIcon.h"
#include "ui/lists/MyTableView.h"

class CPetData;
class CPvpSortCell;
class CPvpSortData;

class CPvpSortCellDelegate
{
public:
    virtual void onCellChick(CPvpSortCell*) {}

protected:
    ~CPvpSortCellDelegate() = default;
};

// A pet shrunk to the height of a line, with its lower left corner there. Null for no pet.
Node* PlaceLineFigure(Node* parent, unsigned petUid, Vec2 position);
Node* PlaceBigBossFigure(Node* parent, const CPetData* pet, Vec2 position);

class CPvpSortCell : public CMyTableViewCell, private CPetIconDelegate
{
public:
    static constexpr int kLineHeight = 60;
    static constexpr int kExpandedHeight = 220;

    static CPvpSortCell* Create(int index);

    // The index counts the rows of the page that the model holds, in rank order; past them the row stays empty.
    void ReloadData(int index);
    bool getIsExtend() const { return isExtend; }
    void setIsExtend(bool value) { isExtend = value; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    CPvpSortCellDelegate* delegate = nullptr;

private:
    void AddRank(int rank);
    void AddLine(const CPvpSortData& player);
    void AddTroop(const CPvpSortData& player);
    bool IsInTapArea(const Touch& touch) const;
    void TouchIconFirstTime(CPetIcon* card) override;

    bool isExtend = false;
    Vec2 touchStart;
};
