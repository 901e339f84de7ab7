// The box under the board that shows the units which the player has pulled off it. A tap offers to discard them.
#pragma once

#include "ui/Widgets.h"

#include <list>

class CGridCell;

class CPetBoxDelegate
{
public:
    virtual void RemovePetInBox() = 0;

protected:
    ~CPetBoxDelegate() = default;
};

class CPetBox : public Button
{
public:
    static CPetBox* Create();

    // Oldest first.
    void ReloadData(std::list<CGridCell>& cells);
    void RunErrorAnima();
    // Where the tray that shows what the box holds begins and ends across the box; it is wider for a large unit.
    float TrayLeft() const;
    float TrayRight() const;

    CPetBoxDelegate* listener = nullptr;

private:
    CPetBox();
    void OnButtonClick();

    Layout boxAnimation;
    std::vector<Ref<Node>> boxFigures;
    bool holdsLargeUnit = false;
};
