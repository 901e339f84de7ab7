// The two views of the world chat: the strip on the main page, and the full page with the input line. The main page
// shows and hides them when their events ask for it.
#pragma once

#include "platform/engine/widgets/EditBox.h"
#include "platform/engine/widgets/ScrollView.h"
#include "ui/pages/TabPage.h"

namespace chat
{
struct Message;
}

class ChatWindow : public CCTabPage
{
public:
    void OnShow() override;
    void OnHide() override;

protected:
    explicit ChatWindow(float width) : lineWidth(width) {}

    static NineSlice* MakeChatPanel(Size size) { return MakePanel("base_05.png", size, {70, 15, 2, 2}); }
    // Adds the list to the panel, with all the lines so far.
    void InitListView(Node* panel, Size size);
    virtual void OnLineAdded() {}

    Ref<ListView> messageList;

private:
    void AddNodeToListView(const chat::Message& message);
    void OnEvent(stEventArg* arg);

    const float lineWidth;
};

class SimplifyMessageBox : public ChatWindow
{
public:
    static SimplifyMessageBox* Create() { return CreatePage<SimplifyMessageBox>(); }
    SimplifyMessageBox() : ChatWindow(340) {}

    bool init() override;
    void LoadView() override;

private:
    static void OnCloseClick() { SendEvent(EVENT_CHAT_STRIP_CLOSED); }
    static void OnDetailButtonClick() { SendEvent(EVENT_CHAT_OPEN_REQUESTED); }
};

class ChatMessageBox : public ChatWindow, private EditBoxDelegate
{
public:
    static ChatMessageBox* Create() { return CreatePage<ChatMessageBox>(); }
    ChatMessageBox() : ChatWindow(460) {}

    bool init() override;
    void LoadView() override;
    void OnHide() override;

private:
    void AddMessagePanel(Vec2 joint);
    void AddInputPanel(Vec2 joint);
    void OnLineAdded() override;
    void editBoxEditingDidBegin(EditBox* box) override;
    void editBoxReturn(EditBox* box) override;

    static void OnCloseClick() { SendEvent(EVENT_CHAT_PAGE_CLOSED); }
    void OnPrevButtonClick();
    void OnNextButtonClick();
    void OnSendMessageClick();

    // Holds the typed text whenever the edit box does not.
    Ref<Label> inputLabel;
    long lastSendTime = 0; // by the server clock
};
