// A new player's first hour, by touches alone: the opening, the lessons, the first chapter and every step of the guide.
#include "battle/hud/BattleControlLayer.h"
#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "campaign/progress/ChapterList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "platform/engine/audio/Audio.h"
#include "server/player/Battles.h"
#include "server/player/Pets.h"
#include "server/player/Teams.h"
#include "shell/guide/ArrowPage.h"
#include "shell/guide/NewbeePet.h"
#include "support/BattlePlayer.h"
#include "support/CampaignPlayer.h"
#include "support/EarlierRun.h"
#include "support/Overlaps.h"
#include "support/Timelines.h"
#include "ui/ShellLinks.h"
#include "ui/animation/AnimaPage.h"
#include "ui/story/StoryPage.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

// Tapped by the tests themselves after the pet is chosen, after the draw and after the rebirth:
// FollowGuide handles pages and fingers, and this button is neither.
constexpr const char* kTick = "icon_button_03.png";
constexpr int kOwl = 1600012;
constexpr int kDolphin = 1600016;
// TapFinger holds the finger of this step down for three seconds; every other finger is pressed
// and let go at once.
constexpr eGuidStepType kStepOfKnob = 8;
// Bounds both loops below. FollowGuide waits 0.6 s a look, so it gives up after at least 240 s and
// returns what it has; TakeLesson waits 0.5 s and, after at least 200 s, fails instead.
constexpr int kMostLooks = 400;

// Plays by looking at the screen: each look waits, then reads a page if one shows, else follows a
// finger. Win joins a battle to the guide that comes after it, and the lists returned let a test
// check order as well as presence. It keeps a reference to the game, which must outlive it.
class Newcomer
{
public:
    explicit Newcomer(test::Game& running) : game(running) {}

    // Reads every page and taps every finger, until the guide leaves the player alone or that step is done.
    // Returns the steps seen.
    std::vector<int> FollowGuide(eGuidStepType lastStep = 0)
    {
        std::vector<int> steps;
        for (int looks = 0; looks < kMostLooks; ++looks)
        {
            // The planet may still be scrolling, or a box popping in.
            driver.Wait(0.6f);
            // Without isEffect the current step counts as 0, which stands for no step: nothing is
            // recorded and the screenshot is named "talk".
            const eGuidStepType step = Guide().isEffect() ? Guide().GetCurrentStep() : 0;
            // A step with a page and then a finger takes several looks, so repeats in a row are
            // dropped: looks at 4, 4, 5 give {4, 5}. A step that came back after another would be
            // listed again, and the tests would see it.
            if (step != 0 && (steps.empty() || steps.back() != step))
                steps.push_back(step);
            const std::string name = step != 0 ? format("step-%02d", step) : "talk";
            // The page comes first: a finger is pressed only when no page shows. When neither is
            // there, the guide is waiting for nothing and the loop ends.
            if (!ReadPage(name) && !TapFinger(name))
                break;
            // Compares the step as it was before the tap, so one page or finger of lastStep is
            // dealt with before leaving, and whatever that tap opened stays on the screen.
            if (lastStep != 0 && step == lastStep)
                break;
        }
        return steps;
    }

    // Until the result page or the closing animation. Returns the pages read.
    std::vector<std::string> TakeLesson(const std::function<void()>& playFreely)
    {
        std::vector<std::string> pages;
        for (int looks = 0; looks < kMostLooks; ++looks)
        {
            driver.Wait(0.5f);
            // Tested before anything is tapped, so that the result page or the closing animation
            // is left untouched for the caller.
            if (driver.Shows("account_01.ccbi") || driver.Shows("opening_02.ccbi"))
                return pages;
            if (const Node* page = driver.Find("tutorial_battle.ccbi"))
            {
                // Recorded at each look, with no check for repeats as in FollowGuide. A page is
                // listed once because ReadPage, a few lines on, taps it away before the next look.
                pages.push_back(test::TimelineOf(page));
                ExpectTurnInSight();
                ExpectFrontRowInSight(pages.back());
            }
            // After a page the screen must be looked at afresh, and on the enemy's turn there is
            // nothing to play; both go back to the wait.
            if (ReadPage("lesson") || !battle.IsTurn())
                continue;
            if (driver.Find<CArrowPage>())
                Shoot("lesson-finger");
            // A finger has precedence. playFreely gets the turn only when FollowFinger returns
            // false.
            if (!battle.FollowFinger())
                playFreely();
        }
        Stop("the lesson never ends");
    }

