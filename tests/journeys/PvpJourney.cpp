// Division PvP, played from its page.
#include "battle/scene/GridMatrix.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "economy/shop/ShopPage.h"
#include "pets/detail/PetDetailBox.h"
#include "platform/host/Clock.h"
#include "pvp/division/AddPvpTimes.h"
#include "pvp/division/Protocol.h"
#include "pvp/division/PvpAdvanceTips.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpLayer.h"
#include "pvp/division/PvpNoticeCenter.h"
#include "pvp/ranking/PvpWorldRankLayer.h"
#include "server/features/Divisions.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Pets.h"
#include "server/player/Teams.h"
#include "shell/home/MainPage.h"
#include "social/mail/MailPage.h"
#include "support/BattlePlayer.h"
#include "support/Game.h"
#include "support/Timelines.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
constexpr int kTopTier = 3;
constexpr int kPurpleTicket = 4003002;
constexpr int kSparePet = 1600006;
constexpr int kSpareBigBoss = 1600019;

// The tests tap the real page by picture name, text or point, then check what it shows and,
// through Transact or WithPlayer, what the server holds. A change that reaches only one of the two
// sides fails.
class PvpJourney : public testing::Test
{
protected:
    void Open() { game.OpenRoom(kRoomPvp); }

    // The division, the honour and the series are written on the server first, so that the page
    // opens with them. A test that calls this again must leave the page before.
    void OpenAt(int level, int honour, int series = server::kEmptySeries)
    {
        game.WithPlayer([=](server::Player& player) {
            server::SetDivision(player, level, honour);
            server::SetSeries(player, series);
        });
        Open();
    }

    // Every opponent is left with one pet, of the first level.
    void WeakenTheOthers()
    {
        game.server.Transact([](server::World& world) {
            for (server::Player* other : world.AllPlayers())
                if (other->IsOther())
                {
                    // The pet at index 2 of the opponent's first team is kept, saved again at
                    // level 1 and put at the same index of an otherwise empty defence team. With
                    // the big boss set to 0 as well, the player's team can count on winning.
                    const int pet = server::GetTeam(*other, server::TeamKind::Pvp, 1)[2];
                    server::SavePet(*other, server::MakePet(world, pet, 1, 0));
                    server::SetTeam(*other, server::TeamKind::Pvp, server::kPvpDefenceTeam, {0, 0, pet, 0, 0});
                    server::SetBigBoss(*other, BIG_BOSS_PVP_DEFENCE, 0);
                }
        });
    }

    void Tap(std::string_view what, Node* within = nullptr)
    {
        driver.Tap(driver.Find(what, within));
        game.Settle();
    }

    // Does not settle, so that a caller can wait for a refusal's tip as well as for an opponent.
    // The lookup is limited to the main panel because the promotion box has a button with the same
    // picture.
    void TapSearch() { driver.Tap(driver.Find("icon_button_03.png", driver.Find<CPvpMainUI>())); }

    // Works only for a search that succeeds, since the give-up caption comes with an opponent.
    // Tests of a refused search use TapSearch instead.
    void Search()
    {
        TapSearch();
        driver.WaitFor("text_zh_giveup.png");
        game.Settle();
    }

    // A failed ASSERT in this helper, as in WinAndReturn and Drop, ends the helper and not the
    // test that called it, so later failures may only follow from the first one.
    void StartBattle()
    {
        driver.Tap("text_zh_start.png");
        ASSERT_TRUE(battle.WaitForTurn()) << driver.Texts();
    }

    void WinAndReturn()
    {
        ASSERT_TRUE(battle.PlayToResult());
        ASSERT_TRUE(driver.Find<CGridMatrix>()->IsWin());
        battle.CloseResult();
        driver.Wait(3);
    }

    // Confirms the promotion box, and gives the timeline that it was playing.
    std::string ConfirmPromotionBox()
    {
        auto* box = ShownBox<CPvpAdvanceTips>();
        if (!box)
            return "no box";
        // Read before the tap, because the confirmation takes this box away and may bring the next
        // one.
        const std::string timeline = test::TimelineOf(driver.Find("par_stars.ccbi", box));
        Tap("icon_button_03.png", box);
        return timeline;
    }

