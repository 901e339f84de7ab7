/*
 * Lets the player pick a server area and starts the update check for it. Init shows the area last
 * used, or the first of the list, and a button slides out a table with all the areas. The panel,
 * the table and its cells read the same list in the login data, so a row's index is also the
 * area's index there. Every choice goes through Choose, which keeps the area's id; confirming
 * looks the area up again by that id, stores its address and closes the layer.
 */
#include "shell/login/ChooseServerLayer.h"

#include "core/Utility.h"
#include "core/net/LoginData.h"
#include "shell/login/DownloadData.h"
#include "shell/login/LoginPage.h"
#include "shell/login/Splash.h"
#include "ui/lists/Tables.h"

namespace
{
constexpr Size kRowSize{410, 75};
constexpr Size kNameBoxSize{261, 53};
constexpr float kSlideSeconds = 0.5f;
// The two is_work values with a meaning of their own here. Any other value counts as the usual
// state; a busy area can still be chosen.
constexpr int kAreaClosed = 0;
constexpr int kAreaBusy = 2;

// Null out of range.
const CServerData* AreaAt(int index)
{
    const auto& areas = CLoginData::ShareLoginData()->GetServerList();
    return index >= 0 && index < std::ssize(areas) ? &areas[index] : nullptr;
}

// A missing area counts as closed, so callers can pass on the result of a lookup unchecked.
bool IsOpen(const CServerData* area)
{
    return area && area->is_work != kAreaClosed;
}

// Empty for an area in its usual state.
const char* StateBadgeOf(const CServerData& area)
{
    if (area.is_work == kAreaBusy)
        return "splash_icon_button_04.png";
    return area.is_work == kAreaClosed ? "splash_icon_button_05.png" : "";
}

Label* AddNameBox(Node* parent, Vec2 position, Anchor anchor)
{
    Node* box = Place(parent, MakePanel("splash_base_02_inside.png", kNameBoxSize), position, anchor);
    return PlaceCentred(box, MakeLabel("", 22, kBlack));
}
} // namespace

CServerCell* CServerCell::Create(int index)
{
    LoadSplashSheet();
    auto* cell = make<CServerCell>();
    cell->setContentSize(kRowSize);
    cell->nameLabel = AddNameBox(cell, {205, 0}, kBottom);
    cell->stateBadge = Place(cell, MakeSprite(""), {68, 47});
    cell->roleBadge = Place(cell, MakeSprite(""), {332, 47});
    cell->ReloadData(index);
    return cell;
}

// Fills new cells and can refill used ones. An index out of range leaves the cell as it was.
void CServerCell::ReloadData(int index)
{
    const CServerData* const area = AreaAt(index);
    if (!area)
        return;
    nameLabel->setString(area->area_name);
    // Both badges are set on each reload, even to an empty picture, so a reused cell doesn't keep
    // the badge of the area it showed before.
    stateBadge->setPicture(StateBadgeOf(*area));
    roleBadge->setPicture(area->exist_role == 1 ? "splash_icon_button_02.png" : "");
}

CChooseServerLayer* CChooseServerLayer::Create()
{
    auto* layer = make<CChooseServerLayer>();
    layer->Init();
    return layer;
}

void CChooseServerLayer::Init()
{
    setContentSize(CUtility::GetLayerSize());
    enableTouch(Swallow::Yes);
    // Creates the button, label and badge that Choose fills, so it has to run before the choice
    // below.
    AddMainPanel();
    listPanel = Place(this, Hidden(MakePanel("splash_base_02.png", {410, 300})), centre() + Vec2{0, 20});

    const CServerData* const last = CLoginData::ShareLoginData()->GetLastLoginServer();
    // With an empty list this passes null, which only disables the confirm button.
    Choose(last ? last : AreaAt(0));
}

