// The campaign and explore pages, played from the main page.
#include "battle/hud/VIPBattleButton.h"
#include "battle/scene/GridMatrix.h"
#include "campaign/map/ChestCell.h"
#include "campaign/map/ChestPage.h"
#include "campaign/map/ChooseChapterPage.h"
#include "campaign/map/InduceBattle.h"
#include "campaign/map/SectionPage.h"
#include "campaign/progress/Protocol.h"
#include "core/player/BaseData.h"
#include "core/player/PageJump.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "pets/team/FriendHelpCell.h"
#include "pets/team/PvePetChooseView.h"
#include "platform/engine/render/Pictures.h"
#include "server/player/Battles.h"
#include "shell/home/MainPage.h"
#include "social/friends/FriendList.h"
#include "support/BattlePlayer.h"
#include "support/CampaignPlayer.h"
#include "support/Timelines.h"
#include "ui/ShellLinks.h"
#include "ui/animation/AnimaPage.h"
#include "ui/overlays/SwallowLayer.h"
#include "ui/story/StoryPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// The sample player starts with one star here, and the full play test wins a second. Each sweep or
// battle in this section costs 8 sweets.
constexpr unsigned kOneStarSection = 5000203;
constexpr unsigned kLockedSection = 5000205;
// A hard-mode section in which the player has some stars but not all of them. A sweep costs 12
// sweets here, and three of them use up the day's attempts.
constexpr unsigned kHardSection = 5001001;
constexpr unsigned kExploreSection = 5002001;
constexpr int kChestOfChapterTwo = 21000011;
constexpr const char* kNoAttemptLeft = "今天的挑战次数已经用完了！";

// The fixture logs a veteran player into a game with its own server. The tests act through taps
// and drags, then compare what the screen shows with the client's data and with the requests that
// reached the server. Some tests change the client's data directly, or make the server refuse or
// withhold a reply, before the tap that depends on it.
class CampaignJourney : public testing::Test
{
protected:
    // Skips the introduction too, so that the first tap of a test reaches the page. A test that
    // looks at the introduction itself calls OpenRoom instead.
    void Open(unsigned room)
    {
        game.OpenRoom(room);
        player.SkipIntroduction();
    }

    // Needs an open section box. The ASSERT ends only this helper and not the calling test, and on
    // failure it prints the texts on the screen.
    void GoToPreBattlePage()
    {
        player.Tap("text_zh_battle.png");
        player.SkipIntroduction();
        ASSERT_NE(ShownBox<CFriendHelpPage>(), nullptr) << driver.Texts();
    }

    // Checks a message that must already be on the screen, then taps near the corner so that the
    // next step starts without it.
    void ExpectTip(std::string_view text)
    {
        EXPECT_TRUE(driver.Shows(text)) << driver.Texts();
        driver.Tap(Vec2{2, 2});
        game.Settle();
    }

    // A small pet of the chooser that is not in the team.
    CPetIcon* SparePet() const
    {
        // Places in a team count from 1, so an index below 1 means that the pet is not in it.
        // Cards whose centre has a y of 420 or less are passed over. The result is null when no
        // card fits, so callers check it first.
        for (CPetIcon* card : driver.FindAll<CPetIcon>(driver.Find<CPetTable>()))
            if (card->GetPetData()->config->petSize == kPetSizeSmall && Driver::CentreOf(card).y > 420 &&
                CPetList::ReturnPetIndexInTeam(card->getPetUid(), PetList().GetPVEPetData()) < 1)
                return card;
        return nullptr;
    }

    // Holds the card for 0.6 seconds before moving, which makes this a press and hold and not a
    // swipe over the table. The drop takes effect on release, and Settle lets it finish before
    // anything is checked.
    void DragCard(const Node* card, Vec2 to)
    {
        driver.Press(Driver::CentreOf(card));
        driver.Wait(0.6f);
        driver.MoveTo(to);
        driver.Release();
        game.Settle();
    }

    // Picks the friend with the lowest index, so the choice does not depend on the order in which
    // the cells are found. At least one friend must be listed, because the minimum of an empty
    // range is undefined.
    void ChooseAssistant()
    {
        driver.Tap(std::ranges::min(driver.FindAll<CFriendHelpCell>(), {}, &TableViewCell::getIndex));
        EXPECT_NE(PetList().assistantPet, nullptr);
    }

    int ShownChapter() const { return driver.Find<CSectionCell>()->getChapterUid(); }

