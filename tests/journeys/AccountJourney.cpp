// Portal accounts, and the account box.
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/Status.h"
#include "core/player/RoomUids.h"
#include "platform/host/Clock.h"
#include "platform/host/Disk.h"
#include "platform/host/Log.h"
#include "server/world/World.h"
#include "shell/account/AccountLogin.h"
#include "shell/account/AccountMsg.h"
#include "shell/account/RegAccount.h"
#include "shell/login/LoginPage.h"
#include "support/EarlierRun.h"
#include "support/Peer.h"

#include <gmock/gmock.h>

using server::Profile;

namespace
{
// The same tick under two names: the forms on the login page use this one, and the boxes over the
// main page use the next.
constexpr const char* kSplashTick = "splash_icon_button_03.png";
constexpr const char* kTick = "icon_button_03.png";
// Unusual enough that finding it in a file or a log line cannot be chance. The "123456" used for
// the pilot would not serve for that search.
const std::string kPassword = "Snow_fall42";

// Looks for the password as typed and in the form that StringSecretKey gives, which is how the
// account file holds the account's name.
void ExpectNoPasswordIn(std::string_view bytes, const std::string& where)
{
    EXPECT_EQ(bytes.find(kPassword), std::string_view::npos) << where;
    EXPECT_EQ(bytes.find(CUserData::StringSecretKey(kPassword)), std::string_view::npos) << where;
}

void ExpectNoPasswordUnder(const std::filesystem::path& folder)
{
    // Goes through subfolders too, and skips what is not a regular file because it has no bytes to
    // read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            ExpectNoPasswordIn(*host::readFile(entry.path()), entry.path());
}

// Called before the first tap of a run. From then on each line that is logged is also searched for
// the password, so a leak fails the test that caused it.
void UseAccounts()
{
    host::settings().publisherLogin = false;
    host::setLogSink([](host::LogLevel, std::string_view line) { ExpectNoPasswordIn(line, "the log"); });
}

// Fills as many fields as there are entries, from the first on, and leaves the others as they are.
// A later call can thus correct the name alone and keep the passwords already typed.
void Submit(test::Game& game, const std::vector<std::string>& entries, const char* button)
{
    for (std::size_t place = 0; place < entries.size(); ++place)
        game.Fill(place, entries[place]);
    game.driver.Tap(button);
    game.Settle();
}

void Press(test::Game& game, const char* button)
{
    game.driver.Tap(button);
    game.Settle();
}

// Closes open boxes first, since they could take the tap meant for the corner of the main page. A
// failed ASSERT leaves this helper but not the test that called it.
void OpenAccountBox(test::Game& game)
{
    game.CloseBoxes();
    game.driver.Tap(Vec2{60, 920});
    game.Settle();
    ASSERT_TRUE(ShownBox<CAccountMsg>());
}

// The first run of a two-run test: a guest plays, then binds the account "captain". The second run
// relies on that name, on kPassword and on the guest's player being kept.
void QuickPlayAndBind(test::Game& game)
{
    Driver& driver = game.driver;
    UseAccounts();
    game.TapToStart();
    // No such account exists yet, and the answer is the same as for a wrong password.
    Submit(game, {"captain", kPassword}, kSplashTick);
    EXPECT_TRUE(driver.Shows("账号或密码错误！"));
    driver.Wait(1);
    driver.Screenshot("login");

    driver.Tap("splash_text_zh_play.png");
    game.ConfirmServer();
    game.WaitForMainPage();
    OpenAccountBox(game);
    // A guest is offered neither a logout nor a new name, but it can bind an account, as the next
    // step does.
    EXPECT_FALSE(driver.Shows("text_zh_logout.png") || driver.Shows("text_zh_name.png"));
    driver.Screenshot("guest");

    Press(game, "text_zh_sign.png");
    Submit(game, {"captain", kPassword, "other1"}, kTick);
    EXPECT_TRUE(driver.Shows("密码确认错误！"));
    // "guest1" is the name the guest itself plays under, so it is taken. The mistyped confirmation
    // before it was refused first.
    Submit(game, {"guest1", kPassword, kPassword}, kTick);
    EXPECT_TRUE(driver.Shows("账号已存在！"));
    driver.Screenshot("bind");
    // Only the name is replaced. Both password fields still hold kPassword from the attempt
    // before.
    Submit(game, {"captain"}, kTick);
    EXPECT_FALSE(ShownBox<CRegAccount>());
    // Asked of the server: the guest's player itself now belongs to the account, and no second one
    // was made.
    game.WithPlayer([](server::Player& player) { EXPECT_EQ(player.TextVar("account"), "captain"); });
}

// Six characters are the shortest password that the form takes: "12345" is refused in a later
// test.
void RegisterPilot(test::Game& game)
{
    UseAccounts();
    game.TapToStart();
    game.driver.Tap("splash_text_zh_sign.png");
    Submit(game, {"pilot", "123456", "123456"}, kSplashTick);
    game.ConfirmServer();
    game.WaitForMainPage();
}

// The game started again after an earlier run, at its splash with the saved account shown.
std::unique_ptr<test::Game> ComeBack(const test::EarlierRun& first, const char* account)
{
    auto game = first.Restart();
    // Repeated for the second run, before anything is tapped.
    UseAccounts();
    game->driver.WaitFor(account);
    return game;
}

TEST(AccountJourney, ARefusedSavedAccountSaysWhyAndTakesAnotherPassword)
{
    const test::EarlierRun first(Profile::Veteran, RegisterPilot);
    const auto restarted = ComeBack(first, "pilot");
    test::Game& game = *restarted;
    Driver& driver = game.driver;
    // As though the password had been changed on another device.
    CLoginData::ShareLoginData()->GetUserData()->SetPasswd("654321");
    // The saved account is tried without a form. After the refusal the form has to appear by
    // itself, with the reason, or the player would be stuck with a password that does not work.
    game.TapToStart();
    game.Settle();
    driver.Wait(0.5f);
    driver.Screenshot("saved-account-refused");
    ASSERT_TRUE(driver.Find<CAccountLogin>());
    EXPECT_TRUE(driver.Shows("账号或密码错误！")) << driver.Texts();

    Submit(game, {"pilot", "123456"}, kSplashTick);
    game.ConfirmServer();
    game.WaitForMainPage();
    // The password that worked has replaced the saved one, so the next start does not fail again.
    EXPECT_EQ(CLoginData::ShareLoginData()->GetUserData()->GetPasswd(), "123456");
}

TEST(AccountJourney, AGuestBindsTheAccountComesBackRenamesAndRedeemsACode)
{
    const test::EarlierRun first(Profile::Veteran, QuickPlayAndBind);
    const auto restarted = ComeBack(first, "captain");
    test::Game& game = *restarted;
    Driver& driver = game.driver;
    driver.Wait(2);
    driver.Screenshot("saved");
    game.LogIn();

    OpenAccountBox(game);
    EXPECT_TRUE(driver.Find("老舰长1", ShownBox<CAccountMsg>())) << "the guest's player";
    // The account is bound by now, so binding is no longer offered.
    EXPECT_FALSE(driver.Shows("text_zh_sign.png"));
    driver.Screenshot("account");
    Press(game, "text_zh_name.png");
    Press(game, kTick);
    EXPECT_TRUE(driver.Shows("昵称不能为空！"));
    Submit(game, {"北风"}, kTick);
    EXPECT_TRUE(driver.Shows("修改昵称吗"));
    int diamonds = 0;
    // Read before the second tick. The first tick merely asks for confirmation, and the 100
    // diamonds are taken after it.
    game.WithPlayer([&](server::Player& player) { diamonds = player.Var("diamonds"); });
    Press(game, kTick);
    EXPECT_TRUE(driver.Shows("修改昵称成功！"));
    driver.Screenshot("rename");
    game.WithPlayer([&](server::Player& player) {
        EXPECT_EQ(player.TextVar("nick"), "北风");
        EXPECT_EQ(player.Var("diamonds"), diamonds - 100);
    });

    OpenAccountBox(game);
    Press(game, "text_zh_code.png");
    Submit(game, {"FROSTMOOR"}, kTick);
    EXPECT_TRUE(driver.Shows("兑换成功"));
    game.CloseBoxes();
    // The gift of the code does not go straight to the player: it waits in the mail, under the tab
    // opened next.
    game.OpenRoom(kRoomMail);
    Press(game, "icon_button_06.png");
    EXPECT_TRUE(driver.Shows("兑换码礼包")) << driver.Texts();

    OpenAccountBox(game);
    // Two steps: the box's button leads back to the login page, and the button there makes the
    // device forget the account. Without the second, the name would still be shown.
    driver.Tap("text_zh_logout.png");
    driver.Tap("splash_text_zh_logout.png");
    EXPECT_FALSE(driver.Shows("captain"));
    game.TapToStart();
    // Typed by hand this time, so it shows that the password chosen while binding is valid at the
    // server and not just in the saved file.
    Submit(game, {"captain", kPassword}, kSplashTick);
    game.ConfirmServer();
    game.WaitForMainPage();
    EXPECT_TRUE(driver.Shows("北风"));

    game.CloseBoxes();
    game.OpenRoom(kRoomMail);
    Press(game, "icon_button_06.png");
    EXPECT_TRUE(driver.Shows("兑换码礼包"));

    // Done at the end, when both runs have written their files. The folder of the first run and
    // the one in use now are searched separately.
    ExpectNoPasswordUnder(first.Folder());
    ExpectNoPasswordUnder(engine::files::writableFolder());
}

TEST(AccountJourney, TheFormsCheckWhatIsTypedAndRegisterAnAccount)
{
    test::Game game(server::Options{});
    Driver& driver = game.driver;
    UseAccounts();
    game.TapToStart();
    using Refusals = std::vector<std::pair<std::vector<std::string>, const char*>>;
    // The form stays open from one refusal to the next and keeps its text, so each case lists all
    // the fields it depends on.
    const auto expectRefusals = [&](const Refusals& refusals) {
        for (const auto& [entries, message] : refusals)
        {
            Submit(game, entries, kSplashTick);
            EXPECT_TRUE(driver.Shows(message)) << message;
        }
    };
    // The entries also fix the order of the checks. The second has a bad name and a bad password,
    // and the name is reported. The third shows that "_", "@" and "[" are allowed in a name, and
    // the fourth stops at five characters.
    expectRefusals({{{"a", ""}, "账号名或密码不能为空！"},
                    {{"雪", "x y"}, "账号存在非法字符！"},
                    {{"a_@[", "x y"}, "密码存在非法字符！"},
                    {{"a", "12345"}, "密码长度必须大于六位！"}});
    driver.Tap("splash_text_zh_sign.png");
    driver.Tap("splash_button_back.png");
    ASSERT_TRUE(driver.Find<CAccountLogin>());
    driver.Tap("splash_text_zh_sign.png");
    // When registering, the comparison of the two passwords comes before the check of their
    // characters: "x y" has a space, yet the mismatch is what is reported.
    expectRefusals({{{"a", "123456", ""}, "账号和密码不能为空！"}, {{"a", "x y", "xy"}, "两次密码输入不一致！"}});
    driver.Screenshot("register");

    Submit(game, {"pilot", "123456", "123456"}, kSplashTick);
    // A successful registration also signs in: the form gives way to the choice of server without
    // another login.
    EXPECT_FALSE(driver.Find<CAccountPanel>());
    EXPECT_TRUE(driver.Shows("上次落脚点") && driver.Shows("pilot"));

    // Backing out of the server choice signs the account out.
    driver.Tap("splash_button_back.png");
    EXPECT_TRUE(driver.Find<CAccountLogin>());
    EXPECT_FALSE(CLoginData::ShareLoginData()->HasAccount());
}

TEST(AccountJourney, TheFrameLoopRunsAgainHoweverAnEditEnds)
{
    test::Game game(server::Options{});
    Driver& driver = game.driver;
    UseAccounts();
    game.TapToStart();
    driver.Tap("splash_text_zh_sign.png");
    // Enter, the back key, a tap beside the field, and the removal of the form during the edit.
    // The last has to stay last, because it takes away the field that the loop taps.
    const std::function<void()> endings[] = {
        [&] { driver.Type("\n"); },
        [&] { driver.Back(); },
        [&] {
            driver.Tap(Vec2{20, 700});
        },
        [] { CLoginPage::OnScreen()->removeChildByTag(kRegistrationTag); },
    };
    for (const auto& end : endings)
    {
        driver.Tap(driver.Find<EditBox>());
        // Shows that the edit has really begun. Otherwise the check after the ending would pass
        // without having tested anything.
        EXPECT_FALSE(director().isFrameLoopRunning());
        end();
        EXPECT_TRUE(director().isFrameLoopRunning());
    }
    // The back key ended the edit and was not also taken as a wish to leave the game.
    EXPECT_FALSE(director().hasEnded());
}

// A new portal account, "pilot" with the password "123456", in the main page.
TEST(AccountJourney, AChangedPasswordIsTheOneThatLogsInNext)
{
    test::Game game(server::Options{.profile = Profile::Veteran});
    Driver& driver = game.driver;
    RegisterPilot(game);

    // The order matters: all attempts but the last fail and leave "123456" valid, so that the next
    // can start from it. The first has two entries, which leaves the confirmation empty.
    const struct
    {
        std::vector<std::string> entries;
        const char* message;
        bool lockedByGuesses = false;
    } attempts[] = {{{"123456", "abcdef"}, "密码不能为空！"},
                    {{"654321", "abcdef", "abcdef"}, "原密码错误！"},
                    {{"123456", "abcdef", "abcdeg"}, "两次密码输入不一致！"},
                    {{"123456", "abc ef", "abc ef"}, "新密码存在非法字符！"},
                    {{"123456", "abcde", "abcde"}, "新密码长度必须大于六位！"},
                    {{"123456", kPassword, kPassword}, "登录失败次数过多，请稍后再试！", true},
                    {{"123456", kPassword, kPassword}, "修改密码成功！"}};
    for (const auto& [entries, message, lockedByGuesses] : attempts)
    {
        if (lockedByGuesses) // from this device: a stranger's would lock out only the stranger
        {
            test::Peer guesser(game.server);
            // Five wrong passwords are enough to lock the account for this device. The correct old
            // password in the attempt that follows is then refused as well.
            for (int guess = 0; guess < 5; ++guess)
                guesser.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "guess"}, {"ud", CLoginData::GetDeviceId()}}, "pilot");
        }
        OpenAccountBox(game);
        // Opens a new box for each attempt, so its fields are empty again and show the
        // placeholders by which they are found below.
        ShownBox<CAccountMsg>()->OnPwdButtonClick();
        game.Settle();
        const char* const placeholders[] = {"旧密码", "新密码", "密码确认 "};
        for (std::size_t place = 0; place < entries.size(); ++place)
        {
            driver.Tap(placeholders[place]);
            driver.Type(entries[place] + "\n");
            driver.Wait(0.3f);
        }
        Press(game, kTick);
        EXPECT_TRUE(driver.Shows(message)) << message;
        if (lockedByGuesses)
        {
            driver.Screenshot("password-locked");
            // The lock is over after these 600 seconds, and the last attempt succeeds with the
            // very entries that were refused just before.
            host::advanceClock(600);
        }
    }
    driver.Screenshot("password");
    // Shows that the new password is in use on both sides, the saved account and the server.
    game.LogInAgain();
}

