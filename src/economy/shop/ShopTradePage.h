// A page of the portal's web site over the whole screen, with a back and an exit button. It swallows every touch.
#pragma once

#include "platform/engine/widgets/WebView.h"
#include "ui/Widgets.h"

enum eTradeType : int
{
    TRADE_PET_MUSEUM = 2,
};

class CShopTradePage : public Layer
{
public:
    // A new page at every call, for the caller to add. Anything but an http or https address leaves it blank.
    static CShopTradePage* getInstance(const std::string& url, eTradeType kind);
    static std::string PetMuseumAddress();

private:
    void Init(const std::string& url);
    void AddCornerButton(const char* picture, float x, Anchor anchor, std::function<void()> onClick);
    void OnBackButtonClick();
    void OnExitButtonClick() { removeFromParent(); }

    Ref<WebView> webView;
};
