/*
 * Joins the main page to the features, so that neither has to know the other's classes. One
 * function builds the page behind a room; the other registers the boxes under their types and
 * fills the link tables through which pets and battle code reach screens they do not include. The
 * registration has to run before such a box or link is used, which is why the main page does it
 * early in its setup.
 */
#include "shell/home/Features.h"

#include "battle/BattleLinks.h"
#include "battle/hud/PausePage.h"
#include "battle/hud/ReliveBattle.h"
#include "campaign/bigboss/BigBossRoom.h"
#include "campaign/map/ChestPage.h"
#include "campaign/map/ChooseChapterPage.h"
#include "campaign/map/ExploreLayer.h"
#include "campaign/map/InduceBattle.h"
#include "campaign/worldboss/WorldBossGameOver.h"
#include "campaign/worldboss/WorldBossInfo.h"
#include "campaign/worldboss/WorldBossPage.h"
#include "campaign/worldboss/WorldBossRewards.h"
#include "core/player/RoomUids.h"
#include "economy/base/CoinFactory.h"
#include "economy/base/StoragePage.h"
#include "economy/draws/LotterTicketPage.h"
#include "economy/draws/WishingPoolPage.h"
#include "economy/missions/AchievementPage.h"
#include "economy/missions/CodeBoxes.h"
#include "economy/missions/DailyLogPage.h"
#include "economy/shop/RefillBoxes.h"
#include "economy/shop/ShopBox.h"
#include "economy/shop/ShopPage.h"
#include "economy/shop/VipBoxes.h"
#include "pets/detail/PetInfoTipBox.h"
#include "pets/detail/PetStaticDetailBox.h"
#include "pets/growth/AddTrainTimes.h"
#include "pets/growth/PetAddExpLayer.h"
#include "pets/growth/PetAddSkillPointLayer.h"
#include "pets/list/PetView.h"
#include "pvp/cup/ChooseShield.h"
#include "pvp/division/AddPvpTimes.h"
#include "pvp/division/PvpAdvanceTips.h"
#include "pvp/division/PvpLayer.h"
#include "pvp/ranking/PvpWorldRankLayer.h"
#include "shell/account/AccountMsg.h"
#include "shell/account/ChangeNick.h"
#include "shell/account/ChangePwd.h"
#include "shell/account/RegAccount.h"
#include "shell/guide/BattleGuide.h"
#include "shell/guide/NewbeePet.h"
#include "social/friends/AddFriendBox.h"
#include "social/friends/FriendPage.h"
#include "social/mail/MailPage.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/boxes/HelpPage.h"
#include "ui/boxes/LabelTips.h"
#include "ui/boxes/SelectBox.h"
#include "ui/boxes/UpAnimation.h"
#include "ui/items/ItemDesc.h"
#include "ui/pages/TabPage.h"

// Each call builds a new page and keeps no hold on it; the main page stores it in the room's
// button and adds it as a child. It does so without a null test, so a room added to its table also
// needs a case here.
CCTabPage* CreateRoomPage(unsigned roomUid)
{
    switch (roomUid)
    {
    case kRoomShop:
        return CShopPage::Create();
    case kRoomLottery:
        return CLotterTicketPage::Create();
    case kRoomWishingPool:
        return WishingPoolPage::Create();
    case kRoomCoinFactory:
        return CCoinFactory::Create();
    case kRoomStorage:
        return CStoragePage::Create();
    case kRoomAchievements:
        return CAchievementPage::Create();
    case kRoomWorldBoss:
        return WorldBossPage::Create();
    case kRoomBigBoss:
        return CBigBossRoom::Create();
    case kRoomFriends:
        return CFriendPage::Create();
    case kRoomMail:
        return CMailPage::Create();
    case kRoomPvp:
        return CPvpLayer::Create();
    case kRoomPets:
        return CPetView_2::Create();
    case kRoomCampaign:
        // The campaign and exploring share one page class, and the section type passed here is
        // what sets the two apart.
        return CChooseChapterPage::Create(SECTION_SINGLE);
    case kRoomExplore:
        return CChooseChapterPage::Create(SECTION_EXPLORE);
    // The grown planet ends here: it has a config row, whose unlock level picks the planet's look,
    // but no button or page.
    default:
        return nullptr;
    }
}

// Running it again, when another main page is built, assigns the same links once more.
void RegisterFeatureBoxes()
{
    // A new box class has to join one of these lists, or it cannot be opened by its type.
    // CNewbeePet shows what a class brings along: a kType and a static Create. The grouping into
    // calls follows the features and has no effect of its own.
    RegisterBoxes<CSelectBox, CLabelTips, CHelpPage, CItemDesc, CCcbiTips, CUpAnimation>();
    RegisterBoxes<CPetDetailBox, CPetInfoTipBox, CPetStaticDetailBox, CNewbeePet>();
    RegisterBoxes<CPetAddExpLayer, CPetAddSkillPointLayer, CAddTrainTimes, CPvpAdvanceTips>();
    RegisterBoxes<CAddFriendBox>();
    RegisterBoxes<CPvpWorldRankLayer, CAddPvpTimes, CPvpRuleBox, CPvpPriseBox, CChooseShield>();
    RegisterBoxes<CPausePage, CReliveBattle>();
    RegisterBoxes<WorldRulesPage, WorldRewardPage, WorldBossInfo, WorldBossGameReward>();
    RegisterBoxes<CSectionPage, CInduceBattle, CInduceReward, CFriendHelpPage, CChestPage, CExploreLayer>();
    RegisterBoxes<CDailyLogPage, CExchangePage, CPhonePage>();
    RegisterBoxes<CShopBox, CAddCoinPage, CAddSweetPage, CVIPInfo, VipTips>();
    RegisterBoxes<CLotterReward, CLotterItemPage, WishingPoolRuleBox>();
    RegisterBoxes<CRegAccount, CAccountMsg, CChangePwd, CChangeNick>();

    // Screens that a feature opens without being allowed to include them.
    PetLinks().showPetDetail = [](const CPetData* pet, stPetDetailStatus status) { ShowPetDetail(pet, status); };
    BattleLinks().createGuide = CBattleGuide::Create;
    // The damage is filled in before the result is handed over, so the battle gets a finished
    // screen and needs to know nothing of its class.
    BattleLinks().createBossResult = [](int damage) {
        WorldBossGameOver* result = WorldBossGameOver::Create();
        result->RefreshData(damage);
        return result;
    };
}