// Guest names are easy to guess, and a guest's password is in no other place than the account file: a stranger's wrong
// guesses do not keep the guest out, and those from its own device keep it out for a while, and no longer.
TEST(AccountJourney, GuessesAtAGuestLockItForAWhileOnlyOnTheirOwnDevicesWithoutTakingIt)
{
    test::Game game(server::Options{});
    Driver& driver = game.driver;
    UseAccounts();
    game.TapToStart();
    driver.Tap("splash_text_zh_play.png");
    game.ConfirmServer();
    game.WaitForMainPage();
    // A copy and not a reference, so that the comparison after the lock is made with the values
    // from before it.
    const CUserData saved = *CLoginData::ShareLoginData()->GetUserData();
    // The guesses below are made against this literal name, so nothing after this point would mean
    // anything with another.
    ASSERT_EQ(saved.GetAccountName(), "guest1");
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    game.Settle();
    game.CloseBoxes();

    const auto guess = [&](const std::string& device) {
        test::Peer guesser(game.server);
        for (int guess = 0; guess < 5; ++guess)
            EXPECT_EQ(guesser.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "guess"}, {"ud", device}}, "guest1"),
                      kLoginWrongPassword);
        // The sixth try has the right password and is still refused, which proves that the lock is
        // in force for this device.
        EXPECT_EQ(guesser.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", saved.GetPasswd()}, {"ud", device}}, "guest1"),
                  kLoginTooManyFailures);
    };
    // The guest then logs in from its own device at once, without any time having passed for the
    // lock to end.
    guess("a stranger's device");
    game.TapToStart();
    game.ConfirmServer();
    game.WaitForMainPage();
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    game.Settle();
    game.CloseBoxes();

    // The login is taken as far as the choice of server before the guesses are made, so that the
    // lock strikes between that choice and the entry into the game.
    game.TapToStart();
    driver.WaitFor("上次落脚点");
    guess(CLoginData::GetDeviceId());
    game.ConfirmServer();
    game.Settle();
    driver.Wait(0.5f);
    driver.Screenshot("guest-locked");
    EXPECT_TRUE(driver.Shows("登录失败次数过多，请稍后再试！")) << driver.Texts();
    // "Too many failures" says nothing about the password itself, so the client must not forget
    // the account over it. For a guest that would mean losing the player for good.
    const CUserData& kept = *CLoginData::ShareLoginData()->GetUserData();
    EXPECT_EQ(kept.GetAccountName(), "guest1");
    EXPECT_EQ(kept.GetPasswd(), saved.GetPasswd());
    // The file is checked as well as the memory, since a restart would read the account from
    // there.
    const std::string file = host::readFile(engine::files::writableFolder() + CLoginData::AccountFileName()).value();
    EXPECT_NE(file.find(CUserData::StringSecretKey("guest1")), std::string::npos);

    host::advanceClock(600);
    game.CloseBoxes();
    game.LogIn();
    // After the wait the same account gets in with its saved password, and no new guest was made
    // in its place.
    game.WithPlayer([](server::Player& player) { EXPECT_EQ(player.TextVar("account"), "guest1"); });
}

