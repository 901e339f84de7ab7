/*
 * Builds a light main page under the tag kMainPageTag, with the toolkit and a basic set of boxes
 * registered before the page is made.
 */
#include "support/HostPage.h"

#include "core/Utility.h"
#include "ui/Toolkit.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/boxes/HelpPage.h"
#include "ui/boxes/LabelTips.h"
#include "ui/boxes/SelectBox.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/boxes/UpAnimation.h"
#include "ui/items/ItemDesc.h"
#include "ui/pages/TabPage.h"

namespace test
{
HostPage* HostPage::AddTo(Scene* scene)
{
    InstallToolkit();
    RegisterBoxes<CSelectBox, CLabelTips, CSpecialTips, CItemDesc, CCcbiTips, CUpAnimation, CHelpPage>();
    auto* page = make<HostPage>();
    page->setContentSize(CUtility::GetLayerSize());
    PlaceCentred(page, MakeSprite("backdrop_night.png"), -1);
    HostOverlays(page);
    return PlaceCentred(scene, page, 0, kMainPageTag);
}

void HostPage::OnMainButtonClick(unsigned roomUid)
{
    // Each known page gets a call on every click, so a room without a page hides them all.
    for (const auto& [uid, page] : roomPages)
        uid == roomUid ? page->OnShow() : page->OnHide();
}

CCTabPage* HostPage::GetRoomPage(unsigned roomUid) const
{
    // The lookup is checked first because at() throws on an unknown room.
    return roomPages.contains(roomUid) ? roomPages.at(roomUid) : nullptr;
}

void HostPage::AddRoomPage(unsigned roomUid, CCTabPage* page)
{
    roomPages[roomUid] = Place(this, page, {}, 100);
}
} // namespace test
