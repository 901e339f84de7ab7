// The buttons that lead from the PvP page to other screens.
#include "core/player/RoomUids.h"
#include "economy/shop/ShopPage.h"
#include "pvp/division/PvpInfoBoxes.h"
#include "pvp/division/PvpLayer.h"
#include "pvp/ranking/PvpWorldRankLayer.h"
#include "social/mail/MailPage.h"
#include "ui/ShellLinks.h"

namespace
{
// Hides every page and has `show` open that of the room. Hiding that one brings the PvP page back.
template <class Page, class Show>
void Visit(unsigned roomUid, Show show)
{
    IMainPage* mainPage = MainPage();
    auto* page = mainPage ? dynamic_cast<Page*>(mainPage->GetRoomPage(roomUid)) : nullptr;
    if (!page)
        return;
    mainPage->OnMainButtonClick(kNoRoom);
    show(*page);
    mainPage->returnPending = true;
    mainPage->returnKind = IMainPage::RETURN_TO_PVP;
}
} // namespace

void CPvpLayer::OnRuleClick()
{
    OpenBox<CPvpRuleBox>();
}

void CPvpLayer::OnPriseClick()
{
    OpenBox<CPvpPriseBox>();
}

void CPvpLayer::OnTopClick()
{
    OpenBox<CPvpWorldRankLayer>();
}

void CPvpLayer::OnMailClick()
{
    Visit<CMailPage>(kRoomMail, [](CMailPage& mail) {
        mail.OnShow();
        mail.OnChallengeButtonClick();
    });
}

void CPvpLayer::OnPvpShopClick()
{
    Visit<CShopPage>(kRoomShop, [](CShopPage& shop) {
        shop.OnHide();
        shop.currentTab = SHOP_PVP;
        shop.OnShow();
        shop.OnPvpButtonClick();
    });
}
