// The scenery and the widgets that the screens before the main page share. They are drawn from a sheet of their own,
// because the game's sheets are not loaded yet.
#pragma once

#include "ui/Widgets.h"

// The loading layer drops the sheet when it leaves, so each screen asks for it before it builds.
void LoadSplashSheet();
void UnloadSplashSheet();

// The animated landscape, at the centre of the page.
Layout AddSplashScenery(Node* page);
void RunRandomSplashIdle(const Layout& scenery);

// The 480 x 300 panel at the centre of a layer, and its title strip.
struct stSplashPanel
{
    Node* panel;
    Node* strip;
};
stSplashPanel AddSplashPanel(Node* layer, const char* titlePicture, int z = 0);
// A tab that hangs under a panel.
Button* MakeSplashTab(const char* caption, std::function<void()> onClick);

// A green button with a tick, from the splash sheet or from the game's own pictures.
Button* MakeTickButton(const char* background, const char* tick, std::function<void()> onClick);

// A talk box with a caption over a progress bar, which starts at 1 %. The box is the bar's parent.
Progress* AddProgressBox(Node* layer, const char* caption);
