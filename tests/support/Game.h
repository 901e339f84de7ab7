// The whole game, started off screen against the local server and played by touches. One per test.
//
//     test::Game game(server::Profile::Veteran);
//     game.OpenRoom(kRoomShop);
//     game.driver.Tap("text_zh_buy.png");
#pragma once

#include "core/player/MaterialList.h"
#include "support/Session.h"

class CMainPage;

namespace test
{
class Game
{
public:
    // Plays up to the main page. A veteran then taps away the boxes that greet the day, such as the sign-in.
    explicit Game(server::Profile profile, engine::Size frame = {640, 960});
    // Stops at the splash, so that settings and server can be prepared. Go on with LogIn, or step by step.
    explicit Game(server::Options options, engine::Size frame = {640, 960});
    ~Game();

    // From the splash or the login page to the main page, taking the offered nickname if one is asked for.
    void LogIn();
    // Its steps: the tap on the login page; the tick of the server choice; the wait for the main page.
    void TapToStart();
    void ConfirmServer();
    void WaitForMainPage();
    // Has the session return to the login page, and logs in as the same player, so that all is read afresh.
    void LogInAgain();

    // Drags the planet until the room's button is in the clear.
    void BringIntoView(unsigned roomUid);
    // Then taps it and settles.
    void OpenRoom(unsigned roomUid);
    // Taps outside the shown boxes until none is left.
    void CloseBoxes();
    // Replaces the text of the edit box at that place, counted from the top of the screen, by tapping and typing.
    void Fill(std::size_t place, std::string_view text);
    // Lets time pass until what is under way has been answered, and a box has popped in.
    void Settle();

    // Null while another page shows.
    CMainPage* MainPage() const;
    // The player's state on the server.
    void WithPlayer(const std::function<void(server::Player&)>& work) { server.WithPlayer(uid, work); }
    // Leaves the player exactly that many of the item on the server, and has the warehouse read that category again.
    void SetStock(int itemUid, int count, eItemDataType category);

    Driver driver;
    LocalServer server;
    engine::Application& application;
    int uid = 0; // once logged in
};
} // namespace test
