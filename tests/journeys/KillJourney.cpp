// The game killed with SIGKILL in the middle of a download, a save and a purchase: the next start must work on what
// it left, and keep all that was answered. Each run kills at other points; --gtest_repeat=N tries N times as many.
#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/shop/ShopBox.h"
#include "economy/shop/ShopTradePage.h"
#include "journeys/KilledRun.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "server/world/World.h"
#include "shell/login/DownloadData.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>

using server::Profile;
using test::KillPoint;

namespace
{
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Outcome = test::KilledRun::Outcome;

constexpr const char* kYes = "icon_button_03.png";
constexpr const char* kGoldOffer = ">12000";
constexpr int kGoldPerOffer = 12000;
constexpr int kSaves = 40;
constexpr int kPurchases = 12;

// Where a run is killed: once after up to `longest`, and once at up to `mostWrites` writes to the files whose names
// start with `watched`, an empty name counting the writes to every file of the folder.
struct KillRange
{
    milliseconds longest;
    std::string watched;
    bool inServerFolder = false;
    int mostWrites = 0;
};

// The points within the range move on with every round.
std::vector<KillPoint> KillPoints(unsigned round, const KillRange& range)
{
    std::mt19937 random(round);
    KillPoint byTime;
    byTime.after = milliseconds(std::uniform_int_distribution<long>(0, range.longest.count())(random));
    KillPoint byWrites;
    byWrites.watched = range.watched;
    byWrites.inServerFolder = range.inServerFolder;
    byWrites.writes = std::uniform_int_distribution(1, range.mostWrites)(random);
    if (range.inServerFolder)
        return {byTime, byWrites};
    KillPoint beforeRename = byWrites;
    beforeRename.beforeRename = true;
    beforeRename.writes = std::uniform_int_distribution(1, range.mostWrites)(random);
    return {byTime, byWrites, beforeRename};
}

std::string Describe(const KillPoint& point)
{
    return point.writes > 0 ? (point.beforeRename ? "before rename " : "at write ") + std::to_string(point.writes) +
                                  " to " + (point.watched.empty() ? "the game's files" : point.watched)
                            : "after " + std::to_string(point.after.count()) + " ms";
}

// What the restarted game checks, and what the test prints of each kill.
void Report(const KillPoint& point, const Outcome& outcome)
{
    std::cout << "killed " << Describe(point) << (outcome.killedInPlay ? "" : " (after the run had ended)") << ", "
              << outcome.lines.size() << " answers and " << outcome.writesSeen << " writes before, "
              << outcome.leftOver.size() << " temporary files left" << std::endl;
}

std::string Switches()
{
    const CLoginData& login = *CLoginData::ShareLoginData();
    return std::string(login.IsMusicOn() ? "music" : "quiet") + (login.IsSoundOn() ? " sound" : " silent");
}

// Music and sound are switched in turn, so that the saved state after a kill is the last answered or the next.
std::string NextSwitches(const std::string& switches)
{
    static const std::vector<std::string> cycle = {"music sound", "quiet sound", "quiet silent", "music silent"};
    return cycle[(std::ranges::find(cycle, switches) - cycle.begin() + 1) % cycle.size()];
}

void FlipSwitch(Driver& driver, bool music)
{
    const char* const on = music ? "icon_menu_04.png" : "icon_menu_02.png";
    const char* const off = music ? "icon_menu_05.png" : "icon_menu_03.png";
    driver.Tap(driver.Shows(on) ? on : off);
    driver.Step(2);
}

struct Purse
{
    int gold = 0;
    int diamonds = 0;

    std::string Text() const { return std::to_string(gold) + " " + std::to_string(diamonds); }
    static Purse Parse(const std::string& text)
    {
        Purse purse;
        std::istringstream(text) >> purse.gold >> purse.diamonds;
        return purse;
    }
};

Purse ClientPurse()
{
    return {BaseData().GetCoins(), BaseData().GetDiamond()};
}

void BuyGold(test::Game& game)
{
    for (CShopCell* row : game.driver.FindAll<CShopCell>())
        if (game.driver.Find(kGoldOffer, row))
            game.driver.Tap(game.driver.Find("button_normal_l_orange.png", row));
    game.Settle();
    game.driver.Tap(kYes);
    const int gold = BaseData().GetCoins();
    ASSERT_TRUE(game.driver.WaitUntil([gold] { return BaseData().GetCoins() != gold; }));
}
// Kills a run of `play` at each point, starts the game again on what it left, logs in and has `check` look.
void KillAndStartAgain(Profile profile, const KillRange& range,
                       const std::function<void(test::Game&, test::Reporter&)>& play,
                       const std::function<void(const Outcome&, test::Game&)>& check)
{
    const std::optional<unsigned> round = test::RunAlone();
    if (!round)
        return;
    for (const KillPoint& point : KillPoints(*round, range))
    {
        SCOPED_TRACE(Describe(point));
        test::KilledRun run(server::Options{.profile = profile});
        const Outcome outcome = run.Kill(play, point);
        Report(point, outcome);
        const bool restarted = run.Restart([&](test::Game& game) {
            game.LogIn();
            check(outcome, game);
        });
        EXPECT_TRUE(restarted) << "the game did not start again on what the kill left";
    }
}
} // namespace

