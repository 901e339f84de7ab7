// The world boss from its page to a battle's result, and the big bosses.
#include "battle/hud/StarCondNotice.h"
#include "campaign/bigboss/BigBossRoom.h"
#include "campaign/progress/ChapterList.h"
#include "campaign/progress/Protocol.h"
#include "campaign/worldboss/WorldBossGameOver.h"
#include "campaign/worldboss/WorldBossInfo.h"
#include "campaign/worldboss/WorldBossPage.h"
#include "campaign/worldboss/WorldBossRewards.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "economy/shop/ShopPage.h"
#include "platform/host/Text.h"
#include "server/player/Belongings.h"
#include "server/player/Teams.h"
#include "support/BattlePlayer.h"
#include "support/CardMoves.h"
#include "support/Game.h"
#include "support/Timelines.h"

#include <gmock/gmock.h>

namespace
{
constexpr int kDragon = 1600018, kWhale = 1600019, kElephant = 1600020;

class WorldBossJourney : public testing::Test
{
protected:
    void Open(const char* button, const char* screenshot)
    {
        driver.Tap(button);
        game.Settle();
        driver.Screenshot(screenshot);
    }

    // Ends with the tap on the start button and does not wait for the battle, because some callers
    // expect the start to be refused.
    void StartBattle()
    {
        driver.Tap("text_ui_38.png");
        game.Settle();
        driver.Tap("text_zh_start.png");
    }

    // Checks that the battle is gone and the chances are right, then opens the rules to prove that
    // the page takes touches again. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void ExpectBackOnThePage(const char* chances)
    {
        ASSERT_TRUE(driver.WaitUntil([&] { return !battle.Controls(); }));
        driver.Wait(3);
        game.CloseBoxes();
        EXPECT_TRUE(driver.Shows(chances)) << driver.Texts();
        driver.Tap("text_zh_rules.png");
        game.Settle();
        EXPECT_NE(ShownBox<WorldRulesPage>(), nullptr);
        game.CloseBoxes();
    }

    // The first row of the shared table, opened up for writing. Change it before the page that
    // reads it is opened.
    static WorldBossConfig& BossRow() { return const_cast<WorldBossConfig&>(*ConfigRows<WorldBossConfig>().begin()); }

    std::vector<int> CardUids() const
    {
        std::vector<int> uids;
        for (const CPetIcon* card : test::ShownCards(driver))
            uids.push_back(card->getPetUid());
        return uids;
    }

    // Must come before driver and battle, which are both built from it.
    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
    test::BattlePlayer battle{driver};
};
} // namespace

TEST_F(WorldBossJourney, ThePageOpensItsBoxesAndItsShop)
{
    game.OpenRoom(kRoomWorldBoss);
    driver.Wait(1);
    driver.Screenshot("page");
    EXPECT_TRUE(driver.Shows("3/3"));

    Open("text_zh_prize.png", "prizes");
    // A larger y is higher on the screen, so the first prize has to stand above the one for taking
    // part.
    EXPECT_GT(Driver::CentreOf(driver.WaitFor("第1名")).y, Driver::CentreOf(driver.WaitFor("参与奖")).y);
    driver.Tap("button_close_01.png");
    Open("text_zh_rules.png", "rules");
    game.CloseBoxes();
    Open("首领介绍", "info");
    EXPECT_TRUE(driver.Shows(BossRow().BossDesc));
    game.CloseBoxes();

    Open("text_zh_shop.png", "shop");
    ASSERT_NE(driver.Find<CShopPage>(), nullptr);
    EXPECT_EQ(driver.Find<CShopPage>()->currentTab, SHOP_WORLD_BOSS);
    // The same picture is tapped twice: first it closes the shop and uncovers the page, then it
    // closes the page itself.
    driver.Tap("icon_button_back.png");
    game.Settle();
    EXPECT_TRUE(driver.Shows("3/3"));
    driver.Tap("icon_button_back.png");
    EXPECT_EQ(driver.Find<WorldBossPage>(), nullptr);
}

