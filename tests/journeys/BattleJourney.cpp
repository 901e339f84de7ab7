// Battles on a page that hosts them as the chapter page does, against the local server.
#include "battle/BattleLinks.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/BigBossActiveSkillButton.h"
#include "battle/hud/ConditionFlag.h"
#include "battle/hud/GameOver.h"
#include "battle/hud/PetBox.h"
#include "battle/hud/ReliveBattle.h"
#include "battle/hud/VIPBattleButton.h"
#include "battle/scene/AnimationBeforeBattle.h"
#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "campaign/progress/ChapterList.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "pvp/division/PvpDataInfo.h"
#include "server/player/Battles.h"
#include "support/BattlePlayer.h"
#include "support/HostPage.h"
#include "support/Overlaps.h"
#include "support/Session.h"
#include "support/TextBoard.h"
#include "ui/items/CommonCell.h"

#include <gtest/gtest.h>

namespace
{
// The tests find the result upload under this request name in the server's log, and one of them
// has the server refuse it.
constexpr const char* kUpload = "sync_pve_battle_result";
constexpr int kClearedSection = 5000009;

// Plays the chapter page's part towards the curtain: tests never add the battle scene themselves.
// Enter stores the section and shows the curtain, the curtain calls back through the delegate, and
// the callback builds the grid from the stored section. The scene leaves the same way, through the
// delegate's remove call.
class BattleJourney : public testing::Test, private CAnimationBeforeBattleDelegate
{
protected:
    explicit BattleJourney(server::Profile profile = server::Profile::Veteran) : session(profile) {}

    void SetUp() override
    {
        // The returned object is ignored. The call counts only for its effect, and it comes before
        // any request goes out.
        CPlayerData::SharedPlayerData();
        for (const char* command : {kCmdGetPets, kCmdGetTeams, kCmdGetBigBoss, kCmdGetVip})
            session.Request(command);
        ChapterList().RequestData(SECTION_SINGLE, true);
        // The battle is built from the pets and the section list, so their replies must be in
        // before a test can enter one.
        session.Settle();

        page = test::HostPage::AddTo(session.scene);
        RegisterBoxes<CPausePage, CReliveBattle>();
        // One step above the battle scene's z, so that the curtain covers the scene while it is
        // added or removed.
        curtain = Place(page, CAnimationBeforeBattle::Create(kCampaignRunIn), {}, kBattleSceneZ + 1);
        curtain->delegate = this;
        // A closed battle and a failed request both end in the curtain hiding. Without the second
        // event, a refused upload would leave the player in a battle that is over.
        events.Add({EVENT_BATTLE_CLOSED, EVENT_SERVER_REQUEST_FAILED}, [this](stEventArg*) { curtain->OnHide(); });
    }

    void Enter(int section)
    {
        // Must be set before OnShow, because AddBattlePageDelegate reads it when the curtain calls
        // back.
        sectionUid = section;
        ChapterList().RequestBeginBattle(section);
        session.Settle();
        curtain->OnShow();
    }

    // Gives the curtain time to take the scene away, then checks the tree and the clock. The time
    // scale counts because a battle may have been sped up, to 2.4 in one test, and the pages after
    // it must run at 1 again.
    void ExpectBattleGone()
    {
        driver.Wait(3);
        EXPECT_EQ(Battle(), nullptr);
        EXPECT_EQ(getTimeScale(), 1);
    }

    // The wait lets running animations come to rest. For something that shows only briefly, call
    // driver.Screenshot directly, as the test of the operation count does.
    void Shoot(const char* name)
    {
        driver.Wait(0.6f);
        driver.Screenshot(name);
    }

