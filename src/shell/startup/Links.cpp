#include "shell/startup/Links.h"

#include "core/net/SessionLinks.h"
#include "shell/login/DownloadData.h"
#include "shell/login/LoginPage.h"
#include "social/chat/ChatMessageData.h"
#include "ui/Toolkit.h"
#include "ui/overlays/SwallowLayer.h"

void TieLinks()
{
    InstallToolkit();

    stSessionLinks& session = SessionLinks();
    session.hideSwallowLayer = [] { CSwallowLayer::ShareSwallowLayer()->SetEffect(false); };
    session.checkUpdate = [] { CDownloadData::ShareDownloadData()->CheckUpdate(); };
    session.forgetUpdateList = [] { CDownloadData::ShareDownloadData()->ForgetList(); };
    session.leaveChat = [] {
        ChatMessageData::SharedChatMessageData()->LogoutChatRoom();
        ChatMessageData::SharedChatMessageData()->ClearData();
    };
    session.showLoginPage = [] {
        Scene* const loginScene = CLoginPage::scene(); // takes the shared overlays out of the leaving scene
        // The leaving screens would otherwise go on for a frame, and their timers ask the server, into a wait that
        // covers the login page.
        if (Scene* const leaving = director().getRunningScene())
            leaving->cleanup();
        director().replaceScene(loginScene);
    };
}
