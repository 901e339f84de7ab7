// The box of the world ranking: ten players to a page, over the player's own line. It keeps showing the last page until
// the one that it asked for arrives.
#pragma once

#include "pvp/division/PvpInfoBoxes.h"
#include "pvp/ranking/PvpSortCell.h"
#include "ui/pages/PageIndex.h"

#include <set>

class CPvpWorldRankLayer : public CPvpTallBox, private CMyTableViewDataSouce, private CPvpSortCellDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_PVP_WORLD_RANK;
    static CPvpWorldRankLayer* Create() { return CreateBox<CPvpWorldRankLayer>("base_02.png"); }

    bool init(const char* background) override;
    // Asks for the page that the player is on.
    void RefreshContent() override;
    void Show() override;

private:
    void OnLeftClick();
    void OnRightClick();
    void OnEvent(stEventArg* arg);
    // The own line.
    void ReLoadData();
    void ReLoadRankData() { table->ReloadData(); }
    bool IsExpendOfIndex(int index) const { return expandedRows.contains(index); }
    void RemoveExpendOfIndex(int index) { expandedRows.erase(index); }
    void RemoveAllExpend() { expandedRows.clear(); }
    void ToggleRow(int index);

    CMyTableViewCell* tableCellAtIndex(CMyTableView* view, int index) override;
    int numberOfCellsInTableView(CMyTableView*) override;
    int heightOfAllCell(CMyTableView* view) override;
    void onCellChick(CPvpSortCell* cell) override;

    int currentPage = 0;
    std::set<int> expandedRows;
    Ref<CMyTableView> table;
    Ref<Node> ownLine;
    Ref<CPageIndex> pageDots;
};
