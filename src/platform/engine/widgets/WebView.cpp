/*
 * Shows the last address in history as text, with a button that hands it to the system's browser.
 * loadUrl and goBack change history and then call showAddress, which brings the label and the
 * button into line with it.
 */
#include "platform/engine/widgets/WebView.h"

#include "platform/engine/widgets/Button.h"
#include "platform/host/Log.h"
#include "platform/host/Settings.h"

#include <SDL_misc.h>

namespace engine
{
namespace
{
constexpr Size kOfferSize{300, 70};

Node* makeOffer(std::function<void()> onClick)
{
    auto* button = make<Button>("", std::move(onClick));
    button->setContentSize(kOfferSize);
    button->addChild(make<ColorLayer>(Color{50, 110, 210}, 255, kOfferSize));
    button->setTitle(make<Label>("在浏览器中打开", 28));
    return button;
}
} // namespace

WebView::WebView(Size size) : ColorLayer({238, 241, 248}, 255, size), address(make<Label>("", 24))
{
    setHonoursAnchor(true);
    address->setBox({size.width - 60, 0});
    address->setAlignment(HAlign::Centre);
    address->setColor({40, 48, 80});
    address->setPosition(centre() + Vec2{0, 80});
    addChild(address);

    // The address is read at the click, not when the button is made, so one button serves the
    // whole history.
    offer = makeOffer([this] {
        if (SDL_OpenURL(getUrl().c_str()) != 0)
            host::logError("web", "no browser could be opened");
    });
    offer->setPosition(centre() - Vec2{0, 40});
    addChild(offer);
    // Needs both address and offer to exist. With no history yet, it hides the button.
    showAddress();
}

bool WebView::loadUrl(std::string_view url)
{
    if (!host::isWebAddress(url))
        return false;
    history.emplace_back(url);
    showAddress();
    return true;
}

void WebView::goBack()
{
    // The first address is never popped, so going back cannot empty the view.
    if (canGoBack())
        history.pop_back();
    showAddress();
}

void WebView::showAddress()
{
    address->setString(getUrl());
    offer->setVisible(!history.empty());
}
} // namespace engine