    // Presses the confirm button of the quick clear box and gives the reply time to arrive and be
    // shown. It checks nothing itself, so it serves accepted and refused sweeps alike.
    void ConfirmQuickClear()
    {
        player.Tap("icon_button_03.png");
        driver.Wait(2);
        game.Settle();
    }

    // Stars and TimesLeft read the client's records, not the server's, and need a section that has
    // a record.
    static int Stars(unsigned section) { return ChapterList().GetSectionDataByUid(section)->GetStars(); }
    static int TimesLeft(unsigned section) { return ChapterList().GetSectionDataByUid(section)->GetTimesLeft(); }

    // Members are initialised in the order of their declaration, so game has to stay first: driver
    // refers into it and player is built from it.
    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
    test::CampaignPlayer player{game};
};

// Plays one long session in which later steps build on earlier ones: a changed team wins a star, a
// chest is claimed, and sweeps use up the hard section. The login at the end shows which of these
// results the server has kept.
TEST_F(CampaignJourney, TeamBattleChestAndQuickClearAreAllThereAfterANewLogin)
{
    Open(kRoomCampaign);
    driver.Screenshot("map");
    player.OpenSection(kOneStarSection);
    EXPECT_EQ(driver.FindAll("icon_mission_star_1.png").size(), 1u);
    EXPECT_TRUE(driver.Shows("不损失大型宠物"));
    driver.Screenshot("section");

    GoToPreBattlePage();
    const CPetIcon* spare = SparePet();
    ASSERT_NE(spare, nullptr);
    // The uid is kept instead of the card because the team is checked again after the new login,
    // when the card can no longer be relied on.
    const int newcomer = spare->getPetUid();
    const float before = ChapterList().GetSectionDifficultyFactor();
    DragCard(spare, {550, 170});
    EXPECT_EQ(CPetList::ReturnPetIndexInTeam(newcomer, PetList().GetPVEPetData()), 5);
    // The difficulty bar follows the new team.
    const float after = ChapterList().GetSectionDifficultyFactor();
    // If both factors were equal, the position check below would also pass for a bar that had
    // never moved.
    ASSERT_NE(after, before);
    // The icon moves 200 units for a factor of 1, so a factor of 0.5 would put it at x 100.
    EXPECT_FLOAT_EQ(driver.Find("icon_difficulty_0.png")->getPosition().x, after * 200);
    ChooseAssistant();
    // Noted before the fight so that it can be compared with the assist_uid of the battle result.
    const int assistant = FriendList().curAssistantUid;
    game.Settle();
    driver.Screenshot("pre-battle");

    // The box stays up while the sweets fly, but further taps start no second battle.
    driver.Tap("text_zh_start.png");
    driver.Tap("text_zh_start.png");
    game.Settle();
    driver.Wait(0.3f);
    driver.Screenshot("start");
    driver.Tap("text_zh_start.png");
    // A fatal failure inside a helper ends only the helper. This macro stops the test as well,
    // since the checks below mean nothing without a finished battle.
    ASSERT_NO_FATAL_FAILURE(player.FightAndReturn());
    // Three taps on the start button must have led to a single request.
    EXPECT_EQ(game.server.Requests(kCmdBeginPveBattle).size(), 1u);
    EXPECT_EQ(game.server.Requests(kCmdPveResult).at(0).params.GetInt("assist_uid"), assistant);
    EXPECT_EQ(Stars(kOneStarSection), 2);
    EXPECT_TRUE(driver.Shows("4/18"));

    player.Tap("低语森林");
    driver.Tap(player.ScrollToChest(kChestOfChapterTwo));
    game.Settle();
    driver.Screenshot("chest");
    // Read just before the claim, so that the coins won in the battle do not count towards the
    // chest's 2000.
    const int golds = BaseData().GetCoins();
    player.Tap("text_zh_claim.png");
    EXPECT_EQ(BaseData().GetCoins(), golds + 2000);
    // The cell is looked up again after the claim instead of reusing the one found before it.
    CChestCell* chest = player.ScrollToChest(kChestOfChapterTwo);
    EXPECT_EQ(test::TimelineOf(driver.Find("chest.ccbi", chest)), "got");
    // After the wait, a tap on the chest that has been taken must open no page.
    driver.Wait(3);
    driver.Tap(chest);
    EXPECT_EQ(ShownBox<CChestPage>(), nullptr);
    driver.Screenshot("forest");

    player.Tap("text_zh_hardmode.png");
    driver.Screenshot("hard-map");
    player.OpenSection(kHardSection);
    player.Tap("扫荡");
    // The count starts at 1. The tap at x 119 leaves it there and the two taps at x 274 raise it
    // to 3, which costs 3 * 12 = 36 sweets. The points are relative to the box, hence toWorld.
    for (const int x : {119, 274, 274})
        driver.Tap(ShownBox<CInduceBattle>()->toWorld(Vec2(x, 137)));
    driver.Screenshot("quick-clear");
    const int sweet = BaseData().sweet;
    ConfirmQuickClear();
    ASSERT_NE(ShownBox<CInduceReward>(), nullptr) << driver.Texts();
    // On success the reward box takes the place of the quick clear box. After a refusal the quick
    // clear box stays.
    EXPECT_EQ(ShownBox<CInduceBattle>(), nullptr);
    EXPECT_EQ(BaseData().sweet, sweet - 3 * 12);
    CPetIcon* card = driver.FindAll<CPetIcon>(ShownBox<CInduceReward>()).at(0);
    driver.Tap(card);
    EXPECT_TRUE(card->IsSelected());
    driver.Screenshot("quick-clear-result");
    player.Tap("icon_button_03.png");

    // The three sweeps have used the day's attempts, so the battle button only brings up the tip.
    // The plus button then sells three more for diamonds.
    player.Tap("text_zh_battle.png");
    ExpectTip(kNoAttemptLeft);
    player.Tap("button_plus_01.png");
    EXPECT_TRUE(driver.Shows("钻石购买3次挑战机会?"));
    player.Tap("icon_button_03.png");
    // The search is limited to the section box, because a 3 elsewhere on the screen would match
    // too.
    EXPECT_TRUE(driver.Find("3", ShownBox<CSectionPage>()));
    EXPECT_TRUE(driver.Shows("button_plus_02.png"));
    driver.Screenshot("hard-section");

    // The client has to fetch its data again, so the stars, team, chest and bought attempts
    // checked from here on are those that the server stored.
    game.LogInAgain();
    game.CloseBoxes();
    Open(kRoomCampaign);
    EXPECT_TRUE(driver.Shows("4/18"));
    EXPECT_EQ(CPetList::ReturnPetIndexInTeam(newcomer, PetList().GetPVEPetData()), 5);
    EXPECT_TRUE(ChapterList().GetChestDataByChestUid(kChestOfChapterTwo)->taken);
    player.Tap("text_zh_hardmode.png");
    // The three attempts left are the bought ones, which the record also counts as purchases.
    EXPECT_EQ(TimesLeft(kHardSection), 3);
    EXPECT_EQ(ChapterList().GetBuyTimeOfSectionBySectionUid(kHardSection), 3);
    player.OpenSection(kHardSection);
    GoToPreBattlePage();
}

