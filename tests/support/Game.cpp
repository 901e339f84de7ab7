/*
 * Drives a complete game by touches on the virtual clock, from the splash through login to the
 * main page and its rooms. Methods act through the driver and then call Settle, so that the next
 * one finds requests answered and boxes in place. WaitForMainPage stores the uid that WithPlayer
 * and SetStock need, so those work only after a login.
 */
#include "support/Game.h"

#include "core/net/NetworkMgr.h"
#include "core/net/WaitingLayer.h"
#include "core/player/PlayerData.h"
#include "platform/host/Entry.h"
#include "server/player/Belongings.h"
#include "shell/home/MainPage.h"
#include "shell/login/CreateNick.h"
#include "shell/login/LoginPage.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
constexpr float kPopInSeconds = 0.25f;
constexpr int kMostTries = 8;
// How far from the middle of the screen a room is clear of the side buttons.
constexpr float kClearOfSides = 170;

bool IsBoxShown()
{
    return CMessageBoxLayer::ShareMessageBoxLayer()->GetNewestBox() != nullptr;
}
} // namespace

// The delegated constructor has finished when LogIn runs, so the object counts as built: if
// WaitForMainPage throws, the destructor still runs.
Game::Game(server::Profile profile, Size frame) : Game(server::Options{.profile = profile}, frame)
{
    LogIn();
    if (profile == server::Profile::Veteran)
        CloseBoxes();
}

// Members are built in the order of their declaration, so the driver has frozen the clock and made
// the writable folder before the server and the application come up.
Game::Game(server::Options options, Size frame)
    : driver(frame), server(std::move(options)), application(host::createApplication())
{
    driver.Start(application);
}

Game::~Game()
{
    // This body runs before any member is destroyed, so the network shuts down while the local
    // server still exists.
    CNetworkMgr::SharedNetWorkMgr()->ShutDown();
    // The spinner outlives the game; a request cut off here would keep it up over the next one's login page.
    CWaitingLayer::SharedWaitingLayer()->EndAllWaits();
}

void Game::LogIn()
{
    TapToStart();
    ConfirmServer();
    WaitForMainPage();
}

void Game::TapToStart()
{
    ASSERT_TRUE(driver.WaitUntil([] { return CLoginPage::OnScreen() != nullptr; }));
    driver.Tap(CLoginPage::OnScreen()->toWorld({320, 100}));
}

void Game::ConfirmServer()
{
    driver.WaitFor("上次落脚点");
    driver.Tap("splash_icon_button_03.png");
}

void Game::WaitForMainPage()
{
    const auto hasMainPage = [this] { return MainPage() != nullptr; };
    // Either the main page or the nickname form ends this wait. Only the form needs a tap, and the
    // main page then gets five more seconds.
    if (driver.WaitUntil([&] { return hasMainPage() || driver.Find<CCreateNick>(); }) && !hasMainPage())
    {
        Settle();
        driver.Tap("icon_button_03.png");
    }
    if (!driver.WaitUntil(hasMainPage, 5))
        throw std::runtime_error("the main page never showed. The screen says:\n" + driver.Texts());
    uid = CNetworkMgr::SharedNetWorkMgr()->GetMyself()->id;
    Settle();
}

void Game::LogInAgain()
{
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    // Until the scene changes, a login page already on screen would take the tap and then be replaced.
    driver.Step();
    LogIn();
}

void Game::BringIntoView(unsigned roomUid)
{
    ASSERT_NE(MainPage(), nullptr);
    const CMainButton* const button = MainPage()->GetRoomButton(roomUid);
    ASSERT_NE(button, nullptr) << "the planet has no room " << roomUid;

    // Until it is clear, or the planet has reached its end.
    const Vec2 middle = director().getVisibleRect().centre();
    // Zero is a harmless start: an offset within 1 of it counts as clear anyway.
    float before = 0;
    for (int tries = 0; tries < kMostTries; ++tries)
    {
        const float off = Driver::CentreOf(button).x - middle.x;
        if (std::abs(off) < kClearOfSides || std::abs(off - before) < 1)
            break;
        // The drag runs from middle + half to middle - half, so it spans the offset, up to 340
        // points. An offset of 200 gives half 100 and a drag of 200 to the left; 500 is clamped to
        // 170 and needs another round if the button is still not clear.
        const Vec2 half{std::clamp(off / 2, -kClearOfSides, kClearOfSides), 0};
        driver.Drag(middle + half, middle - half, 0.1f);
        driver.Wait(kPopInSeconds);
        before = off;
    }
}

void Game::OpenRoom(unsigned roomUid)
{
    ASSERT_NO_FATAL_FAILURE(BringIntoView(roomUid));
    driver.Tap(MainPage()->GetRoomButton(roomUid));
    Settle();
}

void Game::CloseBoxes()
{
    for (int tries = 0; tries < kMostTries && IsBoxShown(); ++tries)
    {
        driver.Tap(director().getVisibleRect().origin() + Vec2{2, 2});
        Settle();
    }
    EXPECT_FALSE(IsBoxShown()) << "a box stays. The screen says:\n" << driver.Texts();
}

void Game::Fill(std::size_t place, std::string_view text)
{
    // World y grows upward, so sorting by falling y puts the topmost field at place 0.
    std::vector<EditBox*> fields = driver.FindAll<EditBox>();
    ASSERT_LT(place, fields.size());
    std::ranges::sort(fields, std::greater(), [](const Node* field) { return Driver::CentreOf(field).y; });
    driver.Tap(fields[place]);
    // One backspace goes out for each unit of the old text's size: replacing "abc" with "x" types
    // three backspaces, the x and the return key.
    driver.Type(std::string(fields[place]->getText().size(), '\b').append(text).append("\n"));
}

void Game::Settle()
{
    test::Settle(driver);
    driver.Wait(kPopInSeconds);
}

void Game::SetStock(int itemUid, int count, eItemDataType category)
{
    WithPlayer([=](server::Player& player) {
        // Spending all that is held first makes the result exact: with 7 held and a count of 3, 7
        // go and 3 come. The request follows, so that its answer carries the new number.
        server::SpendItems(player, {{itemUid, server::ItemCount(player, itemUid)}}, 0);
        server::GrantItem(player, itemUid, count);
    });
    Warehouse().RequestData(category, true);
    Settle();
}

CMainPage* Game::MainPage() const
{
    return director().getRunningScene()->getChildByTag<CMainPage>(kMainPageTag);
}
} // namespace test
