/*
 * Covers the screen with a web view under a strip that holds the back and exit buttons.
 * getInstance makes the page and Init fills it; after that the back button walks through the web
 * history until it runs out, then closes the page as the exit button does.
 */
#include "economy/shop/ShopTradePage.h"

#include "core/Utility.h"
#include "economy/shop/WebPaths.h"
#include "platform/engine/render/Pictures.h"
#include "platform/host/Settings.h"

namespace
{
constexpr int kButtonsZ = 999;
}

// Every kind of page looks the same.
CShopTradePage* CShopTradePage::getInstance(const std::string& url, eTradeType)
{
    auto* page = make<CShopTradePage>();
    page->Init(url);
    return page;
}

std::string CShopTradePage::PetMuseumAddress()
{
    return host::settings().webHost + kPetMuseumPath;
}

void CShopTradePage::Init(const std::string& url)
{
    pictures::addSheet("tarvo_zhifu.plist");
    // The size must be set before anything is placed, since the positions below are worked out
    // from it.
    setContentSize(CUtility::GetLayerSize());
    enableTouch(Swallow::Yes);
    PlacePanel(this, "tarvo_bg.jpg", {{}, getContentSize()}, {42, 42, 42});
    // Leaves the top 100 units free for the strip. On a layer 960 high the web view takes the
    // lower 860, and the buttons are centred at 910.
    webView = Place(this, make<WebView>(Size{width(), height() - 100}), {width() / 2, 0}, kBottom);
    webView->loadUrl(url);
    AddCornerButton("tarvo_back.png", 0, kLeft, [this] { OnBackButtonClick(); });
    AddCornerButton("tarvo_exit.png", width(), kRight, [this] { OnExitButtonClick(); });
    Place(this, Scaled(MakeSprite("tarvo_tuku.png"), 0.5f), {width() / 2, height() - 50});
}

void CShopTradePage::AddCornerButton(const char* picture, float x, Anchor anchor, std::function<void()> onClick)
{
    Button* button =
        Place(this, MakeButton("button_room_06.png", std::move(onClick)), {x, height() - 50}, anchor, kButtonsZ);
    PlaceCentred(button, Scaled(MakeSprite(picture), 0.5f));
}

void CShopTradePage::OnBackButtonClick()
{
    if (webView->canGoBack())
        webView->goBack();
    else
        OnExitButtonClick();
}
