/*
 * Plays the banner's layout and hangs a label on its "PvpTextAni" node, so that the text moves
 * with that node.
 */
#include "pvp/division/PvpNoticeCenter.h"

PvpNoticeCenter* PvpNoticeCenter::Create()
{
    auto* banner = make<PvpNoticeCenter>();
    banner->Init();
    return banner;
}

void PvpNoticeCenter::Init()
{
    setHonoursAnchor(true);
    setAnchorPoint({0.5, 1});
    setContentSize({640, 960});
    // The loader must be known before playLayout meets the class name in the layout.
    registerLayoutClass("PvpTextNode", PvpTextNodeLoader::loader());
    if (Node* textAni = playLayout(this, "account_15.ccbi", "", centre()).member("PvpTextAni"))
        textLabel = Place(textAni, MakeLabel("", 24, kBlack, {260, 0}), textAni->centre() + Vec2{0, 20});
}

void PvpNoticeCenter::ReloadData(const std::string& text)
{
    if (textLabel)
        textLabel->setString(text);
}
