// Plain rows of given heights for the variable-height list.
#pragma once

#include "ui/lists/MyTableView.h"

#include <numeric>

namespace test
{
struct RowSource : CMyTableViewDataSouce
{
    // 60, 100 and 140 high in turn.
    explicit RowSource(int count)
    {
        for (int i = 0; i < count; ++i)
            heights.push_back(60 + 40 * (i % 3));
    }

    CMyTableViewCell* tableCellAtIndex(CMyTableView* view, int index) override
    {
        // Null means that the list had no used row to give back, so rowsMade counts the cells
        // created and shows how far the list reuses them.
        CMyTableViewCell* row = view->DequeueCell(0);
        rowsMade += !row;
        row = row ? row : make<CMyTableViewCell>();
        // A reused row still has the height of its former index, so the size is set each time.
        row->setContentSize({300, heights.at(index)});
        return row;
    }
    int numberOfCellsInTableView(CMyTableView*) override { return static_cast<int>(heights.size()); }
    int heightOfAllCell(CMyTableView*) override { return std::accumulate(heights.begin(), heights.end(), 0); }

    std::vector<int> heights;
    int rowsMade = 0;
};
} // namespace test
