// A room's page that leaves the main page's header in view: a frame with a back button, a title and, for some, a row
// of tab buttons.
#pragma once

#include "ui/pages/TabPage.h"

class CFramedPage : public CCTabPage
{
public:
    bool init() override;

protected:
    // As large as the page. Without a title picture it has no title strip either.
    Node* AddFrame(std::string_view title = {});
    static Button* AddTabButton(Node* frame, std::string_view background, std::string_view icon, float x,
                                std::function<void()> onClick);
    // A small button whose icon stands that far above its centre.
    static Button* MakeIconButton(std::string_view background, std::string_view icon, float lift,
                                  std::function<void()> onClick);

private:
    void OnBackToMainClick() { OnHide(); }
};