    // Both teams are drawn by the same class, so the player's panel is told apart by the button it
    // contains. The result is null when no such panel is shown, and the two tap helpers below use
    // it unchecked: the page must be open.
    CTeamLayer* OwnPanel() const
    {
        for (CTeamLayer* panel : driver.FindAll<CTeamLayer>())
            if (driver.Find("icon_button_01.png", panel))
                return panel;
        return nullptr;
    }
    // The point is in the panel's own coordinates, so the tap still lands if the panel is placed
    // elsewhere. The same tap opens the picker and, when it is open, closes it.
    void TapChangeTeam() { driver.Tap(OwnPanel()->toWorld({550, 262})); }
    void TapChangeBigBoss() { driver.Tap(OwnPanel()->toWorld({160, 200})); }

    // The template argument names the picker that must be open, CPvpTable for the team or
    // CPvpBigBossTable for the big boss. The target is a point on the screen, not in the panel,
    // and its x decides which slot receives the card.
    template <class Picker>
    void Drop(unsigned uid, Vec2 target)
    {
        // Kept in a variable because the iterator found below points into it.
        const auto cards = driver.FindAll<CPetIcon>(driver.Find<Picker>());
        const auto card = std::ranges::find(cards, uid, &CPetIcon::getPetUid);
        ASSERT_NE(card, cards.end());
        driver.Press(Driver::CentreOf(*card));
        driver.Wait(0.3f);
        driver.MoveTo(target);
        driver.Release();
        game.Settle();
    }

    // Reads the server's copy, which shows that an edit was saved and not just drawn. Number 1 is
    // the team taken into a match and number 2 the defence of the top tier; positions count from
    // 0.
    server::Team Troop(int number)
    {
        server::Team team;
        game.WithPlayer([&](server::Player& player) { team = server::GetTeam(player, server::TeamKind::Pvp, number); });
        return team;
    }

    void Broadcast(const std::string& text)
    {
        game.server.Transact([&](server::World& world) { server::Broadcast(world, text); });
        driver.Wait(0.3f);
    }

    // An empty string means that no banner is up, which the tests tell apart from a banner with
    // the wrong text.
    std::string Banner() const
    {
        Node* banner = driver.Find<PvpNoticeCenter>();
        return banner ? driver.Find<Label>(banner)->getString() : "";
    }

    // The order of these members matters: the driver is a reference into the game, and the battle
    // player is built on the driver.
    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
    test::BattlePlayer battle{driver};
};
} // namespace

