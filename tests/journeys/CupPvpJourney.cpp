// The cup-and-shield mode, played from its page, which no button opens.
#include "battle/scene/GridMatrix.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "pets/detail/PetDetailBox.h"
#include "platform/host/Clock.h"
#include "pvp/cup/ChooseShield.h"
#include "pvp/cup/PvpData.h"
#include "pvp/cup/PvpPage.h"
#include "pvp/cup/SortPage.h"
#include "pvp/division/PvpLayer.h"
#include "server/player/Counters.h"
#include "server/player/Teams.h"
#include "shell/home/MainPage.h"
#include "support/BattlePlayer.h"
#include "support/Customer.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/overlays/SwallowLayer.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
constexpr int kPageZ = 110;
// This button appears with an opponent, so waiting for it is also how the tests tell that a search
// has succeeded.
constexpr const char* kGiveUp = "text_zh_giveup.png";
constexpr const char* kSearchWithDiamonds = "icon_button_28.png";

// The fixture puts the page on the main page itself, since there is no button to tap. A test first
// changes the server's player if it needs to, then calls Open, and then searches. The page pointer
// is null until Open has run.
class CupPvpJourney : public test::Customer
{
protected:
    void Open()
    {
        page = Place(game.MainPage(), CPvpPage::Create(), {}, kPageZ);
        page->OnShow();
        game.Settle();
    }

    // Changes the player on the server without telling the client, so it is called before Open,
    // when the page has yet to fetch its data.
    void SpendAttempts(int count)
    {
        game.WithPlayer([=](server::Player& player) { server::PvpChances(player).Spend(count, 0); });
    }

    // Only taps. Tests use it where a question or a refusal may come before an opponent, while
    // Search waits until one is shown.
    void TapSearch() { Tap(driver.Find("icon_object_01.png", page)); }

    void Search()
    {
        TapSearch();
        driver.WaitFor(kGiveUp);
        game.Settle();
    }

    // Needs at least one earlier search, because back() on an empty list is undefined.
    int LastSearchType() { return game.server.Requests(kCmdGetCupOpponent).back().params.GetInt("type"); }

    test::BattlePlayer battle{driver};
    CPvpPage* page = nullptr;
};
} // namespace

TEST_F(CupPvpJourney, SearchesCountsDownAndFights)
{
    Open();
    driver.Screenshot("ready");
    const int gold = BaseData().GetCoins();
    const int honour = BaseData().GetHonour();
    TapSearch();
    driver.WaitFor(kGiveUp);
    // A search costs 100 coins.
    EXPECT_EQ(BaseData().GetCoins(), gold - 100);
    // The back button is gone while the countdown runs and returns when it ends.
    EXPECT_FALSE(driver.Find(kBack, page));
    driver.Wait(1.5f);
    // The line break ties the number to the end of a text. One second later the same place must
    // read 29.
    EXPECT_THAT(driver.Texts(page), HasSubstr("30\n"));
    driver.Screenshot("opponent");
    driver.Wait(1);
    EXPECT_THAT(driver.Texts(page), HasSubstr("29\n"));
    Tap(driver.Find<CPetIcon>(driver.Find<CTeamCard>()));
    EXPECT_TRUE(ShownBox<CPetDetailBox>());
    game.CloseBoxes();

    // Together with the waits above, 27.5 of the 30 seconds have passed, so there must be no
    // battle yet. It then starts without a tap.
    driver.Wait(25);
    EXPECT_FALSE(driver.Find<CGridMatrix>());
    ASSERT_TRUE(battle.WaitForTurn()) << driver.Texts();
    EXPECT_FALSE(driver.Shows("PVP 1"));
    battle.GiveUp();
    ASSERT_TRUE(battle.PlayToResult());
    EXPECT_EQ(Sent(kCmdPvpResult), 1u);
    ASSERT_LT(BaseData().GetHonour(), honour);
    // The result shows the honour lost, so a loss of 12 would read "<12".
    EXPECT_THAT(driver.Texts(driver.Find<CGridMatrix>()), HasSubstr(format("<%d\n", honour - BaseData().GetHonour())));
    battle.CloseResult();
    driver.Wait(3);
    EXPECT_FALSE(driver.Find<CGridMatrix>());
    EXPECT_TRUE(driver.Shows("PVP 1"));
    EXPECT_EQ(page->GetStatus(), PVP_STATUS_READY);
}