    // Searches the scene on each call, so a battle entered later is found as well, and the result
    // is null once the battle has gone.
    CGridMatrix* Battle() { return driver.Find<CGridMatrix>(); }
    // Dereferences what Battle() finds, so call it only while a battle is on the page.
    CGameData& Game() { return *Battle()->GetGameData(); }
    int OperationsLeft() { return player.Controls()->operationsLeft; }
    // Gives the lowest lane for which EnableXiaxi returns a small unit. If there is none, the
    // failure is recorded but does not stop the test, which goes on with lane 0.
    int DraggableLane()
    {
        for (int lane = 0; lane < kBoardLanes; ++lane)
            if (const CGridCell* unit = Game().EnableXiaxi(lane); unit && unit->IsSmall())
                return lane;
        ADD_FAILURE() << "nothing can be dragged";
        return 0;
    }
    // Reads the stars from the server's stored player rather than from the client's models, so it
    // proves that the win was recorded there.
    int Stars(int section)
    {
        int stars = 0;
        session.WithPlayer([&](server::Player& stored) { stars = server::SectionStars(stored, section); });
        return stars;
    }
    // Waits for the tip and half a second more, then taps a fixed point of the screen rather than
    // the tip's text.
    void DismissTip(const char* text)
    {
        driver.WaitFor(text);
        driver.Wait(0.5);
        driver.Tap(Vec2{320, 880});
    }

    // Must stay above driver and player: driver is a reference into the session, and player is
    // built from driver. Members are initialised in the order of their declaration.
    test::Session session;
    Driver& driver = session.driver;
    test::BattlePlayer player{driver};
    Node* page = nullptr;

private:
    // Called by the curtain, not by the tests. The pets and the enemy's team are read at this
    // moment, so changes a test makes to the models before Enter take effect here.
    void AddBattlePageDelegate() override
    {
        AddBattleScene(page, CGridMatrix::Create(CGameData::BATTLE_PVE, kFirstChapterUid, sectionUid,
                                                 PetList().GetPVEPetData(), ChapterList().InitArmyTeamByUid(sectionUid),
                                                 nullptr));
    }
    void RemoveBattlePageDelegate() override { RemoveBattleScene(page); }