TEST_F(PvpJourney, TheIntroLeadsToAFirstWinWithAnEditedTroop)
{
    WeakenTheOthers();
    BaseData().pvpFlag = true;
    Open();
    // A reload arrives while the intro is starting. Finding exactly one copy of the words at each
    // step shows that it did not start a second intro on top of the first.
    SendEvent(EVENT_PVP_RELOAD);
    for (const char* words : {"欢迎来到竞技场", "获胜可以得到荣誉", "每场战斗都有奖励"})
    {
        driver.WaitFor("help_text_02.png");
        EXPECT_EQ(driver.FindAll(words).size(), 1u);
        driver.Tap({320, 200});
    }
    EXPECT_FALSE(BaseData().pvpFlag);
    // The win at the end of this test turns 75 into 100, a gain of 25, the figure that the
    // opponent's panel shows.
    EXPECT_TRUE(driver.Shows("75/150"));
    driver.Screenshot("page");

    Search();
    driver.Screenshot("opponent");
    EXPECT_TRUE(driver.Shows(DivisionPvp().curOpponent->nick));
    EXPECT_TRUE(driver.Shows(";25"));
    EXPECT_EQ(driver.FindAll("<10").size(), 2u);

    TapChangeTeam();
    driver.Screenshot("picker");
    // The two drops lie on either side of a slot border: x 264 falls on a slot that takes
    // middle-sized pets only and is refused, while x 266 falls on the slot with index 2 and is
    // accepted. Moving the layout by a few points breaks this pair.
    Drop<CPvpTable>(kSparePet, {264, 80});
    EXPECT_TRUE(driver.Shows("这个位置只能放中型宠物"));
    game.CloseBoxes();
    Drop<CPvpTable>(kSparePet, {266, 80});
    EXPECT_EQ(Troop(1)[2], kSparePet);
    // The pet already stands at index 2, so a second slot must refuse it instead of holding it
    // twice.
    Drop<CPvpTable>(kSparePet, {500, 80});
    EXPECT_TRUE(driver.Shows("该队员已经在该队伍中了"));
    game.CloseBoxes();
    Tap("icon_pet_size_02.png");
    // Cards without a pet are let through; the filter is judged by the cards that have one.
    for (const CPetIcon* card : driver.FindAll<CPetIcon>(driver.Find<CPvpTable>()))
        EXPECT_TRUE(!card->GetPetData() || card->GetPetData()->config->petSize == kPetSizeMiddle);

    // Opening the big boss picker must close the team picker, as only one of them may be shown.
    TapChangeBigBoss();
    EXPECT_EQ(driver.Find<CPvpTable>(), nullptr);
    Drop<CPvpBigBossTable>(kSpareBigBoss, {80, 150});
    EXPECT_EQ(PetList().pvpAttackBigBossUid, kSpareBigBoss);
    EXPECT_THAT(driver.FindAll<CPetIcon>(OwnPanel()),
                testing::Contains(testing::Property(&CPetIcon::getPetUid, kSpareBigBoss)));
    TapChangeBigBoss();
    EXPECT_EQ(driver.Find<CPvpBigBossTable>(), nullptr);

    // Neither the shown opponent nor the moment before the run-in lets the player leave.
    driver.Tap("icon_button_back.png");
    driver.Tap("text_zh_start.png");
    driver.Tap("icon_button_back.png");
    ASSERT_TRUE(battle.WaitForTurn());
    // A broadcast that comes in a battle is held back, not lost: the banner shows it once the
    // player is back on the page.
    Broadcast("战斗中的消息");
    EXPECT_NE(Banner(), "战斗中的消息");
    WinAndReturn();
    EXPECT_EQ(Banner(), "战斗中的消息");
    EXPECT_TRUE(driver.Shows("100/150"));
    // There is one engine picture for each attempt left. The stock holds ten, so nine remain after
    // this battle.
    EXPECT_EQ(driver.FindAll("engine_2.png").size(), 9u);
    EXPECT_EQ(ConfirmPromotionBox(), "no box");
    Tap("icon_button_back.png");
    EXPECT_EQ(driver.Find<CPvpLayer>(), nullptr);
}

TEST_F(PvpJourney, ASeriesLeadsToTheTopTier)
{
    WeakenTheOthers();
    // With 440 honour, one win is enough to start the promotion series, which the pvp_start box
    // announces. The second half then sets the series up on the server as nearly won, to avoid
    // playing all its matches.
    OpenAt(kTopTier - 1, 440);
    Search();
    TapChangeTeam();
    Drop<CPvpTable>(kSparePet, {540, 80});
    Tap("button_close_01.png");
    StartBattle();
    WinAndReturn();
    EXPECT_EQ(ConfirmPromotionBox(), "pvp_start");

    Tap("icon_button_back.png");
    OpenAt(kTopTier - 1, 450, 2101);
    driver.Screenshot("series");
    EXPECT_EQ(driver.FindAll("icon_object_18.png").size(), 2u);
    EXPECT_EQ(driver.FindAll("icon_object_23.png").size(), 2u);
    Search();
    EXPECT_FALSE(driver.Shows(";20"));
    StartBattle();
    WinAndReturn();
    // The boxes come one after another, each confirmation bringing up the next. The final "no box"
    // proves that nothing is left over the page.
    for (const char* timeline : {"pvp_success", "item", "pvp_black", "no box"})
        EXPECT_EQ(ConfirmPromotionBox(), timeline);

    driver.Screenshot("top-tier");
    EXPECT_TRUE(driver.Shows("text_ui_28.png"));
    // The pet was dropped into the match team, number 1. Finding it at the same index of team 2
    // shows that reaching the top tier gives the player a defence made from the match team.
    EXPECT_EQ(Troop(2)[4], kSparePet);
    game.WithPlayer([](server::Player& player) {
        // The client's count is compared with the server's, not with a fixed number, so the check
        // holds whatever the reward's size is.
        EXPECT_EQ(Warehouse().GetItemCountByUid(kPurpleTicket), server::ItemCount(player, kPurpleTicket));
    });
}

