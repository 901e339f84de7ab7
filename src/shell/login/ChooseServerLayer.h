// The server choice on the login page: the area last used, and a list of all the areas that slides out under it.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/Widgets.h"

struct CServerData;

// One area of the list.
class CServerCell : public TableViewCell
{
public:
    static CServerCell* Create(int index);
    void ReloadData(int index);

private:
    Ref<Label> nameLabel;
    Ref<Sprite> stateBadge;
    Ref<Sprite> roleBadge;
};

class CChooseServerLayer : public Node, public TableViewDataSource, public TableViewDelegate
{
public:
    static CChooseServerLayer* Create();

    int numberOfCellsInTableView(TableView* table) override;
    Size tableCellSizeForIndex(TableView* table, int index) override;
    TableViewCell* tableCellAtIndex(TableView* table, int index) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override;

    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    void Init();
    void AddMainPanel();
    void ReloadCurServer(int index);
    void Choose(const CServerData* area);

    void OnShowListButtonClick();
    void OnConfirmButtonClick();
    void OnCloseButtonClick();

    int chosenArea = 0;
    Ref<Node> listPanel;
    Ref<Node> mainPanel;
    Ref<Button> confirmButton;
    Ref<Button> listButton;
    Ref<Label> nameLabel;
    Ref<Sprite> stateBadge;
};
