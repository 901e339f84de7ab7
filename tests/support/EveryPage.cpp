/*
 * Opens and closes each room page and then each box, on a game that has already reached its main
 * page. VisitEveryPage shows the room pages directly, lets PrepareBoxes fetch what some boxes
 * need, and only then runs the map that BoxOpeners builds. Opening and closing are separate steps,
 * so that a caller's Opening can wrap the first without the second. All rounds share one Game, so
 * each closing step has to leave it where the next opening can start.
 */
#include "support/EveryPage.h"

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
#include "pvp/division/PvpAdvanceTips.h"
#include "shell/home/MainPage.h"
#include "support/Game.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/boxes/SelectBox.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/items/ItemDesc.h"

namespace test
{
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

// Each room listed here must have a page, since VisitEveryPage calls OnShow on whatever
// GetRoomPage returns. The visits follow this order.
constexpr unsigned kRooms[] = {kRoomPets,        kRoomStorage, kRoomCoinFactory, kRoomFriends,      kRoomLottery,
                               kRoomPvp,         kRoomMail,    kRoomShop,        kRoomAchievements, kRoomCampaign,
                               kRoomWishingPool, kRoomExplore, kRoomBigBoss,     kRoomWorldBoss};

} // namespace

std::map<eMessageBoxType, std::function<void()>> BoxOpeners()
{
    // The player must own at least one pet by now, because front() is undefined on an empty list.
    // The openers copy only the pointer, so they may run only while that pet object lives.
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
    // The assignment overwrites: a type that also stands in the list above would lose its
    // arguments and open plainly. The type is captured by value because the openers outlive the
    // loop.
    for (const eMessageBoxType type : kSelfFilling)
        openers[type] = [type] { OpenBox(type); };
    return openers;
}

std::span<const unsigned> RoomsWithPages()
{
    // The span points into a constant array of static lifetime, so callers may keep it.
    return kRooms;
}

void PrepareBoxes(Game& game)
{
    for (const unsigned room : {kRoomWorldBoss, kRoomPvp})
    {
        // This takes the main page's own click handler, where VisitEveryPage calls OnShow itself.
        // Settling after each click lets the room's requests be answered before the next room
        // takes its place.
        game.MainPage()->OnMainButtonClick(room);
        game.Settle();
    }
    game.MainPage()->OnMainButtonClick(kNoRoom);
    game.CloseBoxes();
}

void VisitEveryPage(Game& game, int times, const Opening& open)
{
    const auto visit = [&](const std::string& page, const std::function<void()>& opener,
                           const std::function<void()>& close) {
        for (int time = 0; time < times; ++time)
        {
            if (open)
                open(page, opener);
            else
                opener();
            // Closing follows each single opening, so two times means open, close, open, close.
            close();
        }
    };
    for (const unsigned room : RoomsWithPages())
    {
        CCTabPage* page = game.MainPage()->GetRoomPage(room);
        visit(
            format("room %u", room), [page] { page->OnShow(); },
            [&] {
                game.Settle();
                // Past the help that a first visit shows.
                for (game.driver.Wait(1); game.driver.Shows("help_text_02.png"); game.driver.Wait(1))
                    game.driver.Tap(director().getVisibleRect().centre());
                // Boxes that the page brought up are tapped away while it still shows, and the
                // page is hidden after them.
                game.CloseBoxes();
                page->OnHide();
                game.Settle();
            });
    }
    PrepareBoxes(game);
    // The map is walked by the numeric value of the type, not in the order in which BoxOpeners
    // lists the boxes.
    for (const auto& [type, opener] : BoxOpeners())
        visit(format("box %d", type), opener, [&, closed = type] {
            // The box is closed by its type first. CloseBoxes then taps away any other box that
            // still shows, and fails the test if one stays.
            CloseShownBox(closed);
            game.Settle();
            game.CloseBoxes();
        });
}
} // namespace test
