// Opens every registered box and every room's page on both screen shapes, and closes it again, so that none rots
// unseen.
#include "battle/hud/PausePage.h"
#include "battle/hud/ReliveBattle.h"
#include "campaign/map/ChestPage.h"
#include "campaign/map/InduceBattle.h"
#include "campaign/map/SectionPage.h"
#include "campaign/progress/ChapterList.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "economy/draws/DrawBoxes.h"
#include "pets/detail/PetDetailBox.h"
#include "pets/detail/PetInfoTipBox.h"
#include "pets/detail/PetStaticDetailBox.h"
#include "pets/growth/PetAddExpLayer.h"
#include "pets/growth/PetAddSkillPointLayer.h"
#include "pvp/cup/PvpPage.h"
#include "pvp/cup/SortPage.h"
#include "pvp/division/PvpAdvanceTips.h"
#include "shell/home/MainPage.h"
#include "support/Game.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/boxes/SelectBox.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/items/ItemDesc.h"

#include <gtest/gtest.h>

namespace
{
constexpr unsigned kSection = 5000002;
constexpr int kPotion = 4000001;
// The largest figure needs the most room.
constexpr int kLargePet = 1600018;

// The boxes that fill themselves from the models.
constexpr eMessageBoxType kSelfFilling[] = {
    BOX_ADD_FRIEND,
    BOX_HELP,
    BOX_CHOOSE_SHIELD,
    BOX_UP_ANIMATION,
    BOX_VIP_INFO,
    BOX_SHOP,
    BOX_ADD_COIN,
    BOX_ADD_SWEET,
    BOX_INDUCE_REWARD,
    BOX_FRIEND_HELP,
    BOX_DAILY_LOG,
    BOX_REG_ACCOUNT,
    BOX_ACCOUNT,
    BOX_CHANGE_PASSWORD,
    BOX_CHANGE_NICK,
    BOX_ADD_TRAIN_TIMES,
    BOX_EXPLORE,
    BOX_PVP_WORLD_RANK,
    BOX_ADD_PVP_TIMES,
    BOX_PVP_RULES,
    BOX_PVP_PRIZES,
    BOX_EXCHANGE,
    BOX_PHONE,
    BOX_VIP_TIPS,
    BOX_WISHING_POOL_RULES,
    BOX_WORLD_BOSS_RULES,
    BOX_WORLD_BOSS_REWARDS,
    BOX_WORLD_BOSS_INFO,
    BOX_WORLD_BOSS_RESULT,
    BOX_FIRST_PET,
};

constexpr unsigned kRooms[] = {kRoomPets,        kRoomStorage, kRoomCoinFactory, kRoomFriends,      kRoomLottery,
                               kRoomPvp,         kRoomMail,    kRoomShop,        kRoomAchievements, kRoomCampaign,
                               kRoomWishingPool, kRoomExplore, kRoomBigBoss,     kRoomWorldBoss};

std::map<eMessageBoxType, std::function<void()>> Openers()
{
    const CPetData* pet = PetList().ownedPets.front();
    std::map<eMessageBoxType, std::function<void()>> openers{
        {BOX_SELECT, [] { OpenSelectBox(SELECT_PVE_TEAM, nullptr); }},
        {BOX_PET_DETAIL, [=] { ShowPetDetail(pet, {.arrows = true, .upgrades = true}); }},
        {BOX_LABEL_TIPS, [] { ShowErrorTip(1001); }},
        {BOX_LOTTERY_REWARD, [=] { OpenBox<CLotterReward>(pet); }},
        {BOX_SPECIAL_TIPS, [] { ShowAlert("服务器正在维护中,请稍后再试！"); }},
        {BOX_ITEM_DESC, [] { OpenBox<CItemDesc>(kPotion, true); }},
        {BOX_CCBI_TIPS, [] { OpenBox<CCcbiTips>("rules_05.ccbi"); }},
        {BOX_LOTTERY_ITEMS,
         [] {
             OpenBox<CLotterItemPage>(std::vector<CItemNeeded>{{kPotion, 3}});
         }},
        {BOX_ADD_SKILL_POINT, [=] { OpenBox<CPetAddSkillPointLayer>(pet, false, true); }},
        {BOX_ADD_EXP, [=] { OpenBox<CPetAddExpLayer>(pet); }},
        {BOX_PET_INFO_TIP, [] { OpenBox<CPetInfoTipBox>((*ConfigRows<CBuffConfig>().begin()).uid); }},
        {BOX_SECTION, [] { OpenBox<CSectionPage>(kFirstChapterUid, kSection); }},
        {BOX_INDUCE_BATTLE, [] { OpenBox<CInduceBattle>(kFirstChapterUid, kSection); }},
        {BOX_RELIVE, [] { OpenBox<CReliveBattle>(kSection, std::vector<CConditionFlag*>()); }},
        {BOX_PAUSE, [] { OpenBox<CPausePage>(kFirstChapterUid, kSection); }},
        {BOX_CHEST, [] { OpenBox<CChestPage>(ChapterList().GetChestDataByChapterUid(kFirstChapterUid).at(0)); }},
        {BOX_PVP_ADVANCE_TIPS, [] { OpenBox<CPvpAdvanceTips>(PVP_TIPS_REWARDS); }},
        {BOX_PET_STATIC_DETAIL, [] { OpenBox<CPetStaticDetailBox>(kLargePet); }},
    };
    for (const eMessageBoxType type : kSelfFilling)
        openers[type] = [type] { OpenBox(type); };
    return openers;
}

class EveryScreen : public testing::TestWithParam<Size>
{
protected:
    void Look(const std::string& name)
    {
        game.Settle();
        driver.Wait(0.6f);
        driver.Screenshot(format("%.0f-%s", GetParam().height, name.c_str()));
    }