    // Whose turn it is stays written on the front line, clear of the lesson's bubble; the sign that sweeps across a
    // board as a turn begins is taller, and may pass under it.
    void ExpectTurnInSight()
    {
        // A sign of exactly 40 is still held to the rule; only a taller one may lie under the
        // bubble.
        constexpr float kSignHeight = 40;
        const Node* shown = driver.Find("case_talk_01.png", driver.Find<CAnimaPage>());
        if (!shown)
            return;
        const Rect bubble = shown->getWorldBox();
        for (const char* words : {"你的回合", "敌方回合"})
            for (const Node* sign : driver.FindAll(words))
                EXPECT_TRUE(sign->getWorldBox().height > kSignHeight || !sign->getWorldBox().intersects(bubble))
                    << "the lesson's bubble lies over " << words;
    }

    // The units a page names come at the player from the enemy's front row: their figures stay whole in view.
    void ExpectFrontRowInSight(const std::string& page)
    {
        Node* bubble = driver.Find("case_talk_01.png", driver.Find<CAnimaPage>());
        auto* board = driver.Find<CGridMatrix>();
        if (!bubble || !board)
            return;
        for (int lane = 0; lane < kBoardLanes; ++lane)
        {
            // Row 0 of the enemy's side is its front row. An empty lane gives no unit and is
            // passed over.
            const CGridCell* unit = board->GetGameData()->UnitAt(0, lane, kEnemySide);
            if (CGamePet* figure = unit ? board->GetGamePetByCell(unit) : nullptr)
            {
                // The message counts lanes from one, the loop from zero: lane 0 is reported as
                // lane 1.
                EXPECT_EQ(test::SharedPixels(driver, bubble, figure), 0)
                    << "on the page " << page << " the bubble lies over the enemy in lane " << lane + 1;
            }
        }
    }

    // From the map and back, at the first try. Returns the guide's steps that follow.
    std::vector<int> Win(unsigned sectionUid, eGuidStepType lastStep = 0)
    {
        campaign.OpenSection(sectionUid);
        campaign.Tap("text_zh_battle.png");
        // A section with a lesson goes straight into it, and turns without a finger are passed.
        // The others show an introduction and a start button first. Both ways meet in
        // FightAndReturn, which finishes the battle.
        if (CPlayerData::HasBattleGuid(sectionUid))
            TakeLesson([this] { battle.Pass(); });
        else
        {
            campaign.SkipIntroduction();
            campaign.Tap("text_zh_start.png");
        }
        campaign.FightAndReturn();
        // No stars means the battle was lost. Throwing here names the section; going on would show
        // up merely as a wrong list of steps.
        if (ChapterList().GetSectionDataByUid(sectionUid)->GetStars() == 0)
            Stop(format("section %u was not won", sectionUid));
        return FollowGuide(lastStep);
    }

    // The counter starts at zero and is raised before use, so the first picture of a name ends in
    // -01 and later ones do not overwrite it.
    void Shoot(const std::string& name) { driver.Screenshot(name + format("-%02d", ++shots[name])); }

    // The order of these four matters: driver is taken from game, battle is built on driver, and
    // members are initialised as declared.
    test::Game& game;
    Driver& driver = game.driver;
    test::BattlePlayer battle{driver};
    test::CampaignPlayer campaign{game};

private:
    // Throws because its callers return values, where gtest's ASSERT macros do not compile. The
    // picture and the texts are taken first, while the screen still shows what went wrong.
    [[noreturn]] void Stop(const std::string& why)
    {
        driver.Screenshot("failure");
        throw std::runtime_error(why + ". The screen says:\n" + driver.Texts());
    }

    // One tap on a story or a tap-through page; false when neither shows.
    bool ReadPage(const std::string& name)
    {
        // A tap-through page is tapped only once its help_text_02.png is there. Story pages,
        // below, are tapped on their label and leave no screenshot.
        if (CAnimaPage* page = driver.Find<CAnimaPage>())
        {
            driver.WaitFor("help_text_02.png");
            Shoot(name);
            driver.Tap(page);
            return true;
        }
        const CStoryPage* story = driver.Find<CStoryPage>();
        if (story)
            driver.Tap(driver.Find<CLabelNoticeView>());
        return story != nullptr;
    }