TEST_F(CupPvpJourney, AMatchEndsCleanlyHoweverItIsAnswered)
{
    Open();
    const int honour = BaseData().GetHonour();
    Search();
    // Read while the opponent is shown, because the stake belongs to this match. Giving up takes
    // it from the honour and from the season's cups, which start at 0.
    const int stake = CupPvp().cupsForGivingUp;
    Tap(kGiveUp);
    EXPECT_EQ(BaseData().GetHonour(), honour - stake);
    EXPECT_EQ(CupPvp().seasonCups, -stake);
    EXPECT_EQ(page->GetStatus(), PVP_STATUS_COOLING_DOWN);

    // A success without its keys, in the moment between the countdown and the battle.
    Search();
    // The back button returns when the countdown is over, which marks the short time before the
    // battle starts.
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find(kBack, page); }, 40));
    game.server.AnswerNext(kCmdCupResult, {{"status", 1000}});
    Tap(kGiveUp);
    EXPECT_EQ(page->GetStatus(), PVP_STATUS_READY);
    // Long enough for the battle that was about to begin. None may appear, and no layer may stay
    // visible over the page.
    driver.Wait(3);
    EXPECT_FALSE(driver.Find<CGridMatrix>());
    EXPECT_FALSE(CSwallowLayer::ShareSwallowLayer()->isVisible());

    Search();
    // The start button begins the battle without waiting for the countdown.
    driver.Tap("text_zh_start.png");
    ASSERT_TRUE(battle.WaitForTurn());
    game.server.RefuseNext(kCmdPvpResult, kStatusSeasonSettling);
    battle.GiveUp();
    driver.WaitFor(kTipSeasonSettling);
    EXPECT_FALSE(driver.Find<CGridMatrix>());
    EXPECT_TRUE(driver.Shows("PVP 1"));
}

TEST_F(CupPvpJourney, BuysAShieldAndDropsItWithoutPayingDiamonds)
{
    SpendAttempts(3);
    Open();
    const int diamonds = BaseData().GetDiamond();
    Tap(driver.Find<CShieldButton>());
    // The shield is chosen by its price of 60 diamonds, the only diamonds this test may spend.
    Tap(driver.Find("60", ShownBox<CChooseShield>()));
    Tap(kYes);
    EXPECT_TRUE(driver.Shows("购买成功！"));
    // A second or more may pass before the check, so any time from 07:59:50 to 07:59:59 is
    // accepted too.
    EXPECT_TRUE(driver.Shows("隐形装置剩余：08:00:00") || driver.Shows("隐形装置剩余：07:59:5"));
    driver.Tap({20, 20});
    game.Settle();
    driver.Screenshot("shield-box");
    game.CloseBoxes();
    driver.Wait(1);
    driver.Screenshot("shielded");
    EXPECT_TRUE(driver.Find("07:59:", page));

    ASSERT_EQ(page->GetStatus(), PVP_STATUS_COOLING_DOWN);
    TapSearch();
    // With a shield up, the search first asks for consent. Agreeing gives up the shield and uses
    // an attempt, not diamonds.
    Tap(kYes);
    EXPECT_EQ(LastSearchType(), CUP_SEARCH_WITH_ATTEMPT);
    EXPECT_EQ(BaseData().GetDiamond(), diamonds - 60);
    Tap(kGiveUp);
    EXPECT_EQ(CupPvp().ShieldSecondsLeft(), 0);
}

