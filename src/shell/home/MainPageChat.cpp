// The chat on the main page: the strip, the full page, or only the button that brings the strip back.
#include "shell/home/MainPage.h"

#include "social/chat/ChatMessageData.h"
#include "social/chat/ChatWindows.h"

void CMainPage::AddChat()
{
    Button* button = MakeButton("button_choose_00.png", "icon_button_23.png", [this] { OnChatButtonClick(); });
    chatButton.button = Place(this, button, {}, kBottomLeft);
    chatButton.SetShown(false);
    unreadIcon = Place(button, Hidden(MakeSprite("icon_button_message.png")), {50, 50});
    chatStrip = Place(this, SimplifyMessageBox::Create(), {}, kChatZ);
    chatStrip->OnShow();
    chatPage = Place(this, ChatMessageBox::Create(), centre(), kChatZ);
}

void CMainPage::OnChatButtonClick()
{
    chatButton.SetShown(false);
    chatStrip->OnShow();
}

void CMainPage::OnChatEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_CHAT_STRIP_CLOSED:
        chatButton.SetShown(true);
        return chatStrip->OnHide();
    case EVENT_CHAT_OPEN_REQUESTED:
        // A finger's strip may run over the strip's button, and the full chat would cover what the finger points at.
        if (Guide().isEffect())
            return;
        chatStrip->OnHide();
        return chatPage->OnShow();
    case EVENT_CHAT_PAGE_CLOSED:
        chatStrip->OnShow();
        return chatPage->OnHide();
    default:
        return unreadIcon->setVisible(ChatMessageData::SharedChatMessageData()->GetChatRoomUnReadMessageCount() > 0);
    }
}
