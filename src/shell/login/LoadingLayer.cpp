/*
 * Update runs one step a frame: the data requests first, then the sprite sheets, so that the
 * answers can come in while the sheets load. After the last step it checks each frame whether the
 * data has arrived. Finish then opens the main page, or puts the nickname panel in place of the
 * progress bar if the player has no name yet.
 */
#include "shell/login/LoadingLayer.h"

#include "campaign/progress/ChapterList.h"
#include "core/config/ConfigDataMgr.h"
#include "core/net/WaitingLayer.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "shell/home/MainPage.h"
#include "shell/login/CreateNick.h"
#include "shell/login/Splash.h"
#include "shell/startup/FullScreen.h"
#include "ui/ShellLinks.h"
#include "ui/boxes/MessageBox.h"

namespace
{
constexpr const char* kStepTimer = "step";
constexpr int kBoxesZ = 400;
constexpr int kWaitingZ = 9999;

constexpr void (*kRequestSteps[])() = {
    [] {
        PetList().RequestData(false);
        BaseData().RequestSweetData();
    },
    [] {
        RoomList().RequestData(false);
        ChapterList().RequestData(SECTION_SINGLE, false);
    },
    [] { Warehouse().RequestData(ITEM_ALL, true); },
    [] { BaseData().RequestVIPData(false); },
};

// Its gradients show bands at four bits a channel.
constexpr std::string_view kFullColourSheet = "ui3.plist";
constexpr std::string_view kSheetSteps[] = {
    "pet_03.plist", "effect_01.plist",    "icon_skill.plist", "ingame.plist",   "effect_02.plist", kFullColourSheet,
    "ui.plist",     "uianime.plist",      "icon_item.plist",  "tutorial.plist", "ui2.plist",       "pet_01.plist",
    "pet_02.plist", "icon_mission.plist", "icon_equip.plist", "pet_npc.plist"};

constexpr int kRequestCount = std::size(kRequestSteps);
// 4 requests and 16 sheets make 20 steps, each worth 5 percent of the bar. Both tables can grow
// without a change here.
constexpr int kStepCount = kRequestCount + std::size(kSheetSteps);

bool IsScreenSmall()
{
    return director().getFrameSize().width < 640;
}

// The colour depth is a shared setting, so it is changed for this one sheet and then put back to
// what the screen calls for. On a frame narrower than 640, all sheets but kFullColourSheet load at
// low depth.
void LoadSheet(std::string_view sheet)
{
    pictures::setLowColorDepth(IsScreenSmall() && sheet != kFullColourSheet);
    pictures::addSheet(sheet);
    pictures::setLowColorDepth(IsScreenSmall());
}

// An empty list counts as not arrived yet. The rooms and pets are asked for in the first two
// request steps.
bool HasDataArrived()
{
    return CConfigDataMgr::SharedPetDataConfigMgr()->IsLoaded() && !RoomList().GetRooms().empty() &&
           !PetList().ownedPets.empty() && !PetList().GetPVEPetData().empty();
}
} // namespace

void OpenMainPage()
{
    director().replaceScene(MakeSceneOf(CMainPage::Create(), kMainPageTag));
}

CLoadingLayer* CLoadingLayer::Create()
{
    auto* layer = make<CLoadingLayer>();
    layer->Init();
    return layer;
}

void CLoadingLayer::Init()
{
    FillScreen(this);
    enableTouch(Swallow::Yes);
    // Set ahead of the scenery, so that it already applies to the pictures loaded for it.
    pictures::setLowColorDepth(IsScreenSmall());
    scenery = AddSplashScenery(this);
    bar = AddProgressBox(this, "资源加载中...");
    schedule(kStepTimer, 0, [this](float) { Update(); });

    Place(this, CWaitingLayer::SharedWaitingLayer(), {}, kWaitingZ);
    // For the waiting layer's offer to return to the login page, when the server falls silent.
    PlaceCentred(this, CMessageBoxLayer::ShareMessageBoxLayer(), kBoxesZ);
}

void CLoadingLayer::onEnter()
{
    Layer::onEnter();
    RunIdleAction();
}

void CLoadingLayer::onExit()
{
    Layer::onExit();
    // The sheet goes first, so that the sweep after it can find its texture unused.
    UnloadSplashSheet();
    pictures::removeUnusedTextures();
}

void CLoadingLayer::RunIdleAction()
{
    RunRandomSplashIdle(scenery);
}

void CLoadingLayer::Update()
{
    if (step < kStepCount)
    {
        loadResource(++step);
        bar->setPercentage(100.f * step / kStepCount);
    }
    else if (HasDataArrived())
        Finish();
}

void CLoadingLayer::loadResource(int step)
{
    // Steps 1 to 4 are requests. Step 5 is the first sheet, at index 5 - 4 - 1 = 0, and step 20
    // the last, at index 15.
    if (step <= kRequestCount)
        kRequestSteps[step - 1]();
    else
        LoadSheet(kSheetSteps[step - kRequestCount - 1]);
}

void CLoadingLayer::Finish()
{
    // Without this the next frame would finish again and add a second nickname panel.
    unschedule(kStepTimer);
    if (!BaseData().GetUserName().empty())
        return OpenMainPage();
    // The bar's parent is the box around it, which goes as a whole.
    bar->getParent()->removeFromParent();
    addChild(CCreateNick::Create());
}
