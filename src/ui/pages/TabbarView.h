// The tab control of the pet detail box: it pairs buttons with pages and shows one page at a time.
// Its owner adds the buttons and the pages to its own node tree.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/pages/RadioButton.h"

#include <map>

class CPetData;

// One tab's page. Its content exists only while it is shown.
class CTabbarLayer : public Layer
{
public:
    // The page starts hidden.
    virtual bool init();
    virtual void OnShow(const CPetData* data, bool flag1, bool flag2);
    virtual void OnHide();
    virtual void LoadView(const CPetData*, bool, bool) {}
    void onExit() override;

protected:
    // These end when the page is hidden or leaves the scene.
    EventSubscriptions whileShown;
    // As last given to OnShow.
    bool firstFlag = false;
    bool secondFlag = false;
};

class CTabbarView : public Node
{
public:
    static CTabbarView* Create(const CPetData* data);

    // The button's tag becomes its position.
    void AddLayer(CTabbarLayer* page, CCRadioButton* button);
    // Later buttons keep their tags.
    void DelLayer(CTabbarLayer* page, CCRadioButton* button);
    // Shows the first tab with new data.
    void ReloadTabbarView(const CPetData* value, bool flag1, bool flag2);
    void ShowSelectedButton(int tag);
    void ShowSelectedLayer(int tag);
    void OnButtonClick(CCRadioButton* sender);
    // Hides every page.
    void RemoveAllLayer();

protected:
    ~CTabbarView() override { RemoveAllLayer(); }

private:
    using Buttons = std::vector<Ref<CCRadioButton>>;

    Buttons::iterator GetIterByButton(const CCRadioButton* button);
    void AdvanceGuide(int tag) const;

    Buttons buttons;
    std::map<int, Ref<CTabbarLayer>> pages;
    const CPetData* data = nullptr;
    bool firstFlag = false;
    bool secondFlag = false;
};
