// The storage room's page: the warehouse, one category at a time.
#pragma once

#include "core/player/MaterialList.h"
#include "platform/engine/widgets/ScrollView.h"
#include "ui/pages/FramedPage.h"

// The items of one category, four in a row. It is at least as high as its window.
class CStorageLayer : public Layer
{
public:
    // The window is in the main page's space; the cells take no touches outside it.
    static CStorageLayer* Create(const Rect& window, eItemDataType category);
    void ReloadData(eItemDataType category);

private:
    Rect window;
};

class CStoragePage : public CFramedPage
{
public:
    static CStoragePage* Create() { return CreatePage<CStoragePage>(); }

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowCategory(eItemDataType category);
    void ReloadData();
    void OnEvent(stEventArg*) { ReloadData(); }
    void OnChooseButtonClick(eItemDataType category);

    Ref<ScrollView> scrollView;
    Ref<CStorageLayer> grid;
    eItemDataType currentCategory = ITEM_CONSUMABLE;
};