// The game server's refusal makes the portal account forgotten: the login page says so at once, not after a restart.
TEST(AccountJourney, ABannedAccountLeavesTheLoginPage)
{
    test::Game game(server::Options{.profile = Profile::Veteran});
    Driver& driver = game.driver;
    RegisterPilot(game);

    // The ban is set at the game server, so the portal account itself still exists, and the client
    // learns of the ban at its next login.
    game.server.Ban(game.uid);
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    game.Settle();
    game.CloseBoxes();
    ASSERT_TRUE(driver.WaitUntil([] { return CLoginPage::OnScreen() != nullptr; }));
    // The state before the refusal: name and logout button are both there, so their absence
    // further down is an effect of the ban.
    EXPECT_TRUE(driver.Shows("pilot") && driver.Shows("splash_text_zh_logout.png"));

    game.TapToStart();
    game.ConfirmServer();
    game.Settle();
    EXPECT_TRUE(driver.Shows("该账号存在非法操作，请联系客服！"));
    EXPECT_FALSE(CLoginData::ShareLoginData()->HasAccount());
    // The page that is already open has to drop the name and the button, along with the stored
    // account.
    EXPECT_FALSE(driver.Shows("pilot"));
    EXPECT_FALSE(driver.Shows("splash_text_zh_logout.png"));
    driver.Screenshot("banned");
}
} // namespace
