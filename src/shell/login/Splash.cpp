/*
 * Builds the landscape, panels, tabs, tick buttons and progress box of the early screens out of
 * sprites. The scenery, the panel and the progress box load the sheet themselves before they make
 * a picture. The tab and the tick button do not, so their caller must have the pictures loaded by
 * then.
 */
#include "shell/login/Splash.h"

#include "platform/host/Random.h"
#include "ui/pages/RadioButton.h"

namespace
{
constexpr const char* kSheet = "splash_01.plist";
constexpr int kIdleTimelines = 4;

Sprite* MakeTabFace(const char* background, const char* caption)
{
    // Each face gets a caption sprite of its own, because a node can have only one parent.
    // MakeSplashTab therefore calls this once for each state.
    auto* face = make<NineSlice>(background);
    PlaceCentred(face, MakeSprite(caption));
    return face;
}
} // namespace

void LoadSplashSheet()
{
    pictures::addSheet(kSheet);
}

void UnloadSplashSheet()
{
    // Both the sheet and its texture are dropped, so a screen built after this has to call
    // LoadSplashSheet again.
    pictures::removeSheet(kSheet);
    pictures::removeTexture("splash_01.png");
}

Layout AddSplashScenery(Node* page)
{
    LoadSplashSheet();
    return playLayout(page, "splash.ccbi", "", page->centre());
}

void RunRandomSplashIdle(const Layout& scenery)
{
    // The timelines count from 1: a draw of 0 runs "splash_01" and a draw of 3 runs "splash_04".
    scenery.run(format("splash_0%d", host::randomBelow(kIdleTimelines) + 1));
}

stSplashPanel AddSplashPanel(Node* layer, const char* titlePicture, int z)
{
    LoadSplashSheet();
    Node* panel = PlaceCentred(layer, MakePanel("splash_base_02.png", {480, 300}), z);
    Node* strip = Tinted(MakePanel("splash_base_01_inside.png", {450, 43}), {48, 60, 75});
    // 240 is half the panel's width. The strip's lower edge is at 242 and it is 43 high, so it
    // ends at 285, 15 below the panel's top.
    Place(panel, strip, {240, 242}, kBottom);
    PlaceCentred(strip, MakeSprite(titlePicture));
    return {panel, strip};
}

Button* MakeSplashTab(const char* caption, std::function<void()> onClick)
{
    Button* tab = CCRadioButton::Create(MakeTabFace("splash_button_login_01.png", caption),
                                        MakeTabFace("splash_button_login_02.png", caption));
    tab->setZoomsOnTouch(false);
    tab->setOnClick(std::move(onClick));
    return tab;
}

Button* MakeTickButton(const char* background, const char* tick, std::function<void()> onClick)
{
    Button* button = MakeButton(background, std::move(onClick));
    // The tick sits 12 above the button's centre, at z 1.
    Place(button, MakeSprite(tick), button->centre() + Vec2{0, 12}, kCentre, 1);
    return button;
}

Progress* AddProgressBox(Node* layer, const char* caption)
{
    LoadSplashSheet();
    Node* box = Place(layer, MakePanel("splash_case_talk_01.png", {487, 122}), {layer->width() / 2, 156}, kBottom);
    Place(box, MakeLabel(caption, 20, kBlack), {400, 65}, kBottomRight);
    // The empty case and the bar share this point and anchor, so the bar fills exactly over its
    // case.
    const Vec2 barPosition{box->width() / 2, 35};
    Place(box, MakeSprite("splash_case_loading_01.png"), barPosition, kBottom);
    auto* bar = Place(box, make<Progress>("splash_case_loading_02.png"), barPosition, kBottom);
    bar->setPercentage(1);
    return bar;
}