// Pictures that nothing shows any more go, a battle's once it is over and a room's a moment after the player has left
// it. They would otherwise stay loaded for as long as the game runs, some 40 MB of them over the main page after the
// first battle.
TEST_F(CampaignJourney, ThePicturesOfABattleAndOfARoomGoOnceThePlayerHasLeftThem)
{
    // Collects the textures of the sprites below a node as weak pointers, because a shared pointer
    // would itself keep the pictures loaded. Sprites without a picture are left out.
    const auto picturesOf = [&](Node* within) {
        std::vector<std::weak_ptr<engine::Texture>> shown;
        for (const Sprite* sprite : driver.FindAll<Sprite>(within))
            if (!sprite->shownPicture().empty())
                shown.push_back(engine::pictures::find(sprite->shownPicture()).texture);
        return shown;
    };
    // A weak pointer has expired once nobody owns its texture. The checks ask for more than zero
    // and not for all, since another page may still show some of the same pictures.
    const auto gone = [](const std::vector<std::weak_ptr<engine::Texture>>& shown) {
        return std::ranges::count_if(shown, [](const auto& texture) { return texture.expired(); });
    };
    Open(kRoomCampaign);
    player.OpenSection(kOneStarSection);
    GoToPreBattlePage();
    driver.Tap("text_zh_start.png");
    // The pictures can be collected only once the battle scene stands, and its controls are the
    // sign of that.
    ASSERT_TRUE(driver.WaitUntil([&] { return test::BattlePlayer(driver).Controls(); }));
    const auto battle = picturesOf(driver.Find<CGridMatrix>());
    ASSERT_NO_FATAL_FAILURE(player.FightAndReturn());
    EXPECT_GT(gone(battle), 0) << "of " << battle.size();

    // Collected while the room is still shown. The wait after the back button covers the moment
    // for which a room keeps its pictures.
    const auto room = picturesOf(game.MainPage()->GetRoomPage(kRoomCampaign));
    driver.Tap("icon_button_back.png");
    driver.Wait(1.5f);
    EXPECT_GT(gone(room), 0) << "of " << room.size();
}

