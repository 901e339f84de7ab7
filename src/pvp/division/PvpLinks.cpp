/*
 * Opens the shop or the mailbox from PvP and marks the main page so that the way back leads to
 * PvP. A page that can't be found cancels the visit before anything is hidden.
 */
#include "pvp/division/PvpLinks.h"

#include "core/player/RoomUids.h"
#include "economy/shop/ShopPage.h"
#include "social/mail/MailPage.h"
#include "ui/ShellLinks.h"

namespace
{
template <class Page>
Page* RoomPage(unsigned roomUid)
{
    // The cast gives null when the room holds another type of page.
    return MainPage() ? dynamic_cast<Page*>(MainPage()->GetRoomPage(roomUid)) : nullptr;
}
} // namespace

void VisitFromPvp(const std::function<void()>& show)
{
    IMainPage* mainPage = MainPage();
    if (!mainPage)
        return;
    mainPage->OnMainButtonClick(kNoRoom);
    show();
    // Set after show(), because the shop's visit itself calls OnHide, and hiding is what leads
    // back.
    mainPage->returnPending = true;
    mainPage->returnKind = IMainPage::RETURN_TO_PVP;
}

void VisitPvpShop()
{
    if (auto* shop = RoomPage<CShopPage>(kRoomShop))
        VisitFromPvp([shop] {
            shop->OnHide();
            shop->currentTab = SHOP_PVP;
            shop->OnShow();
            shop->OnPvpButtonClick();
        });
}

void VisitPvpReports()
{
    if (auto* mail = RoomPage<CMailPage>(kRoomMail))
        VisitFromPvp([mail] {
            mail->OnShow();
            mail->OnChallengeButtonClick();
        });
}
