/*
 * Draws the stored chat messages as coloured lines, in a small strip and in a full page that share
 * one base. InitListView makes messageList and fills it from the stored messages; after that
 * OnEvent appends the message that a change event carries. The full page also marks messages as
 * read and sends typed text. That text moves between the edit box and inputLabel, and sending
 * reads the label, so an edit must end before its text can go out.
 */
#include "social/chat/ChatWindows.h"

#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "social/chat/ChatMessageData.h"

namespace
{
constexpr float kScrollSeconds = 0.1f;
constexpr float kLineFontSize = 24;
constexpr long kSecondsBetweenSends = 3;
constexpr std::size_t kLongestLine = 100;
constexpr const char* kInputPrompt = "在这里输入文字";

ChatMessageData& Chat()
{
    return *ChatMessageData::SharedChatMessageData();
}

// Splitting drops spaces and empty pieces, and the words end at their first ":".
void WriteLine(RichText* line, const std::string& text)
{
    const std::vector<std::string> pieces = CUtility::Split(text, ':');
    // The first piece must be the one-character kind; a line that starts otherwise stays blank.
    if (pieces.empty() || pieces[0].size() != 1)
        return;
    const int kind = CUtility::ToInt(pieces[0]);
    const bool isAnnouncement = kind == CHAT_ANNOUNCEMENT;
    if (isAnnouncement)
        line->append("[公告]", kRed, kLineFontSize);
    else if (kind == CHAT_PLAYER_LINE)
        line->append("[星球]", kGreen, kLineFontSize);

    // A player line of kind, "Ann" and "hi" becomes the green tag, "Ann" in yellow and ":hi" in
    // white. An announcement is red throughout, with a colon before its second piece too.
    if (pieces.size() >= 2 && isAnnouncement)
        line->append(":" + pieces[1], kRed, kLineFontSize);
    else if (pieces.size() >= 2 && kind == CHAT_PLAYER_LINE)
        line->append(pieces[1], kYellow, kLineFontSize);

    // This runs for a kind that has no tag as well, so such a line still shows its third piece in
    // white.
    if (pieces.size() >= 3)
        line->append(":" + pieces[2], isAnnouncement ? kRed : kWhite, kLineFontSize);
}
} // namespace

void ChatWindow::OnShow()
{
    whileShown.Add({EVENT_CHAT_MESSAGES_CHANGED}, this, &ChatWindow::OnEvent);
    CCTabPage::OnShow();
}

void ChatWindow::OnHide()
{
    messageList = nullptr;
    CCTabPage::OnHide();
}

void ChatWindow::InitListView(Node* panel, Size size)
{
    // The list must be in messageList before the loop, because AddNodeToListView pushes into that
    // member.
    messageList = Place(panel, make<ListView>(size, 2), {60, 10});
    for (const chat::Message& message : Chat().GetMessageList())
        AddNodeToListView(message);
}

void ChatWindow::AddNodeToListView(const chat::Message& message)
{
    // The width comes from the constructor: 340 in a list of 380, 460 in a list of 500, so 40 are
    // left over in both.
    auto* line = make<RichText>(Size{lineWidth, 39});
    WriteLine(line, message.text);
    messageList->pushBack(line);
    messageList->scrollToBottom(kScrollSeconds);
}

void ChatWindow::OnEvent(stEventArg* arg)
{
    // An event without a message adds nothing and does not reach OnLineAdded.
    if (!arg->word5)
        return;
    AddNodeToListView(*arg->word5.As<const chat::Message>());
    OnLineAdded();
}

bool SimplifyMessageBox::init()
{
    setContentSize({500, 120});
    setHonoursAnchor(true);
    setAnchorPoint({});
    return ChatWindow::init();
}

void SimplifyMessageBox::LoadView()
{
    // The panel takes the size that init set, 500 by 120. The list is 380 wide, which leaves 120
    // for the two buttons at the sides.
    Node* panel = PlaceCentred(this, MakeChatPanel(getContentSize()));
    Place(panel, Rotated(MakeButton("button_close_02.png", OnCloseClick), 90), {30, 60});
    InitListView(panel, {380, 100});
    // This has to follow InitListView, which makes the list. The strip does not scroll by touch,
    // but a new line still moves it to the bottom.
    messageList->setTouchEnabled(false);
    Place(panel, MakeButton("button_close_04.png", OnDetailButtonClick), {panel->width(), panel->height() / 2}, kRight);
}