    bool TapFinger(const std::string& name)
    {
        const CArrowPage* finger = driver.Find<CArrowPage>();
        if (!finger)
            return false;
        Shoot(name);
        // Kept from before the press, since the proof that the finger hit is that the guide has
        // moved off this step.
        const eGuidStepType step = Guide().GetCurrentStep();
        // The fingers on the pet box's tabs reach only the lower part of their tab.
        const bool isTab = step == 16 || step == 26 || step == 37;
        // Presses the centre of the finger's target, with 10 added to y on the tabs: a centre of
        // (50, 20) is pressed at (50, 30). Press and release are apart so that the knob can be
        // held in between.
        driver.Press(finger->toWorld(finger->GetTarget().centre() + Vec2{0, isTab ? 10 : 0}));
        // The capsule machine's knob says that it is to be held.
        if (step == kStepOfKnob)
            driver.Wait(3);
        driver.Release();
        // Ten seconds for the guide to move on. Without this check FollowGuide would press the
        // same finger again and again until its looks ran out.
        if (!driver.WaitUntil([=] { return Guide().GetCurrentStep() != step; }, 10))
            Stop(format("the finger of step %d misses", step));
        game.Settle();
        return true;
    }

    std::map<std::string, int> shots;
};

// Ends with the first story page still open; the first look of TakeLesson reads it. It uses
// ASSERT, which only returns from this function, so the caller wraps it in
// ASSERT_NO_FATAL_FAILURE.
void WatchOpening(Newcomer& player)
{
    Driver& driver = player.driver;
    EXPECT_EQ(audio::currentMusic(), "battle_a.mp3");
    for (const char* stage : {"opening_new_02.ccbi", "opening_new_03.ccbi"})
    {
        driver.WaitFor(stage);
        driver.Wait(2);
        player.Shoot("opening");
    }
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find<CStoryPage>() != nullptr; }));
    driver.Wait(2);
    player.Shoot("opening");
}

void FightScriptedBattle(Newcomer& player)
{
    // The frog goes to the wrong lane first, which is taken back.
    int tries = 0;
    // Played when the lesson shows no finger: the first call slides to lane 3, the second to lane
    // 5. Finding two operations left both times shows that the wrong move cost nothing.
    const auto buildWall = [&] {
        EXPECT_EQ(player.battle.Controls()->operationsLeft, 2);
        player.battle.DragDown(1);
        player.battle.SlideUp(++tries == 1 ? 3 : 5);
    };
    EXPECT_THAT(player.TakeLesson(buildWall),
                ElementsAre("board", "formation", "countdown", "wall", "wall_again", "refill", "remove"));
    EXPECT_EQ(tries, 2) << "the battle ends with its last finger";
    EXPECT_EQ(audio::currentMusic(), "main.mp3");
    player.driver.Wait(1.5f);
    player.Shoot("opening");
}

void ChooseFirstPet(Newcomer& player)
{
    Driver& driver = player.driver;
    ASSERT_TRUE(driver.WaitUntil([&] { return !player.battle.Controls(); }));
    driver.Wait(3);
    player.Shoot("opening");
    EXPECT_FALSE(driver.Shows("room_2011001.ccbi") || ShownBox<CNewbeePet>());
    EXPECT_TRUE(driver.Shows("星球加载中…")) << "the page without its rooms says nothing of them";
    // The two waits are a timetable: after 3 s the page stands without its rooms and shows the
    // loading text, after 6.5 s the box must be up and the text gone.
    driver.Wait(3.5f);
    ASSERT_TRUE(ShownBox<CNewbeePet>());
    EXPECT_FALSE(driver.Shows("星球加载中…"));
    // A tap in the corner must not close the box: the loop below looks it up again and uses it at
    // once.
    driver.Tap(Vec2{2, 2});
    // Choosing 3 and then 2 proves that a choice can be changed: one mark must remain, and the
    // element shown must be that of the second pet.
    for (const int choice : {3, 2})
        driver.Tap(ShownBox<CNewbeePet>()->getChildByTag(choice));
    player.game.Settle();
    EXPECT_EQ(driver.FindAll("choose_01.ccbi").size(), 1u);
    EXPECT_TRUE(driver.Shows("水属性"));
    player.Shoot("first-pet");
    player.campaign.Tap(kTick);
}

