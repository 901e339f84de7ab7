/*
 * Shows the warehouse as a scrolling grid, one category at a time, with a button for each category
 * on offer. Choosing another category asks the warehouse for it; the grid is drawn at once if
 * nothing was requested, and otherwise on the warehouse's change event. The page remembers the
 * category, and the grid layer throws away its cells and builds new ones on every reload.
 */
#include "economy/base/StoragePage.h"

#include "core/player/PlayerData.h"
#include "ui/items/CommonCell.h"

namespace
{
constexpr int kColumns = 4;
constexpr int kRowHeight = 132;

struct CategoryButton
{
    eItemDataType category;
    const char* icon;
    float x;
};

constexpr CategoryButton kCategoryButtons[] = {
    {ITEM_CONSUMABLE, "icon_button_27.png", 304},
    {ITEM_MATERIAL, "icon_button_20.png", 396},
    {ITEM_STORAGE, "icon_button_21.png", 488},
    {ITEM_FRAGMENT, "icon_button_19.png", 576},
};
} // namespace

CStorageLayer* CStorageLayer::Create(const Rect& window, eItemDataType category)
{
    auto* layer = make<CStorageLayer>();
    layer->window = window;
    // The window has to be set first, because ReloadData takes the layer's size and the cells'
    // touch area from it.
    layer->ReloadData(category);
    return layer;
}

void CStorageLayer::ReloadData(eItemDataType category)
{
    removeAllChildren();
    const CMaterialList::Items& items = Warehouse().GetItemsByType(category);
    const int count = static_cast<int>(items.size());
    // Rounds up: 9 items give (9 + 3) / 4 = 3 rows and a height of 132 * 3 + 50 = 446, unless the
    // window is higher. No items give 0 rows and the window's height.
    const int rows = (count + kColumns - 1) / kColumns;
    setContentSize({window.width, std::max<float>(kRowHeight * rows + 50, window.height)});
    for (int i = 0; i < count; ++i)
    {
        const int row = i / kColumns;
        // Rows are counted down from the top edge, so the content size must be set before this.
        // Item 5 is column 1 of row 1, at x = 178 and y = height() - 252.
        const Vec2 position{38 + 140 * (i % kColumns), height() - 120 - kRowHeight * row};
        Place(this, CCommonCell::Create(items[i]->itemUid, items[i]->count), position, kBottomLeft)->touchRect = window;
    }
}

void CStoragePage::LoadView()
{
    Node* frame = AddFrame("text_zh_store.png");
    const Rect window{29, 35, 578, height() - 130};
    Place(frame, MakePanel("base_02_inside.png", window.size()), {width() / 2, 35}, kBottom);
    for (const CategoryButton& button : kCategoryButtons)
        AddTabButton(frame, "button_normal_s_orange.png", button.icon, button.x, [this, category = button.category] {
            OnChooseButtonClick(category);
        })->setTag(button.category);
    grid = CStorageLayer::Create(window, ITEM_CONSUMABLE);
    scrollView = Place(frame, make<ScrollView>(window.size(), ScrollView::Direction::Vertical, grid), window.origin());
    // OnChooseButtonClick would not do here: it ignores a category that is already current, and
    // nothing would be requested.
    ShowCategory(ITEM_CONSUMABLE);
}

void CStoragePage::OnShow()
{
    whileShown.Add({EVENT_WAREHOUSE_CHANGED}, this, &CStoragePage::OnEvent);
    CFramedPage::OnShow();
}

void CStoragePage::OnHide()
{
    scrollView = nullptr;
    grid = nullptr;
    CFramedPage::OnHide();
}

void CStoragePage::OnChooseButtonClick(eItemDataType category)
{
    if (category != currentCategory)
        ShowCategory(category);
}

// The materials are asked for every time. Whatever is asked for is drawn when it arrives.
void CStoragePage::ShowCategory(eItemDataType category)
{
    currentCategory = category;
    if (!Warehouse().RequestData(category, category == ITEM_MATERIAL))
        ReloadData();
}

void CStoragePage::ReloadData()
{
    grid->ReloadData(currentCategory);
    // The height of the grid changes with the number of items, so the offset is worked out again
    // after the reload; the lowest one shows the first row.
    scrollView->setContentOffset({0, scrollView->minContainerOffset().y});
}