bool ChatMessageBox::init()
{
    setContentSize(CUtility::GetLayerSize());
    setHonoursAnchor(true);
    return ChatWindow::init();
}

void ChatMessageBox::LoadView()
{
    // Both panels meet at this point: the message panel stands on it and the input panel hangs
    // from it. Measured from the centre, they reach from -320 up to 410 and down to -420.
    const Vec2 joint = centre() - Vec2{0, 320};
    AddMessagePanel(joint);
    AddInputPanel(joint);
    // The list now holds all the stored messages, so they count as read; OnLineAdded does the same
    // for later ones.
    Chat().MarkMessageAsRead();
}

// Removing the edit box ends an edit, which still needs the label.
void ChatMessageBox::OnHide()
{
    ChatWindow::OnHide();
    inputLabel = nullptr;
}

void ChatMessageBox::AddMessagePanel(Vec2 joint)
{
    Node* panel = Place(this, MakeChatPanel({600, 730}), joint, kBottom);
    Place(panel, MakeButton("button_close_01.png", OnCloseClick), {panel->width(), panel->height()}, kTopRight);
    Place(panel, Rotated(MakeButton("button_close_02.png", [this] { OnPrevButtonClick(); }), 180),
          {30, panel->height() - 30});
    Place(panel, MakeButton("button_close_02.png", [this] { OnNextButtonClick(); }), {30, 30});
    InitListView(panel, {500, 705});
}

void ChatMessageBox::AddInputPanel(Vec2 joint)
{
    Node* panel = Place(this, MakeChatPanel({600, 100}), joint, kTop);
    const float middle = panel->height() / 2;
    Place(panel, MakeSprite("text_chat_03.png"), {30, middle});
    // The label shows the finished text at size 32. The edit box over it holds the text just for
    // the length of an edit.
    inputLabel = Place(panel, MakeLabel("", 32, kWhite, {450, 90}), {60, middle - 9}, kLeft);

    auto* inputBox = Place(panel, make<EditBox>(Size{450, 50}, "base_02_inside.png"), {60, 80}, kTopLeft);
    // The white words of the label lie under it.
    inputBox->getBackground()->setOpacity(40);
    inputBox->setFontSize(9);
    inputBox->setFontColor(kWhite);
    inputBox->setPlaceholder(kInputPrompt);
    inputBox->setMaxLength(kLongestLine);
    inputBox->setDelegate(this);

    Button* send = MakeButton("button_choose_00.png", [this] { OnSendMessageClick(); });
    // The word is turned back by 90 because the button is turned forward by 90, so it stays
    // upright.
    Place(send, Rotated(MakeSprite("text_chat_01.png"), -90), send->centre() + Vec2{0, 5});
    Place(panel, Rotated(send, 90), {panel->width() - 50, middle - 25}, kRight);
}

void ChatMessageBox::OnLineAdded()
{
    Chat().MarkMessageAsRead();
}

void ChatMessageBox::editBoxEditingDidBegin(EditBox* box)
{
    // The frame loop stands still until editBoxReturn starts it again, so the two callbacks have
    // to come as a pair.
    director().stopFrameLoop();
    // The box must take the text before the label is emptied, or an earlier draft would be lost.
    box->setText(inputLabel->getString());
    inputLabel->setString("");
}

void ChatMessageBox::editBoxReturn(EditBox* box)
{
    // The label is set first because the placeholder depends on it: with text in the label the
    // prompt is blank, so that the two do not overlap.
    inputLabel->setString(box->getText());
    box->setText("");
    box->setPlaceholder(inputLabel->getString().empty() ? kInputPrompt : "");
    director().startFrameLoop();
}

void ChatMessageBox::OnPrevButtonClick()
{
    messageList->scrollToTop(kScrollSeconds);
}

void ChatMessageBox::OnNextButtonClick()
{
    messageList->scrollToBottom(kScrollSeconds);
}

void ChatMessageBox::OnSendMessageClick()
{
    const long now = BaseData().GetSystemTime();
    // After a send at 100, a press at 102 is refused and one at 103 passes. A refused text stays
    // in the label for another try.
    if (inputLabel->getString().empty() || now - lastSendTime < kSecondsBetweenSends)
        return;
    Chat().SendMessage(CHAT_PLAYER_LINE, BaseData().GetUserName(), inputLabel->getString());
    lastSendTime = now;
    inputLabel->setString("");
}