TEST_F(PvpJourney, AThirdGiveUpLosesTheSeries)
{
    // The series starts with one match already lost, so the first give-up here changes nothing
    // visible and the second, the third loss in all, ends it with pvp_fail.
    OpenAt(1, 250, 210);
    for (const char* timeline : {"no box", "pvp_fail"})
    {
        Search();
        driver.Tap("text_zh_giveup.png");
        driver.Wait(1);
        EXPECT_EQ(ConfirmPromotionBox(), timeline);
    }
    EXPECT_TRUE(driver.Shows("125/150"));
}

TEST_F(PvpJourney, TheTopTierEditsItsDefenceExceptInAMatch)
{
    OpenAt(kTopTier, 500);
    TapChangeTeam();
    Drop<CPvpTable>(kSparePet, {400, 80});
    TapChangeTeam();
    EXPECT_EQ(Troop(2)[3], kSparePet);

    Search();
    // A reload in the middle of a match must not switch the panel back to the defence team. The
    // next drop therefore has to land in team 1, while the one before the search went to team 2.
    DivisionPvp().RequestData();
    game.Settle();
    TapChangeTeam();
    Drop<CPvpTable>(kSparePet, {540, 80});
    TapChangeTeam();
    EXPECT_EQ(Troop(1)[4], kSparePet);
    driver.Tap("text_zh_giveup.png");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("text_ui_28.png"));
}

// A search's reply can come twice, as after a silent re-login. Until the page shows the new opponent, no card may still
// hold a pet of the old one, which the second reply has freed.
TEST_F(PvpJourney, AnOpponentFoundAgainLeavesNoCardOfTheOldOne)
{
    // Keeps a copy of the opponent's reply for a replay. It returns false, and the page still
    // handles the reply, as the search that follows shows.
    struct : CNetworkDelegate
    {
        bool OnMessage(const std::string& command, const ISFSObject& reply) override
        {
            if (command == kCmdGetPvpOpponent)
                found = reply;
            return false;
        }
        ISFSObject found;
    } catcher;
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(&catcher);
    OpenAt(kTopTier, 500);
    Search();
    // Taken off before the replay, so that it does not overwrite the very reply that is being
    // delivered.
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(&catcher);
    ASSERT_FALSE(catcher.found.Empty());

    // Counts the cards whose pet belongs neither to the player nor to the current opponent, as big
    // boss or team member. The opponent is looked up on each call, so after the replay the cards
    // are measured against the new one.
    const auto staleCards = [&] {
        const COtherPlayerData& opponent = *DivisionPvp().curOpponent;
        // By address alone: a stale card's pet is gone.
        return std::ranges::count_if(driver.FindAll<CPetIcon>(), [&](const CPetIcon* card) {
            const CPetData* pet = card->GetPetData();
            return pet && pet != opponent.bigBossPet.get() &&
                   std::ranges::find(PetList().ownedPets, pet) == PetList().ownedPets.end() &&
                   std::ranges::none_of(opponent.team, [&](const auto& slot) { return slot.second == pet; });
        });
    };
    ASSERT_EQ(staleCards(), 0);
    // Delivers the reply directly, without a frame in between. The count is taken at once, when
    // the old pets have just gone, and again after the page has had 2.5 seconds to show the new
    // opponent.
    CNetworkMgr::SharedNetWorkMgr()->OnReciveLogicMessage(kCmdGetPvpOpponent, catcher.found);
    EXPECT_EQ(staleCards(), 0);
    driver.Wait(2.5f);
    EXPECT_EQ(staleCards(), 0);
    EXPECT_TRUE(driver.Shows(DivisionPvp().curOpponent->nick));
}