    test::Game game{server::Profile::Veteran, GetParam()};
    Driver& driver = game.driver;
};
} // namespace

TEST_P(EveryScreen, EveryBoxOpensAndCloses)
{
    // These rooms ask for what their boxes show.
    for (const unsigned room : {kRoomWorldBoss, kRoomPvp})
    {
        game.MainPage()->OnMainButtonClick(room);
        game.Settle();
    }
    game.MainPage()->OnMainButtonClick(kNoRoom);
    game.CloseBoxes();

    const auto openers = Openers();
    CMessageBoxLayer* manager = CMessageBoxLayer::ShareMessageBoxLayer();
    for (const eMessageBoxType type : CMessageBoxLayer::RegisteredTypes())
    {
        ASSERT_TRUE(openers.contains(type)) << "box " << type << " is not covered";
        openers.at(type)();
        Look(format("box-%02d", type));
        ASSERT_NE(manager->GetMessageBox(type, true), nullptr) << "box " << type;
        CloseShownBox(type);
        game.Settle();
        EXPECT_EQ(manager->GetMessageBox(type, true), nullptr) << "box " << type;
        game.CloseBoxes();
    }
}

TEST_P(EveryScreen, EveryRoomOpensAndItsBackButtonLeavesIt)
{
    for (const unsigned room : kRooms)
    {
        CCTabPage* page = game.MainPage()->GetRoomPage(room);
        ASSERT_NE(page, nullptr) << room;
        // Past the wishing pool's opening hours too.
        page->OnShow();
        game.Settle();
        for (driver.Wait(1); driver.Shows("help_text_02.png"); driver.Wait(1))
            driver.Tap(director().getVisibleRect().centre());
        game.CloseBoxes();
        Look(format("room-%u", room));
        driver.Tap(driver.Find("icon_button_back.png", page));
        game.Settle();
        EXPECT_FALSE(page->isVisible()) << room;
    }
}

// The cup mode's page, which no button opens: ready, facing an opponent, and its season ranking.
TEST_P(EveryScreen, TheCupPageAndItsRanking)
{
    constexpr int kRoomPageZ = 110;
    game.CloseBoxes();
    CPvpPage* page = Place(game.MainPage(), CPvpPage::Create(), {}, kRoomPageZ);
    page->OnShow();
    Look("cup");
    driver.Tap(driver.Find("icon_object_01.png", page));
    driver.WaitFor("text_zh_giveup.png");
    Look("cup-opponent");
    driver.Tap("text_zh_giveup.png");
    game.Settle();
    driver.Tap(driver.Find("icon_button_23.png", page));
    ASSERT_TRUE(driver.Find<CSortPage>());
    Look("cup-ranking");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, testing::Values(Size{640, 960}, Size{720, 1280}),
                         [](const auto& shape) { return format("%.0fx%.0f", shape.param.width, shape.param.height); });
