// Stands in for an embedded browser: it keeps a history of addresses, shows the current one, and offers to open it
// in the system's browser. Anchored at the centre.
#pragma once

#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"

namespace engine
{
class WebView : public ColorLayer
{
public:
    explicit WebView(Size size);

    // Anything but an http or https address is refused.
    bool loadUrl(std::string_view url);
    std::string getUrl() const { return history.empty() ? "" : history.back(); }
    bool canGoBack() const { return history.size() > 1; }
    void goBack();

private:
    void showAddress();

    std::vector<std::string> history;
    Ref<Label> address;
    Ref<Node> offer;
};
} // namespace engine