TEST_F(CampaignJourney, OnlyATapOnAnOpenSectionOpensIt)
{
    Open(kRoomCampaign);
    CSectionCell* locked = player.ScrollToSection(kLockedSection);
    driver.Tap(locked);
    // A locked section answers a tap with its click animation only. That no box opened is checked
    // below, together with the drag.
    EXPECT_EQ(test::TimelineOf(driver.Find("section_normal.ccbi", locked)), "click");
    const Vec2 open = Driver::CentreOf(player.ScrollToSection(kOneStarSection));
    // A drag of 40 units that starts on an open section has to count as scrolling and not as a
    // tap.
    driver.Drag(open, open + Vec2{0, 40});
    EXPECT_EQ(CMessageBoxLayer::ShareMessageBoxLayer()->GetNewestBox(), nullptr);

    // The chest's page opens even though the stars do not suffice, but its claim button must send
    // no request.
    driver.Tap(player.ScrollToChest(21000021));
    game.Settle();
    player.Tap("text_zh_claim.png");
    EXPECT_TRUE(game.server.Requests(kCmdReceiveChest).empty()) << "3 stars do not open a chest of 6";
    game.CloseBoxes();

    // This section can be opened, yet it offers no star switch and refuses a sweep.
    player.OpenSection(5000204);
    EXPECT_FALSE(driver.Shows("冲星"));
    player.Tap("扫荡");
    ExpectTip("这个关卡现在还不能扫荡！");
    game.CloseBoxes();

    player.OpenSection(5000201);
    // The star challenge starts switched on and the story switched off. Each button flips its own
    // flag, so both are reversed after one tap on each.
    EXPECT_TRUE(BaseData().starChallengeOn && !ChapterList().storyOn);
    player.Tap("冲星");
    player.Tap("剧情");
    EXPECT_TRUE(!BaseData().starChallengeOn && ChapterList().storyOn);
    // The text of a star condition disappears once the star challenge is off.
    EXPECT_FALSE(driver.Shows("25回合内获胜"));
    game.CloseBoxes();

    // Has to be set before the chapter is chosen, because the map reads it while it is drawn.
    BaseData().newbeePetId = 2;
    player.Tap("初雪平原");
    driver.Screenshot("snow-top");
    // The cell of the scripted section exists, so it can be scrolled to, but it stays hidden.
    EXPECT_FALSE(player.ScrollToSection(kScriptedSectionUid)->isVisible());
    EXPECT_TRUE(driver.Shows("通关本章，我就来！"));
    driver.Screenshot("snow-foot");
    player.Tap("room_tip_07.png");
    driver.Screenshot("missions");
}

// The chosen pet waits at the foot of the first map, and no other with it.
TEST_F(CampaignJourney, TheFirstMapShowsOnlyTheChosenPet)
{
    Open(kRoomCampaign);
    std::set<std::string, std::less<>> pets;
    for (int choice = 1; choice <= 3; ++choice)
    {
        BaseData().newbeePetId = choice;
        // The map is drawn afresh when its chapter is chosen again.
        player.Tap("低语森林");
        player.Tap("初雪平原");
        player.ScrollToSection(kScriptedSectionUid);
        driver.Screenshot(format("first-pet-%d", choice));
        Node* waiting = driver.Find(format("tutorial_choose_%d.ccbi", choice));
        ASSERT_NE(waiting, nullptr) << choice;
        // Searches from the parent of the expected pet, so that a second pet standing beside it
        // would be counted too. The speech bubble is taken out first, which must leave exactly one
        // picture.
        auto shown = driver.FindAll<Sprite>(waiting->getParent());
        std::erase_if(shown, [](const Sprite* sprite) { return sprite->shownPicture() == "case_talk_01.png"; });
        ASSERT_EQ(shown.size(), 1u) << "choice " << choice;
        pets.emplace(shown.front()->shownPicture());
    }
    // A set drops duplicates, so a size of 3 means that each choice showed a different picture.
    EXPECT_EQ(pets.size(), 3u);
}