// The first of two runs, handed to EarlierRun. Each list continues where the last one stopped, and
// an empty ElementsAre() demands that the guide stay silent after that battle.
void PlayUpToTheRebirth(test::Game& game)
{
    Newcomer player(game);
    game.LogIn();
    ASSERT_NO_FATAL_FAILURE(WatchOpening(player));
    FightScriptedBattle(player);
    ASSERT_NO_FATAL_FAILURE(ChooseFirstPet(player));
    ASSERT_THAT(player.FollowGuide(), ElementsAre(1, 2));

    ASSERT_THAT(player.Win(5000001), ElementsAre());
    ASSERT_THAT(player.Win(5000002), ElementsAre(3));
    ASSERT_THAT(player.Win(5000003), ElementsAre());
    // Step 8 is the held knob. The guide then rests while the drawn pet is shown, and goes on with
    // 9 once the tick is tapped.
    ASSERT_THAT(player.Win(5000004), ElementsAre(4, 5, 6, 7, 8));
    game.driver.Wait(3);
    player.Shoot("drawn");
    player.campaign.Tap(kTick);
    ASSERT_THAT(player.FollowGuide(), ElementsAre(9, 10));

    ASSERT_THAT(player.Win(5000005), ElementsAre());
    ASSERT_THAT(player.Win(5000006), ElementsAre());
    // Stops at 22 on purpose, so that the guide is cut off in the middle and has to be taken up
    // again after a restart.
    ASSERT_THAT(player.Win(5000007, 22), ElementsAre(11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22));
}

TEST(NewPlayerJourney, FromTheOpeningToTheEndOfTheGuide)
{
    const test::EarlierRun first(server::Profile::New, PlayUpToTheRebirth);
    // A fatal failure inside the first run merely ends that function, so it has to be asked for
    // here before its progress is built upon.
    ASSERT_FALSE(HasFailure());
    const auto game = first.Restart();
    Newcomer player(*game);
    game->LogIn();

    // Starts at 23, where the first run left off: progress has come through the restart.
    ASSERT_THAT(player.FollowGuide(), ElementsAre(23, 24, 25, 26, 27, 28, 29, 30, 31));
    player.Shoot("skill-learnt");
    game->CloseBoxes();
    // The guide falls silent after 31 and speaks again only when the boxes are closed and the
    // player has gone back.
    player.campaign.Tap("icon_button_back.png");
    ASSERT_THAT(player.FollowGuide(), ElementsAre(32));
    player.Shoot("sign-in");
    game->CloseBoxes();

    ASSERT_THAT(player.Win(5000008), ElementsAre());
    ASSERT_THAT(player.Win(5000009), ElementsAre());
    ASSERT_THAT(player.Win(5000010), ElementsAre(33, 34, 35, 36, 37, 38));
    player.Shoot("done");

    game->WithPlayer([](server::Player& stored) {
        EXPECT_EQ(stored.TextVar("nbstep"), std::string(39, '1'));
        EXPECT_EQ(server::GetPet(stored, kOwl).rebirthCount, 1);
        EXPECT_EQ(server::GetTeam(stored, server::TeamKind::Pve, 1)[1], kDolphin);
        EXPECT_EQ(server::AllPets(stored).size(), 6u) << "the first team, the drawn pet and the chosen one";
    });
    EXPECT_EQ(game->server.Requests(kCmdSetGuideStep).size(), 3u) << "steps 31, 32 and 38";
}

TEST(NewPlayerOnATallScreen, GoesFromTheRebirthStraightToTheSkillPoint)
{
    test::Game game(server::Profile::New, {540, 1170});
    game.WithPlayer([](server::Player& stored) {
        // Puts the player in the middle of the guide without playing up to there. It is stored
        // before the login, so that the client starts from it.
        stored.SetVar("nbstep", std::string(12, '1'));
        server::SetSectionStars(stored, 5000007, 1);
        // GetPet hands out a copy here; without SavePet the new level would be lost.
        CPetData owl = server::GetPet(stored, kOwl);
        owl.level = 2;
        server::SavePet(stored, owl);
    });
    game.LogInAgain();
    Newcomer player(game);
    ASSERT_THAT(player.FollowGuide(), ElementsAre(13, 14, 15, 16, 17, 18, 19, 20, 21, 22));
    game.driver.Wait(2);
    player.Shoot("reborn");
    player.campaign.Tap(kTick);
    // Without a restart after 22 the guide goes on with 25; in the journey above, where the game
    // is restarted at that point, 23 and 24 come in between.
    EXPECT_THAT(player.FollowGuide(), ElementsAre(25, 26, 27, 28, 29, 30, 31));
}
} // namespace
