/*
 * Shows drawn prizes in three ways: a box for one pet, a box for a list of items, and a panel that
 * gains a cell with each item it is given. The panel passes a pet on to the pet box, whose closing
 * sends an event on which a page can continue its reveal. Filling the pet box also credits the
 * fragments of a duplicate through CreditDuplicate, so showing a pet can change the warehouse.
 */
#include "economy/draws/DrawBoxes.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/net/ShareAPI.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "pets/PetLinks.h"
#include "ui/ShellLinks.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/items/CommonCell.h"

namespace
{
constexpr Size kPanelSize{480, 450};
constexpr int kRaysZ = -10;
constexpr int kStarsZ = 100;
constexpr int kStarsTag = 1234;
constexpr eGuidStepType kStepLeaveMachine = 9;
constexpr size_t kLongestShareText = 400;

// The rays behind a panel and the words over it.
std::vector<Ref<Node>> AddStars(Node* panel, std::string_view timeline)
{
    // Both roots are returned so that a box which is filled again can discard them; the other
    // callers ignore them.
    return {playLayout(panel, "par_stars_bg.ccbi", "idle_01", panel->centre(), kRaysZ).root(),
            playLayout(panel, "par_stars.ccbi", timeline, panel->centre(), kStarsZ, kStarsTag).root()};
}

// Stars 1 to 5 map to d, c, b, a and s, so 3 stars read kGrades[2], "b". The range check keeps any
// other number from indexing outside the table.
const char* GradeTimeline(int star)
{
    constexpr const char* kGrades[] = {"d", "c", "b", "a", "s"};
    return star >= 1 && star <= std::ssize(kGrades) ? kGrades[star - 1] : "";
}

// Three cells to a row, filled downwards: index 4 is column 1 of row 1, at x = 53 + 140 = 193 and
// y = 305 - 110 = 195.
Vec2 CellPosition(int index)
{
    return {53 + 140 * (index % 3), 305 - 110 * (index / 3)};
}

Node* AddCell(Node* panel, const CItemNeeded& item, Vec2 position)
{
    return Place(panel, CCommonCell::Create(item.itemUid, item.count), position, kBottomLeft);
}

Button* MakeConfirmButton(std::function<void()> onClick)
{
    return MakeButton("button_normal_m_orange.png", "icon_button_03.png", std::move(onClick));
}
} // namespace

// Nothing marks the pet as credited, so a second call for the same pet can add its fragments
// again. Callers must handle each drawn pet once, as the reveal does by moving drawnPetCursor past
// it.
CItemNeeded CreditDuplicate(const CPetData& pet)
{
    if (!pet.config || pet.otherFlag != kPetFlagAlreadyOwned)
        return {};
    // The first number is the item's uid and the second the count, so a row that splits into 7 and
    // 20 means 20 of item 7. With fewer than two numbers, the pet counts as giving no fragments.
    const std::vector<int> fragments = CUtility::SplitInts(pet.config->petSweetAddition);
    if (fragments.size() < 2)
        return {};
    // The warehouse changes only while ListsAsked still equals the value held in drawnBeforeList.
    // The fragments are returned in either case, so the box can show the conversion even when
    // nothing was added here.
    if (PetList().drawnBeforeList == Warehouse().ListsAsked())
        Warehouse().ChangeMaterialCountFromList(fragments[0], fragments[1], false);
    return {fragments[0], fragments[1]};
}

bool CLotterReward::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize(kPanelSize);
    name = Place(this, MakeLabel("", 24, kBlack), {240, 370});
    Place(this, MakeConfirmButton([this] { Close(); }), {45, 24}, kBottomLeft);
    Place(this, MakeButton("button_normal_l_green.png", "text_zh_share.png", [this] { OnShareButtonClick(); }),
          {293, 24}, kBottomLeft);
    Place(this, MakeButton("icon_info_01.png", [this] { OnDetailButtonClick(); }), {345, 230}, kBottomLeft);
    Place(this, MakeSprite("text_tips_17.png"), {259, 81}, kBottomLeft);
    return true;
}

void CLotterReward::RefreshContent(const CPetData* pet)
{
    if (!pet || !pet->config)
        return;
    // Must be stored before AddFigure, which creates the figure from it. The detail and share
    // buttons also use it to look the pet up again, so the box keeps no pointer to the pet.
    petUid = pet->petUid;
    // The box can be filled again for another pet, so what was made for the last one goes first,
    // or the figures would pile up.
    for (Ref<Node>& part : parts)
        Discard(part);
    // This assignment replaces the whole list, so it has to come before the steps below, which
    // append to it.
    parts = AddStars(this, GradeTimeline(pet->config->petStar));
    AddFigure(pet->config->petSize);
    // A count of 0 stands for a pet that is no duplicate as well as for one whose row names no
    // fragments.
    if (const CItemNeeded fragments = CreditDuplicate(*pet); fragments.count != 0)
        AddConversionBubble(fragments);
    const char* state = pet->otherFlag == kPetFlagNew ? "new" : pet->otherFlag == kPetFlagAlreadyOwned ? "idle" : "";
    parts.emplace_back(playLayout(this, "pet_state.ccbi", state, {177, 50}).root());
    name->setString(pet->config->petName);
}