TEST_F(PvpJourney, TheNextSearchWorksAfterEveryFailure)
{
    // An event of another model, before there is a panel.
    game.server.RefuseNext(kCmdGetPvpInfoBefore, kStatusSeasonOver);
    Open();
    SendEvent(EVENT_SERVER_REQUEST_FAILED);
    SendEvent(EVENT_PVP_REQUEST_FAILED);
    // Only the next request was refused, so this one succeeds and builds the panel that the
    // searches below need.
    DivisionPvp().RequestData();
    game.Settle();

    for (const auto& [status, tip] :
         {std::pair(kStatusSeasonEnding, "赛季结算中"), {kStatusNoOpponent, "没有找到合适的对手"}})
    {
        game.server.RefuseNext(kCmdGetPvpOpponent, status);
        EventSubscriptions reloadInTheSearch;
        // The reload is asked for at the moment the search starts, so that its reply and the
        // refusal meet in the same search. The page must come out of both with its main panel.
        reloadInTheSearch.Add({EVENT_PVP_SEARCH_STARTED}, [](stEventArg*) { DivisionPvp().RequestData(); });
        TapSearch();
        driver.WaitFor(tip);
        game.Settle();
        // This refusal alone puts up a box that waits for an answer; the other one is just a tip.
        if (status == kStatusNoOpponent)
            battle.Confirm();
        game.CloseBoxes();
        ASSERT_NE(driver.Find<CPvpMainUI>(), nullptr) << tip;
    }

    Search();
    // The back button does not work while an opponent is shown, so the room is left through the
    // main page. The search after reopening proves that no state of the abandoned one remains.
    game.MainPage()->OnMainButtonClick(kNoRoom);
    Open();
    Search();
    StartBattle();
    Broadcast("战斗中的消息");
    // The server refuses the battle's result. The battle scene must close all the same, the held
    // broadcast must appear, and the last search must find an opponent.
    game.server.RefuseNext(kCmdPvpResult, kStatusSystemError);
    battle.GiveUp();
    driver.WaitFor("系统错误");
    game.Settle();
    game.CloseBoxes();
    EXPECT_EQ(driver.Find<CGridMatrix>(), nullptr);
    EXPECT_FALSE(driver.Shows("pet_candy.ccbi"));
    EXPECT_EQ(Banner(), "战斗中的消息");
    Search();
}

TEST_F(PvpJourney, AttemptsRefillAndAreBought)
{
    // Spending all ten attempts starts the refill. An attempt takes 30 minutes to come back, so
    // the page counts down from just under 30:00, and advancing the clock by 1800 seconds returns
    // exactly one.
    game.WithPlayer([](server::Player& player) { server::PvpChances(player).Spend(10, 0); });
    Open();
    EXPECT_THAT(driver.Texts(), testing::ContainsRegex("29:5[0-9]"));
    TapSearch();
    game.Settle();
    EXPECT_TRUE(driver.Shows("对战次数用完了"));
    game.CloseBoxes();
    host::advanceClock(1800);
    driver.Wait(2);
    EXPECT_EQ(driver.FindAll("engine_2.png").size(), 1u);

    Tap("button_plus_01.png", driver.Find<CPvpMainUI>());
    driver.Screenshot("buy");
    // Both expectations are worked out before the purchase, because it changes the values they
    // come from. With 3 purchases allowed, for example, the box must then read 2/3.
    const int diamonds = BaseData().GetDiamond() - BaseData().buyPvpPrice;
    const int allowed = BaseData().buyPvpChance;
    Tap("button_normal_m_green.png", ShownBox<CAddPvpTimes>());
    EXPECT_EQ(BaseData().GetDiamond(), diamonds);
    EXPECT_TRUE(driver.Find(format("%d/%d", allowed - 1, allowed), ShownBox<CAddPvpTimes>()));
    EXPECT_TRUE(driver.Find(";1", driver.Find<CPvpMainUI>()));

    // Uses up the purchases on the client only. The button must then raise the hint about the VIP
    // level, and just once.
    BaseData().buyPvpChanceLeft = 0;
    int vipHints = 0;
    EventSubscriptions hints;
    hints.Add({EVENT_VIP_LEVEL_TOO_LOW}, [&](stEventArg*) { ++vipHints; });
    Tap("button_normal_m_green.png", ShownBox<CAddPvpTimes>());
    EXPECT_EQ(vipHints, 1);
}

