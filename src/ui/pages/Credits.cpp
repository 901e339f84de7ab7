/*
 * Fills a layer with the credits layout and a back button that removes the page from its parent.
 */
#include "ui/pages/Credits.h"

#include "core/Utility.h"

CCredits::CCredits()
{
    Layer::setContentSize(CUtility::GetLayerSize());
    playLayout(this, "credits.ccbi", "in", centre());
    Place(this, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { removeFromParent(); }),
          {15, height() - 15}, kTopLeft);
    enableTouch(Swallow::Yes);
}