TEST_F(CupPvpJourney, WithoutAnAttemptThePlayerPaysOrWaits)
{
    // Ten is the full number of attempts, so none is left and the page offers a search for
    // diamonds.
    SpendAttempts(10);
    Open();
    driver.Wait(1);
    driver.Screenshot("no-attempt");
    game.server.RefuseNext(kCmdGetCupOpponent, kStatusNoOpponent);
    Tap(kSearchWithDiamonds);
    Tap(kYes);
    EXPECT_EQ(LastSearchType(), CUP_SEARCH_WITH_DIAMONDS);
    driver.WaitFor("没有找到合适的对手");
    game.Settle();
    // Searching on takes an attempt, so the game server refuses, and the offer comes again.
    Tap(kNo);
    EXPECT_EQ(Sent(kCmdCheckCupInfo), 1u);
    EXPECT_TRUE(driver.Shows("要花费钻石立即搜索对手吗？"));
    Tap(kNo);
    game.CloseBoxes();

    // One attempt comes back every 1800 seconds. The countdown to the next one then starts afresh,
    // with 2 seconds of tolerance for the wait.
    host::advanceClock(1800);
    driver.Wait(2);
    EXPECT_EQ(driver.Find<CShieldButton>()->getGreenPointCount(), 1);
    EXPECT_NEAR(CupPvp().RecoverySecondsLeft(), 1800, 2);
    EXPECT_FALSE(driver.Shows(kSearchWithDiamonds));
    Search();
}

TEST_F(CupPvpJourney, TheAttemptThatComesBackIsOfferedWithoutDiamonds)
{
    SpendAttempts(10);
    Open();
    ASSERT_TRUE(driver.Shows(kSearchWithDiamonds));
    host::advanceClock(1800);
    driver.Wait(2);
    driver.Screenshot("attempt-back");
    EXPECT_EQ(driver.Find<CShieldButton>()->getGreenPointCount(), 1);
    EXPECT_FALSE(driver.Shows(kSearchWithDiamonds));
    Search();
    // The request has to change along with the button: the returned attempt pays for this search.
    EXPECT_EQ(LastSearchType(), CUP_SEARCH_WITH_ATTEMPT);
}

// The game server may refill the attempts before the page's own countdown ends.
TEST_F(CupPvpJourney, AttemptsRefilledElsewhereLeaveNoCountdown)
{
    SpendAttempts(1);
    Open();
    auto* shield = driver.Find<CShieldButton>();
    driver.Wait(1);
    ASSERT_THAT(shield->getSearchTimeCounter()->getString(), HasSubstr("29:5"));
    // Only the server's player is refilled here. The page learns of it through RequestData and
    // must then drop its countdown.
    game.WithPlayer([](server::Player& player) { server::PvpChances(player).Fill(); });
    CupPvp().RequestData();
    game.Settle();
    driver.Screenshot("refilled-elsewhere");
    EXPECT_EQ(shield->getGreenPointCount(), 10);
    EXPECT_EQ(shield->getSearchTimeCounter()->getString(), "");
}

TEST_F(CupPvpJourney, EditsAndSwitchesTroops)
{
    constexpr unsigned kSparePet = 1600006;
    // Empties the second team on the server. The client still holds the old one until the new
    // login.
    game.WithPlayer([](server::Player& player) { server::SetTeam(player, server::TeamKind::Pvp, 2, {}); });
    game.LogInAgain();
    game.CloseBoxes();
    Open();
    driver.Tap({436, 84});
    driver.WaitFor("PVP 2");
    // An incomplete team is refused with a tip, so this must not be Search, which would wait for
    // an opponent.
    TapSearch();
    EXPECT_TRUE(driver.Shows("请先将队伍配置完整再参加战斗！"));
    game.CloseBoxes();

    Tap(driver.Find("icon_button_09.png", page));
    driver.Screenshot("picker");
    const auto cards = driver.FindAll<CPetIcon>(driver.Find<CPvpTable>());
    const auto card = std::ranges::find(cards, kSparePet, &CPetIcon::getPetUid);
    ASSERT_NE(card, cards.end());
    driver.Press(Driver::CentreOf(*card));
    driver.Wait(0.3f);
    // This point lies on the fifth place of the team, as the check below confirms.
    driver.MoveTo({492, 200});
    driver.Release();
    game.Settle();
    EXPECT_EQ(CPetList::ReturnPetIndexInTeam(kSparePet, PetList().GetPVPPetDataByIndex(2)), 5);
    Tap(driver.Find("button_close_01.png", driver.Find<CPvpTable>()));
    EXPECT_FALSE(driver.Find<CPvpTable>());

    Tap(driver.Find("icon_button_13.png", page));
    // The button leads to the shop, and the cup page must no longer show beneath it.
    EXPECT_TRUE(game.MainPage()->GetRoomPage(kRoomShop)->isVisible());
    EXPECT_FALSE(driver.Shows("PVP 2"));
}