TEST_F(PvpJourney, BroadcastsTakeTurnsAndAPushedOneCutsIn)
{
    Open();
    Broadcast("二");
    Broadcast("三");
    Tap("icon_button_back.png");
    Open();
    // Waits for the text to differ from what it was at the call. "no change" means that the time
    // ran out, while an empty string means that the banner went away.
    const auto next = [&](float seconds) {
        const std::string before = Banner();
        return driver.WaitUntil([&] { return Banner() != before; }, seconds) ? Banner() : "no change";
    };
    // The newest broadcast comes first, so 三 is followed by 二.
    EXPECT_EQ(Banner(), "三");
    EXPECT_EQ(next(5), "二");
    Broadcast("四");
    EXPECT_EQ(Banner(), "四");
    // The two waits enclose the time that a broadcast stays up: still there after 4 seconds, gone
    // before 6.
    EXPECT_EQ(next(4), "no change");
    EXPECT_THAT(next(2), HasSubstr("竞技场开放中"));
    EXPECT_EQ(next(6), "");

    Broadcast("五");
    EXPECT_EQ(next(6), "");
    // Once the banner is empty it stays away for more than 19 seconds but less than 23. Then the
    // broadcasts start over, again from the newest.
    EXPECT_EQ(next(19), "no change");
    EXPECT_EQ(next(4), "五");
    EXPECT_EQ(next(6), "四");
}

TEST_F(PvpJourney, TheRankingIsPagedAndItsRowsOpen)
{
    Open();
    Tap("排行");
    auto* box = ShownBox<CPvpWorldRankLayer>();
    ASSERT_NE(box, nullptr);
    // With a rank beyond 10 the player is not on the first page, so there is an earlier page to
    // turn to. The box opens on the player's own page, where the name stands twice: in its row and
    // in the own line.
    ASSERT_GT(DivisionPvp().my_world_rank, 10);
    EXPECT_EQ(driver.FindAll(BaseData().GetUserName(), box).size(), 2u);
    driver.Tap(box->toWorld({430, 150}));
    game.Settle();
    EXPECT_TRUE(driver.Shows("已经没有数据了"));
    driver.Screenshot("ranking-end");
    driver.Tap({320, 20});

    driver.Tap(box->toWorld({200, 150}));
    game.Settle();
    EXPECT_TRUE(driver.Shows("text_state_11.png"));
    const auto cards = [&] { return driver.FindAll<CPetIcon>(box); };
    // A movement of 40 points across a row counts as a drag and must not open it; the tap at the
    // same place does.
    driver.Drag(box->toWorld({300, 680}), box->toWorld({340, 680}));
    EXPECT_THAT(cards(), testing::IsEmpty());
    driver.Tap(box->toWorld({300, 680}));
    game.Settle();
    driver.Screenshot("ranking");
    ASSERT_EQ(cards().size(), 5u);
    driver.Tap(cards().front());
    game.Settle();
    EXPECT_NE(ShownBox<CPetDetailBox>(), nullptr);
    driver.Tap({320, 10});
    EXPECT_EQ(cards().size(), 5u);

    // The only row of this reply has a rank and nothing else. Such a row is left out, which leaves
    // the page empty.
    game.server.AnswerNext(kCmdGetPvpRanking, {{"status", 1000}, {"list", ISFSArray{}.Add(ISFSObject{{"rank", 11}})}});
    driver.Tap(box->toWorld({430, 150}));
    game.Settle();
    EXPECT_THAT(driver.FindAll<CPvpSortCell>(box), testing::IsEmpty());
}

// A page whose first rows could not be read still belongs where its ranks are, and shows the rows that it has.
TEST_F(PvpJourney, ARankingPageStartingAtItsLastRankIsTheFirstPage)
{
    // Without a usual big boss, the own line can only take its figure from the one chosen for PvP
    // attacks. The check below looks for that figure.
    PetList().bigBossUid = 0;
    ASSERT_NE(PetList().GetPetDataByUid(PetList().pvpAttackBigBossUid), nullptr);
    Open();
    Tap("排行");
    auto* box = ShownBox<CPvpWorldRankLayer>();
    ASSERT_NE(box, nullptr);
    // The own line lies under the arrows.
    const float arrows = box->toWorld({0, 150}).y;
    const auto figures = driver.FindAll(CPetList::GetStaticPetDataByUid(PetList().pvpAttackBigBossUid)->petIcon2, box);
    EXPECT_EQ(std::ranges::count_if(figures, [&](const Node* figure) { return Driver::CentreOf(figure).y < arrows; }),
              1);

    // Only rank 10 is returned, as if ranks 1 to 9 had been unreadable. It still lies within the
    // first ten, so the page is the first one and a further tap on the back arrow must send no
    // request.
    sfs::Array tenth;
    game.server.Transact([&](server::World& world) { tenth = server::DescribeRanks(world, 10, 10); });
    game.server.AnswerNext(kCmdGetPvpRanking, {{"status", 1000}, {"list", tenth}});
    driver.Tap(box->toWorld({200, 150}));
    game.Settle();
    driver.Screenshot("ranking-tenth");
    const auto rows = driver.FindAll<CPvpSortCell>(box);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(driver.Find("10", rows.front()));
    const std::size_t asked = game.server.Requests(kCmdGetPvpRanking).size();
    driver.Tap(box->toWorld({200, 150}));
    game.Settle();
    EXPECT_EQ(game.server.Requests(kCmdGetPvpRanking).size(), asked);
}

