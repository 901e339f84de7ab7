/*
 * Sets up the share layer, the chat listener, the links and the director at the start, then shows
 * the splash scene. Going to the background stops the frame loop and the music, and coming back
 * starts them again. The return also restarts a download that was on show, and then either asks a
 * live session for the time or reconnects a lost one.
 */
#include "shell/startup/AppDelegate.h"

#include "core/config/ConfigDataMgr.h"
#include "core/net/NetworkMgr.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Entry.h"
#include "platform/host/Log.h"
#include "platform/host/Settings.h"
#include "platform/share/Share.h"
#include "shell/login/DownloadData.h"
#include "shell/login/LoginPage.h"
#include "shell/startup/AndroidLoadScene.h"
#include "shell/startup/Links.h"
#include "social/chat/ChatMessageData.h"

namespace
{
constexpr Size kDesignSize{640, 960};
constexpr float kFrameInterval = 1.f / 60;

constexpr int kMicroblogPlatform = 1;
constexpr int kMessengerPlatforms[] = {22, 23, 37};
constexpr int kKeylessPlatforms[] = {19, 18};

std::string ShareSetting(const std::string& name)
{
    // A name that is not in the settings gives an empty string, where at() alone would throw.
    const auto& values = host::settings().share;
    return values.contains(name) ? values.at(name) : "";
}

void ConfigureKeyedPlatforms(const std::string& messengerId)
{
    // The microblog platform reads its three values from the settings. The messenger platforms all
    // get the one id passed in, which is where the two public set-up calls differ.
    share::configurePlatform(kMicroblogPlatform, {{"app_key", ShareSetting("microblogKey")},
                                                  {"app_secret", ShareSetting("microblogSecret")},
                                                  {"redirect_uri", ShareSetting("microblogRedirect")}});
    for (const int platform : kMessengerPlatforms)
        share::configurePlatform(platform, {{"app_id", messengerId}});
}

// The transfers may have died while the device slept.
void RestartInterruptedDownload()
{
    CLoginPage* const page = CLoginPage::OnScreen();
    if (!page || !page->IsDownloadShown())
        return;
    // The layer goes first, then the old list, and only then does a new check begin, so the check
    // starts from a clean state.
    page->RemoveDownloadLayer();
    CDownloadData::ShareDownloadData()->ForgetList();
    CDownloadData::ShareDownloadData()->CheckUpdate();
}
} // namespace

Application& host::createApplication()
{
    // The object is made on the first call and is never deleted, so the reference stays valid
    // until the process ends.
    static AppDelegate* const application = [] {
        host::logInfo("main", "creating the application");
        return new AppDelegate;
    }();
    return *application;
}

bool AppDelegate::onStart()
{
    share::open(ShareSetting("appKey"), false);
    ChatMessageData::SharedChatMessageData()->AddListenner();
    // The links and the search paths have to be in place before the first scene, which loads a
    // picture as it is built.
    TieLinks();

    director().setPortraitDesign(kDesignSize);
    director().setFrameInterval(kFrameInterval);
    files::addSearchPath(files::writableFolder());
    files::addSearchPath("res/");
    director().replaceScene(AndroidLoadScene::scene());
    return true;
}

void AppDelegate::onBackground()
{
    director().stopFrameLoop();
    audio::pauseMusic();
}

void AppDelegate::onForeground()
{
    // This runs before isReady is worked out below, so a list forgotten here is already taken into
    // account there.
    RestartInterruptedDownload();
    director().startFrameLoop();

    CNetworkMgr* const session = CNetworkMgr::SharedNetWorkMgr();
    if (session->IsConnected())
        GetServerTime();
    audio::resumeMusic();

    // Without the tables a login would succeed, and the loading after it would never end.
    const bool isReady =
        CDownloadData::ShareDownloadData()->IsListAccepted() && CConfigDataMgr::SharedPetDataConfigMgr()->IsLoaded();
    // Both the accepted list and the loaded tables are required. With either one absent the
    // session stays closed, even after a long sleep.
    if (isReady && !session->IsConnected())
    {
        session->initServer();
        session->ConnectToServer();
    }
}

void AppDelegate::GetServerTime()
{
    // Wait::No sends the request without putting up a wait.
    SendRequest("get_server_time", {}, Wait::No);
}

void AppDelegate::ShareSDKInit()
{
    ConfigureKeyedPlatforms(ShareSetting("messengerId"));
}

void AppDelegate::initPlatformConfig()
{
    // Uses the second messenger id, and also registers the platforms that need no keys, which
    // ShareSDKInit leaves out.
    ConfigureKeyedPlatforms(ShareSetting("secondMessengerId"));
    for (const int platform : kKeylessPlatforms)
        share::configurePlatform(platform);
}