TEST_F(CampaignJourney, OnlySinglePlayerSectionsOfferTheStarSwitch)
{
    Open(kRoomCampaign);
    player.Tap("text_zh_hardmode.png");
    const CSectionData* hard = ChapterList().GetSectionDataByUid(kHardSection);
    // With some stars but not all, the box has both won and missing stars to draw, and a condition
    // that belongs to the present count.
    ASSERT_TRUE(hard->GetStars() > 0 && hard->GetStars() < hard->config->sectionStarCount);
    player.OpenSection(kHardSection);
    driver.Wait(0.5f);
    driver.Screenshot("hard-section-stars");
    const Rect box = ShownBox<CSectionPage>()->getWorldBox();
    for (const char* star : {"icon_mission_star_0.png", "icon_mission_star_1.png"})
        for (const Node* each : driver.FindAll(star))
            EXPECT_LE(each->getWorldBox().maxY(), box.maxY()) << "a star stands above the box, over the page";
    EXPECT_FALSE(driver.Shows("冲星"));
    EXPECT_FALSE(BaseData().starChallengeOn);
    // The expected text comes from the configuration for the stars won so far, so it follows the
    // sample data.
    const CStarConditionConfig* shown =
        ChapterList().GetStarCondConfigByFinishStar(kHardSection, hard->GetStars()).at(0);
    EXPECT_TRUE(driver.Shows(shown->condDesc)) << driver.Texts();
}

TEST_F(CampaignJourney, JumpsLeadToTheSectionEvenWhereItsChapterHasNoRow)
{
    // The suffix gives 5000102 the type of the two constants. A braced list in a range-based for
    // loop needs elements of one type.
    for (const unsigned section : {5000102u, kHardSection, kExploreSection})
    {
        JumpToPage(section);
        game.Settle();
        driver.Wait(1);
        const CChapterConfig* row = CChapterList::GetChapterConfigBySectionUid(section);
        EXPECT_TRUE(driver.Shows(row->sectionName)) << section;
        EXPECT_EQ(ShownChapter(), row->chapterUid);
    }

    // Sets the record of section 5000106 back, which locks chapter three. A jump to 5000201 must
    // then end at chapter two, whose uid is one above the first.
    ChapterList().AddOrModifyChapterData(5000106, 0, 0, false);
    JumpToPage(5000201);
    driver.Wait(1);
    EXPECT_EQ(ShownChapter(), kFirstChapterUid + 1) << "chapter three is locked again";

    // A section that has no record leaves the buttons without effect.
    SendEvent(EVENT_SECTION_CHOSEN, kFirstChapterUid, 42);
    game.Settle();
    player.Tap("text_zh_battle.png");
    EXPECT_EQ(ShownBox<CFriendHelpPage>(), nullptr);
}

TEST_F(CampaignJourney, ExploringCountsAttemptsForTheWholeChapter)
{
    BaseData().activityFlag = true;
    // Opened without the fixture's Open, because the introduction is checked before it is skipped.
    game.OpenRoom(kRoomExplore);
    EXPECT_TRUE(driver.Shows("tutorial_intro_18.ccbi"));
    driver.Screenshot("introduction");
    player.SkipIntroduction();
    // Three attempts are free and the VIP data adds to them. With 2 extra, the counter of an
    // unused day reads 5/5.
    const int total = 3 + BaseData().GetVipExploreCount(11000200);
    EXPECT_TRUE(driver.Shows(format("%d/%d", total, total)));
    driver.Screenshot("explore");
    player.Tap("text_zh_exploreinfo.png");
    driver.Screenshot("explore-rules");
    player.Tap("button_close_01.png");

    // Books all attempts on one section. The next section of the chapter is then refused as well,
    // because they share one count.
    ChapterList().AddOrModifyChapterData(kExploreSection, 1, total, true);
    EXPECT_TRUE(driver.Shows(format("0/%d", total)));
    player.OpenSection(kExploreSection + 1);
    EXPECT_FALSE(driver.Shows("扫荡") || driver.Shows("今日次数"));
    driver.Screenshot("explore-section");
    player.Tap("text_zh_battle.png");
    ExpectTip(kNoAttemptLeft);
}

