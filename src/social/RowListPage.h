// What the friend page and the mail page share: a header with square buttons, a list of rows that expand, and the
// overlay behind which a fight against another player starts.
#pragma once

#include "battle/scene/AnimationBeforeBattle.h"
#include "core/player/PetData.h"
#include "ui/lists/MyTableView.h"
#include "ui/pages/TabPage.h"

#include <set>

class CExpandingRow;
class COtherPlayerData;

class CRowListPage : public CCTabPage, public CMyTableViewDataSouce, public CAnimationBeforeBattleDelegate
{
public:
    bool init() override;
    void OnHide() override;
    int heightOfAllCell(CMyTableView* view) override;
    void RemoveBattlePageDelegate() override;

    // The state belongs to the index, not to what the row shows.
    bool IsExpendOfIndex(int index) const { return expandedRows.contains(index); }
    void RemoveExpendOfIndex(int index) { expandedRows.erase(index); }

protected:
    CRowListPage(int collapsed, int expanded) : collapsedHeight(collapsed), expandedHeight(expanded) {}

    // The background with its back button and title, and the run-in overlay. Returns the background.
    Node* AddFrame(const char* title);
    static Button* AddHeaderButton(Node* background, const char* icon, float x, float raise,
                                   std::function<void()> onClick);
    static Sprite* AddBadge(Button* button);
    void OnBackToMainClick() { OnHide(); }

    void FillRow(CExpandingRow* row, int index) const;
    void ToggleRow(const CExpandingRow& row);
    void StartFight(const PetTeam& ownTeam, const COtherPlayerData& opponent);

    std::set<int> expandedRows;
    Ref<CMyTableView> tableView;
    Ref<CAnimationBeforeBattle> battleRunIn;

private:
    const int collapsedHeight;
    const int expandedHeight;
};
