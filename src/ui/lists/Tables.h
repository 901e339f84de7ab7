// The two moves of every screen with a table of equal rows.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/Widgets.h"

// Empty until its reloadData.
inline TableView* MakeTopDownTable(TableViewDataSource* source, Size size)
{
    return make<TableView>(source, size, ScrollView::Direction::Vertical, TableView::FillOrder::TopDown);
}

// For a cell class whose Create and ReloadData take the same arguments.
template <class Cell, class... Arguments>
Cell* ReuseOrCreateCell(TableView* table, Arguments... arguments)
{
    auto* cell = dynamic_cast<Cell*>(table->dequeueCell());
    if (!cell)
        return Cell::Create(arguments...);
    cell->ReloadData(arguments...);
    return cell;
}