// The page asks for the VIP data as it is built. An answer lost on the way comes after a reconnect, behind the
// progress that the counter was drawn from, and it still counts.
TEST_F(CampaignJourney, TheExploreCounterCountsTheVipAttemptsOfALateAnswer)
{
    // Without the counts and the time of the last answer, the client has to ask for the VIP data
    // again.
    BaseData().vipExploreCounts.clear();
    BaseData().vipInfoTime = 0;
    const std::size_t asked = game.server.Requests(kCmdGetVip).size();
    game.server.FailNext(kCmdGetVip, server::Fault::WithholdReply);
    game.OpenRoom(kRoomExplore);
    // The first request is the one whose reply is withheld and the second is the repeat after the
    // reconnect, hence two more than before.
    ASSERT_TRUE(driver.WaitUntil([&] { return game.server.Requests(kCmdGetVip).size() >= asked + 2; }));
    game.Settle();
    player.SkipIntroduction();
    driver.Screenshot("explore-late-vip");
    const int total = 3 + BaseData().GetVipExploreCount(11000200);
    // With no extra attempts, the counter would look the same before and after the answer, and the
    // check below would prove nothing.
    ASSERT_GT(total, 3);
    EXPECT_TRUE(driver.Shows(format("%d/%d", total, total))) << driver.Texts();
}

TEST_F(CampaignJourney, RefusalsLeaveThePlayerFreeToGoOn)
{
    Open(kRoomCampaign);
    player.OpenSection(kOneStarSection);
    player.Tap("扫荡");
    // One tap at x 274 raises the count from 1 to 2, so the sweep costs 16 sweets and 15 are one
    // too few.
    BaseData().sweet = 15;
    driver.Tap(ShownBox<CInduceBattle>()->toWorld({274, 137}));
    player.Tap("icon_button_03.png");
    ExpectTip("抱歉，舰长。您的糖果值不足。");
    // Now the sweets suffice and the request goes out, so this time the refusal comes from the
    // server.
    BaseData().sweet = 16;
    game.server.RefuseNext(kCmdQuickClear, 1071);
    ConfirmQuickClear();
    ExpectTip("今天的扫荡次数已经用完了！");
    player.Tap("button_close_01.png");

    // An assistant chosen on an earlier visit does not come along unseen.
    GoToPreBattlePage();
    ChooseAssistant();
    player.Tap("button_close_01.png");
    GoToPreBattlePage();
    EXPECT_EQ(PetList().assistantPet, nullptr);

    // A battle costs 8 sweets, so 7 bring up the tip and 8 let the next check, that of the team,
    // have its turn.
    BaseData().sweet = 7;
    player.Tap("text_zh_start.png");
    ExpectTip("抱歉，舰长。您的糖果值不足。");
    BaseData().sweet = 8;
    PetTeam& team = PetList().GetPVEPetData();
    // With places 4 and 5 empty, the start is refused. Only place 4 is filled again, and the
    // battle then begins although place 5 is still empty.
    team.erase(5);
    const auto fourth = team.extract(4);
    player.Tap("text_zh_start.png");
    ExpectTip("请先将队伍配置完整再参加战斗！");
    team[4] = fourth.mapped();
    player.Tap("text_zh_start.png");

    test::BattlePlayer battle(driver);
    ASSERT_TRUE(battle.WaitForTurn());
    driver.Screenshot("battle");
    // Must be set before giving up, since that is what sends the result. The battle has to close
    // even though the server refuses it.
    game.server.RefuseNext(kCmdPveResult, 1001);
    battle.GiveUp();
    ASSERT_TRUE(driver.WaitUntil([&] { return !battle.Controls(); }));
    EXPECT_FALSE(BaseData().battleShown);
    EXPECT_FALSE(CSwallowLayer::ShareSwallowLayer()->isVisible());
}

// The box waits for the outcome of the quick clear that it sent: after any refusal, told even of a code without a text
// of its own, and after a reply that lacks its keys, the player can try again from the same box.
TEST_F(CampaignJourney, ARefusedQuickClearIsToldAndMayBeTriedAgain)
{
    Open(kRoomCampaign);
    player.OpenSection(kOneStarSection);
    player.Tap("扫荡");
    // Each entry is a reply and the message expected for it. Status 1000 means success, but here
    // it comes without its keys, so no message is expected and told is null.
    const struct
    {
        sfs::Object reply;
        const char* told;
    } failures[] = {{{{"status", 1999}}, "系统错误，错误编码：1999"},
                    {{{"status", 1071}}, "今天的扫荡次数已经用完了！"},
                    {{{"status", 1000}}, nullptr}};
    for (const auto& [reply, told] : failures)
    {
        SCOPED_TRACE(reply.GetInt("status"));
        game.server.AnswerNext(kCmdQuickClear, reply);
        ConfirmQuickClear();
        if (told)
        {
            driver.Screenshot(format("quick-clear-refused-%d", reply.GetInt("status")));
            ExpectTip(told);
        }
        // The box must outlast each failure, because the next pass confirms from the same one.
        ASSERT_NE(ShownBox<CInduceBattle>(), nullptr) << driver.Texts();
    }
    ConfirmQuickClear();
    // No prepared reply is left, so the server answers for itself. Three failures and this success
    // make four requests.
    EXPECT_EQ(game.server.Requests(kCmdQuickClear).size(), std::size(failures) + 1);
    EXPECT_NE(ShownBox<CInduceReward>(), nullptr) << driver.Texts();
}