TEST_F(WorldBossJourney, PetsWithoutARowAreLeftOutAndTheRestWrap)
{
    BossRow().BossPet = {1600001, 0, 1600002};
    // Six entries, of which 77 and 0 have no row, so four figures are left to place.
    BossRow().RecommendPetUid = {1600001, 77, 1600011, 0, kDragon, 1600002};
    game.OpenRoom(kRoomWorldBoss);
    EXPECT_EQ(driver.FindAll<CPetWithAnima>(driver.Find<WorldBossPage>()).size(), 1u);

    driver.Tap({300, 680});
    game.Settle();
    WorldBossInfo* box = ShownBox<WorldBossInfo>();
    ASSERT_NE(box, nullptr);
    // Filling the open box again must replace its figures: four are expected afterwards, not
    // eight.
    box->RefreshContent();
    EXPECT_EQ(driver.FindAll<CPetWithAnima>(box).size(), 4u);
    // The dragon comes first although it is fifth in the list, and it takes 200 points of width
    // where the others take 100. That fills the row at x = 50, 250 and 350, and the last pet wraps
    // to x = 50, 76 points lower.
    for (const auto& [uid, place] :
         {std::pair(kDragon, Vec2{50, 100}), {1600011, {250, 100}}, {1600001, {350, 100}}, {1600002, {50, 24}}})
        EXPECT_EQ(box->toLocal(driver.Find(format("pet_%d.ccbi", uid), box)->toWorld({})), place) << uid;
}

TEST_F(WorldBossJourney, TheCountdownRunsToAMinutePastTen)
{
    game.OpenRoom(kRoomWorldBoss);
    const long roundEnd = BaseData().GetTodayInHour(22, 0);
    // Each clock is set 3 seconds ahead of the reading it waits for: from 93 seconds before the
    // hour, "00:01:30" comes up after about 3, within the limit of 5. From 33 seconds the reading
    // is "24:00:30", so somewhere between the two a whole day is added.
    for (const auto& [secondsBefore, text] : {std::pair(93, "00:01:30"), {33, "24:00:30"}})
    {
        BaseData().SetSystemTime(roundEnd - secondsBefore);
        driver.WaitFor(text, 5);
    }
}

TEST_F(WorldBossJourney, AFightEarnsItsDamageAndTheReward)
{
    game.OpenRoom(kRoomWorldBoss);
    StartBattle();
    driver.Wait(0.5f);
    // A second tap on the start button while the battle is on its way. The count of opponent
    // requests below must still be 1.
    driver.Tap("text_zh_start.png");
    ASSERT_TRUE(driver.WaitUntil([&] { return battle.Controls(); }));
    ASSERT_TRUE(battle.WaitForTurn());
    EXPECT_EQ(game.server.Requests(kCmdGetBossOpponent).size(), 1u);
    driver.Screenshot("battle");
    ASSERT_TRUE(battle.PlayToResult());
    game.Settle();
    driver.Screenshot("result");

    // The damage is read from what the client sent to the server, and the same number is then
    // looked for on the result and on the page. at(0) throws if no result was sent.
    const std::int64_t damage = game.server.Requests(kCmdBossResult).at(0).params.GetLong("hp");
    // The fight has to reach the base damage of the boss's row for the reward below to be due.
    ASSERT_GE(damage, BossRow().BossDamageBase);
    EXPECT_NE(driver.Find(std::to_string(damage), driver.Find<WorldBossGameOver>()), nullptr);
    Open("icon_button_03.png", "reward");
    ASSERT_NE(ShownBox<WorldBossGameReward>(), nullptr);
    driver.Tap("icon_button_03.png");
    ExpectBackOnThePage("2/3");
    driver.Screenshot("after");
    EXPECT_TRUE(driver.Shows(std::to_string(damage)));
    EXPECT_TRUE(driver.Shows("text_tips_03.png"));

    // The reward comes once a round.
    StartBattle();
    ASSERT_TRUE(driver.WaitUntil([&] { return battle.Controls(); }));
    ASSERT_TRUE(battle.PlayToResult());
    game.Settle();
    // The same button that led to the reward after the first battle now closes the result without
    // one.
    driver.Tap("icon_button_03.png");
    EXPECT_EQ(ShownBox<WorldBossGameReward>(), nullptr);
    ExpectBackOnThePage("1/3");
}

TEST_F(WorldBossJourney, TheOpeningWaitsForTheRunInWhateverASectionBoxLeftOn)
{
    ChapterList().storyOn = true; // as the box of a section whose story played leaves it
    game.OpenRoom(kRoomWorldBoss);
    StartBattle();
    driver.Wait(0.5f);
    driver.Tap("text_zh_start.png");
    ASSERT_TRUE(driver.WaitUntil([&] { return battle.Controls(); }));
    // Two seconds in, the opening must still stand in its idle timeline with no star notice shown.
    // WaitForTurn at the end then proves that the battle does get going.
    driver.Wait(2);
    EXPECT_EQ(driver.Find<CStarCondNotice>(), nullptr);
    EXPECT_EQ(test::TimelineOf(driver.Find("battle_start.ccbi")), "idle");
    ASSERT_TRUE(battle.WaitForTurn());
}