TEST_F(PvpJourney, TheTabCaptionsAreCentredLowOnTheirTabs)
{
    Open();
    for (const char* box : {"text_zh_prize.png", "text_zh_rules.png"})
    {
        Tap(box);
        int measured = 0;
        for (const char* caption : {"text_zh_join.png", "text_zh_ranking.png", "text_zh_levelup.png"})
        {
            const Node* shown = driver.Find(caption);
            if (!shown)
                continue;
            // The two boxes have different captions, and those not shown are skipped. The count
            // makes sure that at least one was measured, as the loop would otherwise pass without
            // checking anything.
            ++measured;
            EXPECT_NEAR(Driver::CentreOf(shown).y, Driver::CentreOf(shown->getParent()).y - 10, 1) << caption;
        }
        EXPECT_GT(measured, 0) << box;
        // Characters 8 to 12 of the picture name make the file name: text_zh_prize.png gives
        // prize-tabs.
        driver.Screenshot(std::string(box).substr(8, 5) + "-tabs");
        Tap("button_close_01.png");
    }
}

TEST_F(PvpJourney, TheRulesAndRewardsOpenOnTheirFirstTabs)
{
    Open();
    Tap("text_zh_rules.png");
    driver.Screenshot("rules");
    Tap("text_zh_blackhole.png");
    // The timeline tells which tab is shown. It is 02 after the second tab was tapped, and 01
    // again when the box is reopened, so the choice is not remembered.
    EXPECT_EQ(test::TimelineOf(driver.Find("account_13.ccbi")), "02");
    Tap("button_close_01.png");
    Tap("text_zh_rules.png");
    EXPECT_EQ(test::TimelineOf(driver.Find("account_13.ccbi")), "01");
    Tap("button_close_01.png");

    Tap("text_zh_prize.png");
    Tap("text_zh_season.png");
    driver.Screenshot("season-rewards");
    EXPECT_GT(Driver::CentreOf(driver.WaitFor("赛季结束时为王者")).y,
              Driver::CentreOf(driver.WaitFor("赛季结束时为黄金")).y);
    // 183845 seconds are 51 hours, 4 minutes and 5 seconds. The expected text stops before the
    // last digit, so up to five seconds may pass before it is read.
    DivisionPvp().nextRewardTime = host::nowSeconds() + 183845;
    Tap("text_zh_ranking.png");
    driver.Screenshot("ranking-rewards");
    EXPECT_TRUE(driver.Shows("距下一发排行奖还有 51:04:0"));
    Tap("button_close_01.png");
    Tap("text_zh_prize.png");
    EXPECT_TRUE(driver.Shows("每场胜利"));
    EXPECT_FALSE(driver.Shows("距下一发排行奖"));
}

TEST_F(PvpJourney, TheShopAndTheReportsLeadBackToThePage)
{
    OpenAt(kTopTier, 500);
    Tap("text_zh_shop.png");
    ASSERT_NE(driver.Find<CShopPage>(), nullptr);
    EXPECT_EQ(driver.Find<CShopPage>()->currentTab, SHOP_PVP);
    // The shop takes the place of the PvP page, so its back button has to bring the page back and
    // not lead home.
    EXPECT_EQ(driver.Find<CPvpLayer>(), nullptr);
    Tap("icon_button_back.png");

    Tap("text_zh_inbox.png", driver.Find<CPvpLayer>());
    ASSERT_NE(driver.Find<CMailPage>(), nullptr);
    driver.Screenshot("reports");
    Tap("icon_button_back.png");
    EXPECT_NE(driver.Find<CPvpMainUI>(), nullptr);
    Tap("icon_button_back.png");
    EXPECT_EQ(driver.Find<CPvpLayer>(), nullptr);
}