// The box asks for the VIP data as it opens, and the allowance that it shows is the answer's.
TEST_F(CampaignJourney, TheQuickClearBoxShowsTheAllowanceOfTheVipDataItAskedFor)
{
    Open(kRoomCampaign);
    player.OpenSection(kOneStarSection);
    // Clearing the allowance and the time of the last answer makes the box ask again, and a stale
    // value could only be shown as 0.
    BaseData().induceBattle = 0;
    BaseData().vipInfoTime = 0;
    player.Tap("扫荡");
    game.Settle();
    driver.Screenshot("quick-clear-allowance");
    const std::string allowance = std::to_string(BaseData().induceBattle.Get());
    ASSERT_NE(allowance, "0");
    const Node* shown = driver.Find(allowance, ShownBox<CInduceBattle>());
    // Find also matches part of a text, so the whole text is compared: an allowance of 5 must not
    // be satisfied by a 15.
    EXPECT_TRUE(shown && shown->shownText() == allowance) << driver.Texts(ShownBox<CInduceBattle>());
}

// Choosing a section asks for the VIP data, whose extra attempts the box counts for a single-player section with a
// daily limit. The sample campaign has no such limit, so this section gets one.
TEST_F(CampaignJourney, TheSectionBoxCountsTheVipAttemptsOfTheDataAskedForAsItOpens)
{
    Open(kRoomCampaign);
    // The limit has to be in place before the section is opened, because the box counts the
    // attempts as it opens.
    const_cast<CChapterConfig&>(*CChapterList::GetChapterConfigBySectionUid(kOneStarSection)).sectionDailyCountLimit =
        3;
    BaseData().chapterCount = 0;
    BaseData().vipInfoTime = 0;
    player.OpenSection(kOneStarSection);
    driver.Screenshot("section-vip-attempts");
    ASSERT_GT(BaseData().chapterCount, 0);
    const std::string left = std::to_string(ChapterList().GetSectionDataByUid(kOneStarSection)->GetTimesLeft());
    const Node* shown = driver.Find(left, ShownBox<CSectionPage>());
    EXPECT_TRUE(shown && shown->shownText() == left) << left;
}

// The battle asks for the VIP data as it starts, and its VIP panel shows the undos and speeds of the answer.
TEST_F(CampaignJourney, TheBattlesVipPanelShowsTheVipDataItAskedFor)
{
    Open(kRoomCampaign);
    player.OpenSection(kOneStarSection);
    GoToPreBattlePage();
    CBaseData& base = BaseData();
    // The lowest values are set before the start, so any undos or higher speed on the panel must
    // come from the answer.
    base.battleRollback = 0;
    base.battleSpeed = 1;
    base.vipInfoTime = 0;
    player.Tap("text_zh_start.png");
    test::BattlePlayer battle(driver);
    ASSERT_TRUE(battle.WaitForTurn());
    driver.Screenshot("battle-vip-panel");

    Node* panel = driver.Find<CVIPBattleButton>();
    ASSERT_NE(panel, nullptr);
    const std::string undos = std::to_string(base.battleRollback.Get());
    ASSERT_NE(undos, "0");
    const Node* shown = driver.Find(undos, panel);
    EXPECT_TRUE(shown && shown->shownText() == undos) << driver.Texts(panel);
    ASSERT_GT(base.battleSpeed, 1);
    std::vector<std::string> looks;
    for (const Node* look : driver.FindAll("effect_vipbutton.ccbi", panel))
        looks.push_back(test::TimelineOf(look));
    // The VIP buttons are told apart by the timeline each one plays. One has to show speed_1 and
    // none may show the lock.
    EXPECT_THAT(looks, testing::Contains("speed_1"));
    EXPECT_THAT(looks, testing::Not(testing::Contains("speed_lock")));
}

