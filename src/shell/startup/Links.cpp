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
    session.showLoginPage = [] { director().replaceScene(CLoginPage::scene()); };
}
