#include "ui/pages/TabPage.h"

#include "core/player/RoomUids.h"
#include "platform/engine/render/Pictures.h"
#include "ui/ShellLinks.h"

namespace
{
unsigned RoomToReturnTo(IMainPage::eReturnKind kind)
{
    switch (kind)
    {
    case IMainPage::RETURN_TO_PVP:
        return kRoomPvp;
    case IMainPage::RETURN_TO_LOTTERY:
        return kRoomLottery;
    case IMainPage::RETURN_TO_WORLD_BOSS:
        return kRoomWorldBoss;
    default:
        return kNoRoom;
    }
}

void ReturnToOpener(IMainPage& mainPage)
{
    const unsigned room = RoomToReturnTo(mainPage.returnKind);
    if (!mainPage.returnPending || room == kNoRoom)
        return;
    // Cleared first, so that the pages hidden next find no mark.
    mainPage.returnPending = false;
    mainPage.returnKind = IMainPage::RETURN_NONE;
    mainPage.OnMainButtonClick(kNoRoom);
    if (CCTabPage* page = mainPage.GetRoomPage(room))
        page->OnShow();
}
} // namespace

bool CCTabPage::init()
{
    setVisible(false);
    return true;
}

void CCTabPage::OnShow()
{
    setVisible(true);
    LoadView();
    enableTouch(Swallow::Yes);
}

void CCTabPage::OnHide()
{
    disableTouch();
    whileShown.Clear();
    removeAllChildren();
    setVisible(false);
    // The room's pictures stay loaded while anything shows them. A second on, when what it closed has played its way
    // out, those that nothing else shows go.
    scheduleOnce("forget pictures", 1, [](float) { engine::pictures::removeUnusedTextures(); });
    if (IMainPage* mainPage = MainPage())
        ReturnToOpener(*mainPage);
}

bool CCTabPage::onTouchBegan(const Touch& touch)
{
    return isVisible() && containsWorldPoint(touch.location);
}