// The battle closes on any refusal of its result, so the player hears why, even of a code without a text of its own.
TEST_F(WorldBossJourney, ARefusedResultIsToldAndLeadsBackToThePage)
{
    game.OpenRoom(kRoomWorldBoss);
    const struct
    {
        int status;
        const char* told;
        const char* chancesLeft;
    } refusals[] = {{kStatusBossExpired, "时间过期,重新获取boss信息!", "2/3"},
                    {1999, "系统错误，错误编码：1999", "1/3"}};
    // Both rounds run in one game, and a refused result still costs its challenge: 3 becomes 2 in
    // the first round and 1 in the second.
    for (const auto& [status, told, chancesLeft] : refusals)
    {
        SCOPED_TRACE(status);
        // Set before the battle starts, but it applies to the result command only, so the battle
        // itself begins and plays as usual.
        game.server.RefuseNext(kCmdBossResult, status);
        StartBattle();
        ASSERT_TRUE(battle.PlayToResult());
        driver.WaitFor(told);
        driver.Screenshot(host::format("refused-%d", status));
        EXPECT_EQ(driver.Find<WorldBossGameOver>(), nullptr);
        ExpectBackOnThePage(chancesLeft);
    }
}

TEST_F(WorldBossJourney, NoBattleWithoutAChallengeOrATeam)
{
    // Larger than a 32-bit integer can hold (2,147,483,647), so the number appears correctly only
    // if it stays 64-bit from the answer to the labels.
    const auto damage = sfs::Long(5'000'000'000);
    // The answer gives the player's rank as 40, while the ranking lists the player's own name at
    // 7777. Finding 7777 twice below shows that the entry with the player's name decides, not
    // my_rank.
    game.server.AnswerNext(kCmdGetBossInfo,
                           {{"status", 1000},
                            {"my_count", 0},
                            {"my_hp", damage},
                            {"my_rank", 40},
                            {"is_receive", 0},
                            {"alive_hp", 9},
                            {"rank_list", sfs::Array::Of(std::vector{sfs::Object{
                                              {"rank", 7777}, {"nick", BaseData().GetUserName()}, {"hp", damage}}})}});
    game.OpenRoom(kRoomWorldBoss);
    // In the ranking and as the player's own.
    EXPECT_EQ(driver.FindAll("5000000000").size(), 2u);
    EXPECT_EQ(driver.FindAll("7777").size(), 2u);
    driver.Tap("text_ui_38.png");
    driver.WaitFor("挑战次数不足!");
    game.CloseBoxes();

    driver.Tap("icon_button_back.png");
    // The prepared answer served one request. After this wait the reopened page must have fresh
    // data with challenges left, or the start would end at the same message as before.
    driver.Wait(61);
    game.OpenRoom(kRoomWorldBoss);
    // Two places of the team are emptied on the client. The start must be refused there, before
    // the server is asked for an opponent.
    PetList().GetPVEPetData().erase(4);
    PetList().GetPVEPetData().erase(5);
    StartBattle();
    driver.WaitFor("请先将队伍配置完整");
    EXPECT_TRUE(game.server.Requests(kCmdGetBossOpponent).empty());
}

TEST_F(WorldBossJourney, TheBigBossIsChangedByDragging)
{
    game.OpenRoom(kRoomWorldBoss);
    Open("text_ui_38.png", "pre-battle");
    Open("icon_button_01.png", "big-bosses");
    const auto cards = test::ShownCards(driver, driver.Find<CPvpBigBossTable>());
    // Any card will do except the big boss already in use, since dragging that one would change
    // nothing.
    const auto other =
        std::ranges::find_if(cards, [](auto* card) { return card->getPetUid() != unsigned(PetList().bigBossUid); });
    ASSERT_NE(other, cards.end());
    const int uid = (*other)->getPetUid();
    test::DragCard(driver, *other, {90, 300});
    game.Settle();
    // Looks at the player on the server, so the change must have been sent and stored, not just
    // drawn.
    game.WithPlayer([&](server::Player& player) { EXPECT_EQ(server::GetBigBoss(player, BIG_BOSS_PVE), uid); });
    EXPECT_EQ(test::ShownCards(driver, driver.Find<CPetTeamRoom>()).at(0)->getPetUid(), unsigned(uid));

    // The page's own cross lies under the popup, which swallows the tap.
    driver.Tap({565, 925});
    ASSERT_NE(driver.Find<CPvpBigBossTable>(), nullptr);
    // The search is limited to the popup, because the page below has a cross with the same
    // picture.
    driver.Tap(driver.Find("button_close_01.png", driver.Find<CPvpBigBossTable>()));
    EXPECT_EQ(driver.Find<CPvpBigBossTable>(), nullptr);
    // Closing the popup leaves the box from before the battle open underneath.
    EXPECT_NE(ShownBox<CFriendHelpPage>(), nullptr);
}

TEST_F(WorldBossJourney, TheRoomIntroducesItselfOnceAndListsTheOwnedFirst)
{
    // Turns the introduction on for the first visit. The second visit at the end must open without
    // it.
    BaseData().bigBossFlag = true;
    game.OpenRoom(kRoomBigBoss);
    driver.Screenshot("room-intro");
    for (int step = 0; step < 2; ++step)
    {
        // The introduction takes a tap only when its timeline has ended, so each of the two taps
        // waits a second first.
        driver.Wait(1);
        driver.Tap({320, 500});
    }
    driver.Screenshot("room");
    const auto cards = test::ShownCards(driver);
    EXPECT_THAT(CardUids(), testing::UnorderedElementsAre(kDragon, kWhale, kElephant));
    // Cards with pet data are owned pets. None of them may come after a card without, while the
    // order inside each group is left open here.
    EXPECT_TRUE(std::ranges::is_partitioned(cards, [](auto* card) { return card->GetPetData() != nullptr; }));

    // The very top of a card takes taps too.
    driver.Tap(cards[1]->toWorld({53, 100}));
    EXPECT_TRUE(cards[1]->IsSelected());
    Open("icon_info_01.png", "room-detail");
    ASSERT_NE(ShownBox<CPetDetailBox>(), nullptr);
    // A tap near the left edge of the detail box steps back to the previous pet, and the selection
    // in the room behind moves from card 1 to card 0.
    driver.Tap(ShownBox<CPetDetailBox>()->toWorld({40, 710}));
    EXPECT_TRUE(cards[0]->IsSelected());
    game.CloseBoxes();

    driver.Tap("icon_button_back.png");
    game.OpenRoom(kRoomBigBoss);
    EXPECT_FALSE(driver.Shows("tutorial_intro_16.ccbi"));
}

TEST_F(WorldBossJourney, TheRoomOrdersThoseNotOwnedAndMayBeEmpty)
{
    // With equally many fragments, the higher uid comes first.
    constexpr int kCat = 1600010, kDeer = 1600017;
    // The room lists large pets, so making these two large adds them to the three it already has.
    for (const int uid : {kCat, kDeer})
        const_cast<CPetDataConfig*>(FindConfig<CPetDataConfig>(uid))->petSize = kPetSizeLarge;
    game.WithPlayer(
        [&](server::Player& player) { server::GrantItem(player, PetList().GetComposePetNeeded(kCat)->itemUid, 1); });
    // The fragment was granted on the server, so the client has to fetch its fragments again
    // before the room can sort by them.
    Warehouse().RequestData(ITEM_FRAGMENT, true);
    game.Settle();
    game.OpenRoom(kRoomBigBoss);
    // The two open places are the dragon and the whale. The cat leads the rest with its one
    // fragment; the elephant and the deer have equally many, so 1600020 comes before 1600017.
    EXPECT_THAT(CardUids(), testing::ElementsAre(testing::_, testing::_, kCat, kElephant, kDeer));

    for (const CPetDataConfig& row : ConfigRows<CPetDataConfig>())
        if (row.petSize == kPetSizeLarge)
            const_cast<CPetDataConfig&>(row).petSize = kPetSizeMiddle;
    // The room is already open, and this event makes it rebuild its list from the changed rows.
    SendEvent(EVENT_BIG_BOSS_CHANGED);
    EXPECT_TRUE(CardUids().empty());
    // With no card there is no selected pet, so the room may show no figure and the info button
    // may open no detail box.
    EXPECT_EQ(driver.Find<CPetWithAnima>(driver.Find<CPetInfoShowPage>()), nullptr);
    driver.Tap("icon_info_01.png");
    EXPECT_EQ(ShownBox<CPetDetailBox>(), nullptr);
}