    CAnimationBeforeBattle* curtain = nullptr;
    int sectionUid = 0;
    // Declared last and so destroyed first, while the curtain pointer and the session used by its
    // handler still exist.
    EventSubscriptions events;
};

// The same page and helpers with a fresh player's profile. SetUp runs unchanged, so its requests
// are answered for that player.
class BattleJourneyOfNewcomer : public BattleJourney
{
protected:
    BattleJourneyOfNewcomer() : BattleJourney(server::Profile::New) {}
};

// Follows the four operations of a bout. The first drag is undone, which brings the count back to
// 4. Then a drag, a slide and a double tap leave 1, and the refill spends that one, so the bout
// starts to resolve by itself.
TEST_F(BattleJourney, EveryOperationByHandThenAutoBattleToAWin)
{
    Enter(kClearedSection);
    driver.WaitFor("account_04.ccbi");
    Shoot("notice");
    ASSERT_TRUE(player.WaitForTurn());
    driver.Tap("提示");
    driver.WaitFor("effect_hint.ccbi");
    Shoot("hint");
    driver.Tap("提示");
    EXPECT_FALSE(driver.Shows("effect_hint.ccbi"));

    // Nothing has been moved yet. The undo still asks its question first, and only the
    // confirmation brings the tip that there is nothing to take back.
    driver.Tap("反悔");
    player.Confirm();
    player.DismissOneButtonTip("当前没有可“反悔”的操作！");

    // Taken before the first move, as the state the undo has to bring back: the whole board as
    // text, the diamonds and the number of undos.
    const std::string opening = test::BoardText(Game());
    const int diamonds = BaseData().GetDiamond();
    const int undos = BaseData().battleRollback;
    const int lane = DraggableLane();
    player.DragDown(lane);
    EXPECT_EQ(Game().petBox.size(), 1u);
    driver.Tap(player.Cell(0, 3));
    Shoot("box");
    driver.Tap("反悔");
    driver.WaitFor("是否消耗5钻石进行反悔？");
    player.Confirm();
    session.Settle();
    // The undo must restore the board exactly and return the operation, at the price of 5 diamonds
    // and one undo.
    EXPECT_EQ(test::BoardText(Game()), opening);
    EXPECT_EQ(OperationsLeft(), 4);
    EXPECT_EQ(BaseData().GetDiamond(), diamonds - 5);
    EXPECT_EQ(BaseData().battleRollback.Get(), undos - 1);

    // The same lane can be used again because the undo has put its unit back.
    player.DragDown(lane);
    player.SlideUp(lane);
    player.DoubleTap(0, 0);
    // The double tap has taken a unit off the board, which leaves the refill room below ownLimit.
    EXPECT_LT(Game().ownCount, Game().ownLimit);
    EXPECT_EQ(OperationsLeft(), 1);
    player.Refill();
    EXPECT_EQ(player.Controls()->GetGameStatus(), GAME_STATUS_RESOLVING);

    ASSERT_TRUE(player.WaitForTurn());
    driver.Tap("查看");
    Shoot("view");
    driver.Tap("返回");
    driver.Tap("展开");
    driver.Wait(0.5);
    driver.Tap("加速");
    EXPECT_FLOAT_EQ(getTimeScale(), 2.4f);

    ASSERT_TRUE(player.PlayToResult());
    EXPECT_TRUE(Battle()->IsWin());
    EXPECT_TRUE(driver.WaitFor("战斗胜利"));
    Shoot("win");
    // Exactly one upload per battle. The assertion also guards the call of front() below, which
    // needs a request to be there.
    ASSERT_EQ(session.server.Requests(kUpload).size(), 1u);
    EXPECT_EQ(session.server.Requests(kUpload).front().params.GetInt("is_win"), 1);
    EXPECT_FALSE(driver.FindAll<CCommonCell>().empty());
    player.CloseResult();
    ExpectBattleGone();
    // The speed chosen in the battle must not carry over: the stored setting goes back to 1 along
    // with the time scale.
    EXPECT_EQ(BaseData().curBattleSpeed.Get(), 1);
}

TEST_F(BattleJourney, RefusedUndosWaitForTheButtonOfTheirTip)
{
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    driver.Tap("反悔");
    driver.WaitFor("是否消耗5钻石进行反悔？");
    // The bout moves on while the question is open.
    player.Controls()->SetGameStatus(GAME_STATUS_RESOLVING);
    // The confirmation now comes outside the player's turn, so the state has to be checked again
    // after the question, not only when it is opened.
    player.Confirm();
    Shoot("undo-refused");
    player.DismissOneButtonTip("战斗中，请在“你的回合”使用！");

    // Back in the player's turn, the second refusal can only come from the count of undos, which
    // is set to 0.
    player.Controls()->SetGameStatus(GAME_STATUS_PLAYER_TURN);
    BaseData().battleRollback = 0;
    driver.Tap("反悔");
    player.DismissOneButtonTip("购买反悔次数不足,提升VIP等级可获得更多次数！");
    // Both refusals are decided on the client, so no rollback may have reached the server.
    EXPECT_TRUE(session.server.Requests(kCmdBattleRollback).empty());
}

TEST_F(BattleJourney, ThePauseBoxShowsTheSoundSwitchesAsTheyAreNow)
{
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    CLoginData* switches = CLoginData::ShareLoginData();
    // The first opening, with both switches on, gives the box icons to remember. If it kept them
    // instead of reading the switches again, the check after the second opening would fail.
    switches->SetIsMusicOn(true);
    switches->SetIsSoundOn(true);
    driver.Tap("ingame_icon_01.png");
    driver.Wait(0.5f);
    driver.Tap("text_zh_play.png");
    driver.Wait(0.5f);

    // As the main menu turns them.
    switches->SetIsMusicOn(false);
    switches->SetIsSoundOn(false);
    driver.Tap("ingame_icon_01.png");
    Shoot("pause-switches-off");
    EXPECT_TRUE(driver.Shows("icon_menu_05.png") && driver.Shows("icon_menu_03.png"));
    driver.Tap("icon_menu_05.png");
    // Tapping the music icon turns on the music alone; the sound stays off.
    EXPECT_TRUE(switches->IsMusicOn());
    EXPECT_FALSE(switches->IsSoundOn());
}

TEST_F(BattleJourney, TheChargedBigBossJoinsThroughThePetBox)
{
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    Game().SetBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    // It needs two lanes with their last two rows free.
    for (int lane = 0; lane < 2; ++lane)
        while (Game().UnitAt(4, lane) || Game().UnitAt(5, lane))
            Game().SetCellNULL(Game().LastUnitOfLane(lane));
    // Each of the two lanes has lost units from its end until rows 4 and 5 were empty, so the boss
    // now has the room it needs.
    Shoot("charged");
    driver.Tap(driver.Find<CBigBossActiveSkillButton>());
    Shoot("big-boss");
    // The tap on the card has put the boss into the pet box, and from there it enters lane 0 as
    // any unit does.
    player.SlideUp(0);
    const CGridCell* boss = Game().LastUnitOfLane(0);
    EXPECT_TRUE(boss->IsLarge() && boss->IsFormation());
    EXPECT_EQ(static_cast<int>(boss->petUid), PetList().bigBossUid);
    // Two more bouts run with the boss in formation, to show that the game gets back to the
    // player's turn with it on the board.
    for (int bout = 0; bout < 2; ++bout)
    {
        player.Pass();
        ASSERT_TRUE(player.WaitForTurn());
        Shoot(bout == 0 ? "board" : "board-later");
    }
}

// What the pet box holds shows whole under every lane, clear of the buttons at the foot of the screen as they stand,
// with the undo bar open or folded and with a small unit or the big boss inside, and of the big boss's card as it
// comes in. Beside a button the box stands as near its lane as the button allows: a little nearer, it would touch it.
TEST_F(BattleJourney, ThePetBoxShowsWhatItHoldsBesideTheButtonsAtTheFoot)
{
    constexpr float kNearer = 12;
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    Game().SetBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    // Climbs from the caption to the Button that holds it, so that the whole button is compared
    // and not just its words. Gives null if the caption or a button around it is not found.
    const auto buttonOf = [&](const char* words) {
        Node* node = driver.Find(words);
        while (node && !dynamic_cast<Button*>(node))
            node = node->getParent();
        return node;
    };
    Node* box = driver.Find<CPetBox>();
    Node* bar = driver.Find<CVIPBattleButton>();
    Node* fill = buttonOf("补兵");
    // Checks the box where it stands, then tries it a little nearer to its lane. The assertion
    // inside leaves only this lambda, so the test goes on after an empty box.
    const auto expectClear = [&](const char* shot, int lane) {
        Shoot(shot);
        ASSERT_FALSE(driver.FindAll<CGamePet>(box).empty()) << shot << ": the box is empty";
        EXPECT_EQ(test::SharedPixels(driver, box, bar), 0) << shot << ": the undo bar";
        EXPECT_EQ(test::SharedPixels(driver, box, fill), 0) << shot << ": the fill button";
        EXPECT_EQ(test::SharedPixels(driver, box, driver.Find<CBigBossActiveSkillButton>()), 0) << shot << ": the card";
        const float x = box->getPosition().x;
        const float laneX = static_cast<float>(kCellWidth * lane);
        // A box exactly at its lane was not pushed aside, so there is no nearness to check.
        if (x == laneX)
            return;
        // A box left of its lane was held back by the fill button, one right of it by the undo
        // bar. Lane 0 has laneX 0: a box at 30, say, is tried at 18 and must then overlap the bar.
        box->setPositionX(x < laneX ? x + kNearer : x - kNearer);
        EXPECT_GT(test::SharedPixels(driver, box, x < laneX ? fill : bar), 0)
            << shot << ": the box stands " << laneX - x << " from its lane, further than the buttons need";
        // Put back, because the test goes on playing with this box.
        box->setPositionX(x);
    };
    // Two drags and two slides make up the bout's four operations; folding and opening the bar
    // costs none.
    player.DragDown(0);
    expectClear("box-lane-1", 0);
    driver.Tap("收起");
    expectClear("box-lane-1-folded", 0);
    driver.Tap("展开");
    expectClear("box-lane-1-opened-again", 0);
    player.SlideUp(0);
    player.DragDown(kLastLane);
    expectClear("box-lane-6", kLastLane);
    player.SlideUp(kLastLane);

    // That was the bout's last move. The big boss needs two lanes with their last two rows free.
    ASSERT_TRUE(player.WaitForTurn());
    for (int lane = 0; lane < 2; ++lane)
        while (Game().UnitAt(4, lane) || Game().UnitAt(5, lane))
            Game().SetCellNULL(Game().LastUnitOfLane(lane));
    // Filled again, because a bout has run since the first time and the card must be ready
    // whatever that did to the charge.
    Game().SetBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    driver.Tap(driver.Find<CBigBossActiveSkillButton>());
    ASSERT_TRUE(driver.WaitUntil([&] { return !Game().petBox.empty(); })) << "the big boss did not come into the box";
    // Between the two boards a touch chooses a lane and touches no unit.
    constexpr float kBetweenBoards = 626;
    for (const int lane : {kLastLane - 1, kLastLane, 0})
    {
        // Half a cell more aims at the middle of the lane, and 32 is the board's left edge. The
        // picture names count lanes from 1, so lane 0 is shot as lane-1.
        driver.Tap(player.Controls()->toWorld({32 + kCellWidth * (lane + 0.5f), kBetweenBoards}));
        expectClear(format("box-big-boss-lane-%d", lane + 1).c_str(), lane);
    }
}

// The count of operations, its caption and the change that floats up beside it after a move stand in the strip between
// the board's frame and the edge of the screen.
TEST_F(BattleJourney, TheCountOfOperationsStandsClearOfTheBoardsFrame)
{
    constexpr float kFrame = 4;
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    player.DragDown(DraggableLane());
    // Short on purpose: the floating "-1" must still be there. Shoot would wait three times as
    // long.
    driver.Wait(0.2f);
    driver.Screenshot("count-after-a-move");
    constexpr float kBoardLeft = 32;
    // The frame's outer right edge in world units: the board's left edge, the width of all lanes
    // and the frame's own 4.
    const float frame = player.Controls()->toWorld({kBoardLeft + kBoardLanes * kCellWidth + kFrame, 0}).x;
    // The effect hangs two levels below the pass button. Searching under that node finds its own
    // number, not another label's.
    Node* passButton = driver.Find("effect_move.ccbi")->getParent()->getParent();
    EXPECT_GE(driver.Find<NumberLabel>(passButton)->getWorldBox().x, frame) << "the count lies over the board's frame";
    for (const char* shown : {"-1", "步数"})
    {
        const Node* node = driver.Find(shown);
        ASSERT_TRUE(node) << shown;
        EXPECT_GE(node->getWorldBox().x, frame) << shown << " lies over the board's frame";
    }
}

TEST_F(BattleJourney, PauseKeepAliveAndGiveUp)
{
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    driver.Tap("ingame_icon_01.png");
    Shoot("pause");
    driver.Tap("icon_menu_04.png");
    EXPECT_FALSE(CLoginData::ShareLoginData()->IsMusicOn());
    driver.Tap("text_zh_play.png");
    // Long enough for one keep-alive request and too short for a second, with no move made in
    // between.
    driver.Wait(150);
    EXPECT_EQ(session.server.Requests("do_nothing").size(), 1u);

    player.GiveUp();
    driver.WaitFor("战斗失败");
    Shoot("loss");
    // The default of -1 keeps a missing is_win from passing as a loss, which is 0.
    EXPECT_EQ(session.server.Requests(kUpload).back().params.GetInt("is_win", -1), 0);
    player.CloseResult();
    ExpectBattleGone();
}

TEST_F(BattleJourney, ARefusedUploadLeavesThePlayerFreeToFightAgain)
{
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    // Only the next upload is refused, so the battle entered afterwards is not affected.
    session.server.RefuseNext(kUpload, 1001);
    player.GiveUp();
    driver.WaitFor("系统错误");
    // The battle has to go while the tip is still up, without waiting for the player to dismiss
    // it.
    ExpectBattleGone();
    DismissTip("系统错误");
    EXPECT_EQ(CMessageBoxLayer::ShareMessageBoxLayer()->GetNewestBox(), nullptr);

    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    player.DragDown(DraggableLane());
    // One drag from a full count of 4. The new battle starts afresh and takes input, so the
    // refused one has left nothing in the way.
    EXPECT_EQ(OperationsLeft(), 3);
}

TEST_F(BattleJourney, EachReliveCostsMoreUntilNoneIsLeft)
{
    Enter(kClearedSection);
    ASSERT_TRUE(player.WaitForTurn());
    const int diamonds = BaseData().GetDiamond();
    // Opens the box again on each call, so that its price and button are worked out from the
    // current counts.
    const auto offer = [&] { return OpenBox<CReliveBattle>(kClearedSection, driver.FindAll<CConditionFlag>()); };
    offer();
    Shoot("relive");
    driver.Tap("button_normal_l_green.png");
    session.Settle();
    EXPECT_EQ(BaseData().GetDiamond(), diamonds - 20);

    BaseData().battleReliveCount = 0;
    // The first relive cost 20 and the next is priced at 30. With no relives left the price still
    // shows, but the button is grey.
    EXPECT_NE(driver.Find("30", offer()), nullptr);
    EXPECT_TRUE(driver.Shows("button_normal_l_grey.png"));
    CloseShownBox(BOX_RELIVE);
    // The box is reused, and the next day brings new relives.
    BaseData().battleReliveCount = 1;
    offer();
    EXPECT_FALSE(driver.Shows("button_normal_l_grey.png"));
}

TEST_F(BattleJourney, TheResultPageShowsTheHonourAndOffersToBefriendTheAssistant)
{
    COtherPlayerData helper;
    helper.uid = server::kFirstOtherUid;
    helper.nick = "北风旅人";
    helper.level = 12;
    helper.AddTeamPet(1, CPetList::MakePet(1600011, 1, 0));
    // Only this uid has a player behind it; any other gives null.
    BattleLinks().findAssistant = [&](int uid) { return uid == server::kFirstOtherUid ? &helper : nullptr; };
    ChapterList().lastAssistantUid = server::kFirstOtherUid;

    // Set 12 below the present honour, so the page has a gain of 12 to show.
    CPvpDataInfo::SharedPvpDataInfo()->honourBeforeBattle = BaseData().GetHonour() - 12;
    Node* duel = Place(page, CGameOver::Create(true, 0, 0, 0), {});
    Shoot("duel");
    EXPECT_TRUE(driver.Shows(";12"));
    EXPECT_TRUE(driver.Shows("获得友情小票"));
    // Taken away first, so that the checks below can only find texts and buttons of the second
    // page.
    duel->removeFromParent();

    // The offer of friendship, with its green button, is for an assistant who is still a stranger.
    helper.friendFlag = RELATION_STRANGER;
    Place(page, CGameOver::Create(true, kFirstChapterUid, kClearedSection, 0), {});
    Shoot("assistant");
    EXPECT_TRUE(driver.Shows("获得新的星星徽章！"));
    session.server.AnswerNext("add_friend", {});
    driver.Tap("button_normal_m_green.png");
    driver.Wait(0.5);
    // at(0) throws if no request was sent, which fails the test instead of reading past the end.
    EXPECT_EQ(session.server.Requests("add_friend").at(0).params.GetInt("peer_uid"), server::kFirstOtherUid);
    // The test sends the event itself, since the reply above is empty. The page then confirms the
    // request and drops the button, so it cannot be sent twice.
    SendEvent(EVENT_ADD_FRIEND_ANSWERED, ADD_FRIEND_SENT);
    EXPECT_TRUE(driver.Shows("发送成功！"));
    EXPECT_FALSE(driver.Shows("button_normal_m_green.png"));
}

TEST_F(BattleJourneyOfNewcomer, WinsAStarByHand)
{
    // The four sections before it are lessons, which allow no refill.
    constexpr int kSection = 5000005;
    // Written straight into the server's store: sections 5000001 to 5000004 get one star each, and
    // the one to be fought is left without.
    session.WithPlayer([](server::Player& stored) {
        for (int lesson = 5000001; lesson < kSection; ++lesson)
            server::SetSectionStars(stored, lesson, 1);
    });
    Enter(kSection);
    ASSERT_TRUE(player.WaitForTurn());
    // This player is offered neither automatic play nor hints, so the battle has to be won by
    // hand.
    EXPECT_FALSE(driver.Shows("自动") || driver.Shows("提示"));
    ASSERT_TRUE(player.PlayToResult());
    Shoot("first-star");
    EXPECT_TRUE(driver.Shows("获得新的星星徽章！"));
    EXPECT_EQ(Stars(kSection), 1);
    player.CloseResult();
    ExpectBattleGone();
}
} // namespace