TEST_F(CupPvpJourney, PagesThroughTheSeasonRanking)
{
    // With the sixteen others and the player that makes 45.
    game.server.Transact([](server::World& world) {
        // The uids 500 to 527 make 28 players, and 28 + 16 + 1 = 45. Pages of 20 thus give two
        // full pages and one of 5.
        for (int uid = 500; uid < 528; ++uid)
            world.CreatePlayer(uid, server::Profile::New).SetVar("honor", 1);
    });
    Open();
    Tap(driver.Find("icon_button_23.png", page));
    auto* ranking = driver.Find<CSortPage>();
    ASSERT_TRUE(ranking);
    // Looked up anew at each call, because the rows change with the page.
    const auto topRow = [&] { return std::ranges::min(driver.FindAll<CSortCell>(), {}, &CSortCell::getIndex); };
    // The rank stands at the left edge. The limit of 60 keeps the same digits in another column
    // from matching.
    const auto showsFirst = [&](const std::string& rank) {
        const Node* digits = driver.Find(rank, topRow());
        return digits && Driver::CentreOf(digits).x < 60;
    };
    driver.Screenshot("ranking");
    Tap(topRow());
    EXPECT_EQ(driver.FindAll<CPetIcon>(topRow()).size(), 5u);
    driver.Screenshot("ranking-expanded");

    Tap(driver.Find("icon_button_31.png", ranking));
    EXPECT_TRUE(showsFirst("1"));
    EXPECT_EQ(driver.FindAll("icon_point.png", ranking).size(), 3u);
    // A drag of -400 turns to the next page, while one of -250 is too short and stays at 21. Past
    // the last page it wraps round to 1, and a drag back from there leads to 41.
    for (const auto& [travel, rank] : {std::pair(-400, "21"), {-250, "21"}, {-400, "41"}, {-400, "1"}, {400, "41"}})
    {
        driver.Drag({320 - travel / 2, 500}, {320 + travel / 2, 500});
        game.Settle();
        EXPECT_TRUE(showsFirst(rank)) << rank << driver.Texts(topRow());
    }
    EXPECT_EQ(driver.FindAll<CSortCell>().size(), 5u);
    // Pages seen before are not requested again: three pages, three requests, despite the repeated
    // visits.
    EXPECT_EQ(Sent(kCmdGetCupTeamRanking), 3u);
    driver.Screenshot("ranking-last-page");
    Tap(driver.Find(kBack, ranking));
    EXPECT_TRUE(driver.Find<CPvpLayer>());
}

TEST_F(CupPvpJourney, BothPagesExplainTheSeasonNotTheWishingPool)
{
    constexpr const char* kSeasonHeading = "赛季排名";
    constexpr const char* kPoolRule = "许愿池每天10点到22点开放";
    Open();
    Tap(driver.Find("text_zh_prize.png", page));
    auto* sheet = ShownBox<CCcbiTips>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(driver.Find(kSeasonHeading, sheet));
    EXPECT_FALSE(driver.Find(kPoolRule, sheet));
    driver.Screenshot("season-rules");
    game.CloseBoxes();

    Tap(driver.Find("icon_button_23.png", page));
    Tap(driver.Find("icon_info.png", driver.Find<CSortPage>()));
    // Both pages show the same sheet object, so its text has to be right again on the second
    // opening.
    ASSERT_EQ(ShownBox<CCcbiTips>(), sheet);
    EXPECT_TRUE(driver.Find(kSeasonHeading, sheet));
    EXPECT_FALSE(driver.Find(kPoolRule, sheet));
}