TEST(KillJourney, ADownloadIsFinishedAtTheNextStartAndWhatWasStoredIsNotFetchedAgain)
{
    const auto download = [](test::Game& game, test::Reporter& reporter) {
        EventSubscriptions stored;
        stored.Add({EVENT_RESOURCE_FILE_DOWNLOADED},
                   [&reporter](stEventArg* arg) { reporter.Tell(*arg->word7.As<std::string>()); });
        game.TapToStart();
        reporter.Begin();
        game.ConfirmServer();
        game.WaitForMainPage();
    };
    KillAndStartAgain(
        Profile::New, {milliseconds(500), "", false, 60}, download, [](const Outcome& killed, test::Game&) {
            for (const std::string& name : killed.lines)
                EXPECT_FALSE(CDownloadData::ShareDownloadData()->GetQueue().contains(name)) << name;
            for (const auto& served : fs::directory_iterator(host::installFolder() / "served"))
                EXPECT_EQ(host::readFile(fs::path(engine::files::writableFolder()) / served.path().filename()),
                          host::readFile(served.path()))
                    << served.path().filename();
        });
}

TEST(KillJourney, ASaveOfTheSwitchesKeepsTheAccountAndTheLastAnsweredOrTheNextState)
{
    const auto save = [](test::Game& game, test::Reporter& reporter) {
        game.LogIn();
        game.CloseBoxes();
        game.driver.Tap("icon_menu_01.png");
        game.driver.Wait(1);
        // Away from the state of a missing file.
        FlipSwitch(game.driver, true);
        FlipSwitch(game.driver, false);
        reporter.Tell(std::to_string(game.uid));
        reporter.Tell(Switches());
        reporter.Begin();
        for (int save = 0; save < kSaves; ++save)
        {
            FlipSwitch(game.driver, save % 2 == 0);
            reporter.Tell(Switches());
        }
    };
    KillAndStartAgain(Profile::Veteran, {milliseconds(400), CLoginData::AccountFileName(), false, kSaves}, save,
                      [](const Outcome& killed, test::Game& game) {
                          ASSERT_GE(killed.lines.size(), 2u) << "killed before the switches showed";
                          EXPECT_EQ(game.uid, std::stoi(killed.lines.front())) << "the saved account";
                          const std::string& answered = killed.lines.back();
                          EXPECT_TRUE(Switches() == answered || Switches() == NextSwitches(answered)) << Switches();
                          for (const std::string& name : killed.leftOver)
                          {
                              if (name.starts_with(CLoginData::AccountFileName()))
                              {
                                  EXPECT_FALSE(fs::exists(engine::files::writableFolder() + name)) << name;
                              }
                          }
                      });
}

TEST(KillJourney, APurchaseThatWasAnsweredIsKeptAndOneThatWasNotIsWholeOrAbsent)
{
    const auto buy = [](test::Game& game, test::Reporter& reporter) {
        game.LogIn();
        game.CloseBoxes();
        OpenBox<CShopBox>(SHOP_COIN_GOODS);
        game.Settle();
        reporter.Tell(ClientPurse().Text());
        reporter.Begin();
        for (int purchase = 0; purchase < kPurchases; ++purchase)
        {
            BuyGold(game);
            reporter.Tell(ClientPurse().Text());
        }
    };
    KillAndStartAgain(Profile::Veteran, {milliseconds(800), "server.sqlite-wal", true, 14}, buy,
                      [](const Outcome& killed, test::Game& game) {
                          ASSERT_FALSE(killed.lines.empty()) << "killed before the shop opened";
                          Purse kept;
                          game.WithPlayer([&kept](server::Player& player) {
                              kept = {static_cast<int>(player.Var("golds")), static_cast<int>(player.Var("diamonds"))};
                          });
                          const Purse before = Purse::Parse(killed.lines.front());
                          const Purse answered = Purse::Parse(killed.lines.back());
                          const int answeredCount = static_cast<int>(killed.lines.size()) - 1;
                          const int keptCount = (kept.gold - before.gold) / kGoldPerOffer;
                          EXPECT_EQ(kept.gold, before.gold + keptCount * kGoldPerOffer) << kept.Text();
                          EXPECT_TRUE(keptCount == answeredCount || keptCount == answeredCount + 1) << kept.Text();
                          if (answeredCount > 0)
                          {
                              const int price = (before.diamonds - answered.diamonds) / answeredCount;
                              EXPECT_EQ(kept.diamonds, before.diamonds - keptCount * price)
                                  << "gold and diamonds together";
                          }
                          EXPECT_EQ(ClientPurse().Text(), kept.Text()) << "the client shows what the server kept";
                      });
}

// A setting that an earlier test left behind, such as a key folder since removed, stays out of the process that runs
// a journey alone: it starts from what this program was started with, as a process of its own would.
TEST(KillJourney, ARunAloneStartsFromTheSettingsTheProgramStartedWith)
{
    constexpr const char* kLeft = "FROSTMOOR_LEFT_BY_AN_EARLIER_TEST";
    const bool found = std::getenv(kLeft) != nullptr;
    setenv(kLeft, "/a/folder/since/removed", 1);
    if (test::RunAlone())
    {
        EXPECT_FALSE(found);
    }
    unsetenv(kLeft);
}
