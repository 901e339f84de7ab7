/*
 * Lays out the page's frame and keeps track of which rows are expanded. The set of expanded
 * indexes is what heights and rows are worked out from: ToggleRow changes it and asks the table to
 * update, and FillRow hands the state to a row before it is built. A derived page supplies the
 * rows and sets tableView before a row can be toggled.
 */
#include "social/RowListPage.h"

#include "battle/scene/GridMatrix.h"
#include "core/Utility.h"
#include "core/player/OtherPlayerData.h"
#include "social/ExpandingRow.h"

namespace
{
constexpr int kRunInZ = 9999;
} // namespace

bool CRowListPage::init()
{
    const Size layer = CUtility::GetLayerSize();
    // The page leaves room for the main header, and its size is set before the base class
    // initialises.
    setContentSize({layer.width, layer.height - kMainHeaderHeight});
    return CCTabPage::init();
}

void CRowListPage::OnHide()
{
    // The references are let go before the base class hides the page.
    tableView = nullptr;
    battleRunIn = nullptr;
    CCTabPage::OnHide();
}

Node* CRowListPage::AddFrame(const char* title)
{
    // A new frame starts with every row collapsed, so indexes from an earlier list can't expand
    // rows of the new one.
    expandedRows.clear();
    Node* background = PlacePanel(this, "base_01.png", {{}, getContentSize()});
    const float top = background->height();
    Place(background, Tinted(MakePanel("base_01_inside.png", {521, 42}), {48, 60, 75}), {105, top - 45}, kLeft);
    Place(background, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackToMainClick(); }),
          {70, top - 45});
    Place(background, MakeSprite(title), {175, top - 42});

    // The high z keeps the overlay above the list, whatever is added to the page later with a
    // lower one.
    battleRunIn = Place(this, CAnimationBeforeBattle::Create(kDuelRunIn), {}, kRunInZ);
    battleRunIn->delegate = this;
    return background;
}

Button* CRowListPage::AddHeaderButton(Node* background, const char* icon, float x, float raise,
                                      std::function<void()> onClick)
{
    Button* button =
        Place(background, MakeButton("button_normal_s_orange.png", std::move(onClick)), {x, background->height() - 54});
    Place(button, MakeSprite(icon), button->centre() + Vec2{0, raise});
    return button;
}

Sprite* CRowListPage::AddBadge(Button* button)
{
    // The badge starts hidden, and the caller shows it when there is something to report.
    return Place(button, Hidden(MakeSprite("icon_button_message.png")), {button->width(), 20}, kBottomRight);
}

int CRowListPage::heightOfAllCell(CMyTableView* view)
{
    int sum = 0;
    // With heights of 100 and 300, three rows of which one is expanded give 500. Indexes past the
    // last row add nothing.
    for (int index = 0, count = numberOfCellsInTableView(view); index < count; ++index)
        sum += IsExpendOfIndex(index) ? expandedHeight : collapsedHeight;
    return sum;
}

void CRowListPage::FillRow(CExpandingRow* row, int index) const
{
    // The state has to be set first, because ReloadData builds the row at the height that belongs
    // to it.
    row->setIsExtend(IsExpendOfIndex(index));
    row->ReloadData(index);
}

// A row that is not on screen stays as it was.
void CRowListPage::ToggleRow(const CExpandingRow& row)
{
    const int index = row.getIndex();
    // The set is changed before the update, so that the table finds the new state when it asks for
    // heights. This copy puts it back if the update returns false.
    const std::set<int> before = expandedRows;
    if (row.getIsExtend())
        RemoveExpendOfIndex(index);
    else
        expandedRows.insert(index);
    if (!tableView->UpdateCellAtIdx(index))
        expandedRows = before;
}

void CRowListPage::StartFight(const PetTeam& ownTeam, const COtherPlayerData& opponent)
{
    // The opponent is passed by address as well as by team, so it must not be null or a passing
    // temporary.
    AddBattleScene(this, CGridMatrix::Create(CGameData::BATTLE_OTHER_PLAYER, 0, 0, ownTeam, opponent.team, &opponent));
}

void CRowListPage::RemoveBattlePageDelegate()
{
    RemoveBattleScene(this);
}
