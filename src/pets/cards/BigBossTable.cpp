/*
 * Adapts the pet grid and its rows to big bosses, with spacing and scale chosen by the compact
 * flag.
 */
#include "pets/cards/BigBossTable.h"

#include "ui/lists/Tables.h"

CBigBossTableCell* CBigBossTableCell::Create(const std::vector<unsigned>& uids, bool compact)
{
    auto* row = make<CBigBossTableCell>();
    row->ReloadData(uids, compact);
    return row;
}

void CBigBossTableCell::ReloadData(std::vector<unsigned> uids, bool compact)
{
    // Drops the empty slots from this method's own copy, leaving the caller's list intact.
    std::erase(uids, 0u);
    CPetTableCell::ReloadData(uids, compact);
    const float step = compact ? 110 : 140;
    for (size_t i = 0; i < cards.size(); ++i)
    {
        cards[i]->setPositionX(10 + i * step);
        cards[i]->setScale(compact ? 1 : 1.23f);
    }
    setContentSize({step * cards.size() + 20, 140});
}

CBigBossTable* CBigBossTable::Create(Size size, Rect clip, bool compact)
{
    auto* grid = make<CBigBossTable>();
    // Set before Init, because row sizes and rows depend on it.
    grid->compact = compact;
    grid->Init(compact ? 5 : 4, size, clip, compact);
    return grid;
}

CPetTableCell* CBigBossTable::MakeRow(TableView* view, const std::vector<unsigned>& uids)
{
    return ReuseOrCreateCell<CBigBossTableCell>(view, uids, compact);
}