void CLotterReward::AddFigure(int petSize)
{
    constexpr std::pair<int, Vec2> kPlaces[] = {
        {kPetSizeSmall, {192, 203}}, {kPetSizeMiddle, {192, 166}}, {kPetSizeLarge, {144, 166}}};
    // The figure starts at the origin and stays there if its size is not in kPlaces.
    CPetWithAnima* figure = Place(this, CPetWithAnima::Create(petUid, true), {});
    for (const auto& [size, position] : kPlaces)
        if (size == petSize)
            figure->setPosition(position);
    figure->RunIdleAction();
    parts.emplace_back(figure);
}

// Fragments of an item without a row would show as a bare count.
void CLotterReward::AddConversionBubble(const CItemNeeded& fragments)
{
    const CItemConfig* item = CMaterialList::GetItemConfigByUid(fragments.itemUid);
    if (!item)
        return;
    Node* bubble = Place(this, MakeSprite("help_text_01.png"), {50, 340});
    Place(bubble, MakeLabel("已有的队员\n兑换成拼图!", 24, kBlack, {130, 60}), {85, 60}, kBottom);
    Place(bubble, MakeSprite(item->icon), {190, 70}, kBottom);
    Place(bubble, MakeNumber(format(">%d", fragments.count), "14x22.png"), {200, 48}, kBottom);
    parts.emplace_back(bubble);
}

void CLotterReward::Close()
{
    // During a ten-draw the page answers this event by scheduling the next step of the reveal.
    SendEvent(EVENT_DRAW_REWARD_CLOSED);
    // While the guide's step for leaving the machine is unfinished, closing the box ends the
    // current step and shows that one.
    if (!Guide().HaveFinishGuidStep(kStepLeaveMachine))
    {
        Guide().OnFinisGuidStep();
        Guide().ShowGuidStep(kStepLeaveMachine);
    }
    IMessageBox::Close();
}

void CLotterReward::OnDetailButtonClick() const
{
    // A pet that is not found in the list opens nothing.
    if (const CPetData* pet = PetList().GetPetDataByUid(petUid))
        PetLinks().showPetDetail(pet, {.upgrades = true});
}

void CLotterReward::OnShareButtonClick() const
{
    const CPetData* pet = PetList().GetPetDataByUid(petUid);
    if (!pet || !pet->config)
        return;
    const std::string text = format("我获得了%d星宠物%s!你呢＞▽＜, 点击我也去看看", static_cast<int>(pet->star),
                                    pet->config->petName.c_str())
                                 .substr(0, kLongestShareText);
    CShareAPI::ShareContent({.content = text, .title = text, .description = text});
}

bool CLotterItemPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize(kPanelSize);
    return true;
}

void CLotterItemPage::RefreshContent(const std::vector<CItemNeeded>& items)
{
    RemoveContent();
    AddStars(this, "item");
    // A single item gets a place of its own near the middle; two or more fill the grid from its
    // first cell.
    for (int i = 0; i < std::ssize(items); ++i)
        AddCell(this, items[i], items.size() == 1 ? Vec2{199, 173} : CellPosition(i));
    Place(this, MakeConfirmButton([this] { Close(); }), {240, 18}, kBottom);
}

TenRewardPage* TenRewardPage::Create()
{
    auto* page = make<TenRewardPage>();
    page->init("base_02.png");
    return page;
}

void TenRewardPage::init(const char* frame)
{
    setContentSize(kPanelSize);
    PlacePanel(this, frame, {{}, kPanelSize});
    AddStars(this, "item");
    enableTouch(Swallow::Yes);
}

void TenRewardPage::RefreshContent(const CItemNeeded* item)
{
    if (!item)
        return;
    // The first item takes index 0. The counter is never set back, so another reveal needs a new
    // page.
    Node* cell = AddCell(this, *item, CellPosition(cellCount++));
    playLayout(cell, "item_flash.ccbi", "idle", cell->centre());
}

void TenRewardPage::RefreshContent(const CPetData* pet)
{
    // The pet takes no cell in this panel, and cellCount stays as it is.
    if (pet)
        OpenBox<CLotterReward>(pet);
}

void TenRewardPage::AddButton()
{
    Place(this, MakeConfirmButton([] { SendEvent(EVENT_TEN_DRAW_PAGE_CLOSED); }), {240, 18}, kBottom);
}
