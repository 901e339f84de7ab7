/*
 * Pairs tab buttons with pages through the button's tag, which is also the page's key in the map.
 * A tap marks its button, switches the pages and then moves the guide on. Pages are opened with
 * the data and flags that ReloadTabbarView stored last.
 */
#include "ui/pages/TabbarView.h"

#include "ui/ShellLinks.h"

bool CTabbarLayer::init()
{
    setVisible(false);
    return true;
}

void CTabbarLayer::OnShow(const CPetData* data, bool flag1, bool flag2)
{
    firstFlag = flag1;
    secondFlag = flag2;
    setVisible(true);
    LoadView(data, flag1, flag2);
}

void CTabbarLayer::onExit()
{
    // Leaving the scene ends only the subscriptions; the content and the visibility stay until
    // OnHide.
    whileShown.Clear();
    Layer::onExit();
}

void CTabbarLayer::OnHide()
{
    whileShown.Clear();
    removeAllChildren();
    setVisible(false);
}

CTabbarView* CTabbarView::Create(const CPetData* data)
{
    auto* view = make<CTabbarView>();
    view->setContentSize({580, 550});
    view->data = data;
    return view;
}

void CTabbarView::AddLayer(CTabbarLayer* page, CCRadioButton* button)
{
    // The count before the insertion, so the first button gets tag 0, the one that
    // ReloadTabbarView opens.
    button->setTag(static_cast<int>(buttons.size()));
    button->setOnClick([this, button] { OnButtonClick(button); });
    buttons.emplace_back(button);
    pages[button->getTag()] = page;
}

CTabbarView::Buttons::iterator CTabbarView::GetIterByButton(const CCRadioButton* button)
{
    // Buttons are matched by tag, not by pointer.
    return std::find_if(buttons.begin(), buttons.end(),
                        [button](const Node* other) { return other->getTag() == button->getTag(); });
}

void CTabbarView::DelLayer(CTabbarLayer*, CCRadioButton* button)
{
    const auto found = GetIterByButton(button);
    if (found == buttons.end())
        return;
    pages.erase(button->getTag());
    buttons.erase(found);
}

void CTabbarView::ReloadTabbarView(const CPetData* value, bool flag1, bool flag2)
{
    data = value;
    firstFlag = flag1;
    secondFlag = flag2;
    // OnShow does not clear old content, so every page is hidden first and the first tab is built
    // from the new data alone.
    RemoveAllLayer();
    ShowSelectedButton(kNoTag);
    if (!pages.contains(0))
        return;
    pages[0]->OnShow(data, firstFlag, secondFlag);
    buttons.front()->setSelected(true);
}

void CTabbarView::ShowSelectedButton(int tag)
{
    for (CCRadioButton* button : buttons)
        button->setSelected(button->getTag() == tag);
}

void CTabbarView::ShowSelectedLayer(int tag)
{
    for (const auto& [pageTag, page] : pages)
    {
        // A page that is already showing is left alone, so a second tap on its tab does not build
        // its content twice.
        if (pageTag == tag && !page->isVisible())
            page->OnShow(data, firstFlag, secondFlag);
        else if (pageTag != tag && page->isVisible())
            page->OnHide();
    }
}

void CTabbarView::OnButtonClick(CCRadioButton* sender)
{
    const int tag = sender->getTag();
    ShowSelectedButton(tag);
    ShowSelectedLayer(tag);
    AdvanceGuide(tag);
}

// The guide counts the tabs from the end: the second last evolves, and the third last advances.
void CTabbarView::AdvanceGuide(int tag) const
{
    // With five tabs, tag 3 gives 5 - 3 = 2 and tag 2 gives 3. These cases come before that of tag
    // 0, so with two or three tabs the first one is counted from the end.
    const int fromEnd = static_cast<int>(buttons.size()) - tag;
    if (fromEnd == 2)
        Guide().Advance(16, 17);
    else if (fromEnd == 3)
    {
        if (!Guide().IsBetween(37, 38))
            return;
        Guide().SendNewGuidToServer(38);
        Guide().ShowGuidStep(38);
    }
    else if (tag == 0)
        Guide().Advance(26, 27);
}

void CTabbarView::RemoveAllLayer()
{
    for (const auto& entry : pages)
        entry.second->OnHide();
}