void CChooseServerLayer::AddMainPanel()
{
    const auto [panel, strip] = AddSplashPanel(this, "splash_text_zh_serve.png", 1);
    mainPanel = panel;
    Place(strip, MakeButton("splash_button_back.png", [this] { OnCloseButtonClick(); }), {0, strip->height() / 2},
          kLeft);
    nameLabel = AddNameBox(panel, {93, 100}, kBottomLeft);
    stateBadge = Place(panel, MakeSprite(""), {96, 164});
    Place(panel, MakeLabel("上次落脚点", 18, kBlack), {240, 182});

    confirmButton = MakeTickButton("splash_button_normal_s_green.png", "splash_icon_button_03.png",
                                   [this] { OnConfirmButtonClick(); });
    confirmButton->setBackground(Button::State::Disabled, "splash_button_normal_s_grey.png");
    Place(panel, confirmButton.get(), {354, 76}, kBottomLeft);
    listButton =
        Place(panel, MakeSplashTab("splash_text_zh_travel.png", [this] { OnShowListButtonClick(); }), {240, 0}, kTop);
}

// Keeps the id and not the pointer, so nothing here depends on the list staying in place. A null
// area changes the button alone; the name, the badge and the id stay those of the previous choice.
void CChooseServerLayer::Choose(const CServerData* area)
{
    confirmButton->setEnabled(IsOpen(area));
    if (!area)
        return;
    chosenArea = area->area;
    nameLabel->setString(area->area_name);
    stateBadge->setPicture(StateBadgeOf(*area));
}

void CChooseServerLayer::ReloadCurServer(int index)
{
    Choose(AreaAt(index));
}

void CChooseServerLayer::OnShowListButtonClick()
{
    // The list opens only once: another press would add a second table and slide both panels
    // further apart.
    listButton->setEnabled(false);
    listButton->setVisible(false);
    listPanel->setVisible(true);

    auto* table = make<TableView>(this, Size{410, 265}, TableView::Direction::Vertical, TableView::FillOrder::TopDown);
    table->setDelegate(this);
    Place(listPanel, table, {0, 15})->reloadData();
    // It starts 20 higher than the box, so it goes 28 further than the box to stand 8 clear of it.
    listPanel->runAction(moveBy(kSlideSeconds, {0, -178}));
    mainPanel->runAction(moveBy(kSlideSeconds, {0, 150}));
}

int CChooseServerLayer::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(CLoginData::ShareLoginData()->GetServerList().size());
}

Size CChooseServerLayer::tableCellSizeForIndex(TableView*, int)
{
    return kRowSize;
}

TableViewCell* CChooseServerLayer::tableCellAtIndex(TableView* table, int index)
{
    return ReuseOrCreateCell<CServerCell>(table, index);
}

// A tap on a closed area is ignored, and the earlier choice stands.
void CChooseServerLayer::tableCellTouched(TableView*, TableViewCell* cell)
{
    if (IsOpen(AreaAt(cell->getIndex())))
        ReloadCurServer(cell->getIndex());
}

void CChooseServerLayer::OnConfirmButtonClick()
{
    CLoginData* const login = CLoginData::ShareLoginData();
    const CServerData* const area = login->GetLoginServerById(chosenArea);
    // Checked again here, since the area may have closed or left the list after it was chosen. The
    // layer then stays open for another choice.
    if (!IsOpen(area))
        return;
    CDownloadData* const update = CDownloadData::ShareDownloadData();
    // Has to be compared before lastArea is overwritten below, or the two would always match and
    // the file data of the former area would be kept.
    if (area->area != login->lastArea)
        update->ClearAllFilesData();
    login->GetUserData()->SetServerIP(area->login_ip);
    login->GetUserData()->serverPort = area->login_port;
    login->SaveToBinary();
    login->lastArea = area->area;
    update->CheckUpdate();
    removeFromParent();
}

// What the login page shows afterwards depends on the account. A third-party platform or a
// temporary account gets the continue button back. Another stored account is dropped, and the page
// is reloaded and offers the account login. With no account, or no login page on screen, the layer
// just closes.
void CChooseServerLayer::OnCloseButtonClick()
{
    CLoginData* const login = CLoginData::ShareLoginData();
    CLoginPage* const page = CLoginPage::OnScreen();
    if (page && (CLoginData::IsThirdPlatform() || login->isTemporary))
        page->SetContinueVisible(true);
    else if (page && login->HasAccount())
    {
        // Comes before the reload, so the page is drawn without the account that was just removed.
        login->RemoveUserData();
        page->ReloadData();
        page->AddAccountLogin();
    }
    removeFromParent();
}