TEST_F(CampaignJourney, TheBigBossIsChangedByDraggingItOntoTheTeam)
{
    Open(kRoomCampaign);
    player.OpenSection(kOneStarSection);
    GoToPreBattlePage();
    driver.Tap(driver.Find<Button>(driver.Find<CPetTeamRoom>()));
    game.Settle();
    driver.Screenshot("big-boss");
    const auto cards = driver.FindAll<CPetIcon>(driver.Find<CPvpBigBossTable>());
    const int before = PetList().bigBossUid;
    // Cards without pet data are skipped. The cast is there because the uid of the card is
    // unsigned while that of the boss is an int.
    const auto other = std::ranges::find_if(
        cards, [&](CPetIcon* card) { return card->GetPetData() && static_cast<int>(card->getPetUid()) != before; });
    ASSERT_NE(other, cards.end());
    const int wanted = (*other)->getPetUid();
    // A drop at y 400 misses the team and changes nothing. The same card dropped at y 300 lands on
    // it and becomes the boss.
    DragCard(*other, {300, 400});
    EXPECT_EQ(PetList().bigBossUid, before);
    DragCard(*other, {300, 300});
    EXPECT_EQ(PetList().bigBossUid, wanted);
    driver.Tap(driver.Find("button_close_01.png", driver.Find<CPvpBigBossTable>()));
    EXPECT_EQ(driver.Find<CPvpBigBossTable>(), nullptr);
}

// Has done nothing yet, and notes what it is told.
class NotingGuide : public IGuide
{
public:
    // Registers itself as the guide for as long as it lives. The destructor clears the
    // registration, so no pointer to a destroyed guide is left behind.
    NotingGuide() { SetGuide(this); }
    ~NotingGuide() override { SetGuide(nullptr); }

    eGuidStepType GetCurrentStep() const override { return current; }
    // No step counts as finished, so every cue is still due.
    bool HaveFinishGuidStep(eGuidStepType) const override { return false; }
    void ShowGuidStep(eGuidStepType step) override { notes += format("show %d; ", current = step); }
    // Notes the step that was running and then resets it to 0, so the order of the two matters.
    void OnFinisGuidStep() override { notes += format("end %d; ", std::exchange(current, 0)); }
    void SendNewGuidToServer(eGuidStepType step) override { notes += format("store %d; ", step); }

    eGuidStepType current = 0;
    std::string notes;
};

TEST_F(CampaignJourney, FourEarlySectionsCueTheGuide)
{
    struct Cue
    {
        int section;
        // The step set just before the player leaves the chapter page. For 5000004, leaving with 5
        // adds "end 5; store 4; show 6; " to the "show 4; " noted before. Section 5000009 cues
        // nothing, even during step 5.
        eGuidStepType stepWhenLeaving;
        const char* notes;
    };
    BaseData().newbeePetId = 3;
    for (const Cue& cue :
         {Cue{5000002, 0, "show 3; end 3; store 3; "}, Cue{5000004, 5, "show 4; end 5; store 4; show 6; "},
          Cue{5000007, 12, "show 11; end 12; store 11; show 13; "}, Cue{5000010, 34, "show 33; show 35; "},
          Cue{5000009, 5, ""}})
    {
        JumpToPage(cue.section);
        game.Settle();
        game.CloseBoxes();
        player.SkipIntroduction();

        // Created only after the jump and the introduction, so the notes hold nothing from before
        // the end of the battle is announced. A new guide in each pass starts with empty notes.
        NotingGuide guide;
        SendEvent(EVENT_BATTLE_EXIT_ANIMATION_DONE);
        // Not every section has a story, so the page may be absent.
        if (auto* story = driver.Find<CStoryPage>())
            story->FinishStory();
        EXPECT_EQ(driver.Shows("tutorial_intro_4.ccbi"), cue.section == kNewcomerPetSectionUid);
        player.SkipIntroduction();
        SendEvent(EVENT_GUIDE_ANIMATION_DONE, guide.current);
        // Stands in for the steps that the guide would have gone through by now. It comes after
        // the animation event, which still needs the step shown last.
        guide.current = cue.stepWhenLeaving;
        // Where the guide's finger points.
        driver.Tap(Rect(10, 960 - 164, 115, 75).centre());
        EXPECT_EQ(driver.Find<CChapterPage>(), nullptr);
        EXPECT_EQ(guide.notes, cue.notes) << cue.section;
    }
}
} // namespace
