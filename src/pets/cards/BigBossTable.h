// The grid of big bosses: the pet grid with sizes of its own. Compact, it has five cards a row and the owned ones can
// be dragged; otherwise four enlarged ones.
#pragma once

#include "pets/cards/PetTable.h"

using CBigBossTableDelegate = CPetTableDelegate;

class CBigBossTableCell : public CPetTableCell
{
public:
    static CBigBossTableCell* Create(const std::vector<unsigned>& uids, bool compact);
    void ReloadData(std::vector<unsigned> uids, bool compact);
};

class CBigBossTable : public CPetTable
{
public:
    static CBigBossTable* Create(Size size, Rect clip, bool compact);

private:
    Size tableCellSizeForIndex(TableView*, int) override { return compact ? Size{560, 110} : Size{580, 140}; }
    CPetTableCell* MakeRow(TableView* view, const std::vector<unsigned>& uids) override;

    bool compact = false;
};
