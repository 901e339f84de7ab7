/*
 * Lets the player type an id, sends the request and shows how it went. Show listens for the answer
 * event, OnAddButtonClick sends the command, and CFriendList turns the server's reply into that
 * event, whose word1 picks the text from kAnswers.
 */
#include "social/friends/AddFriendBox.h"

#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "social/SocialProtocol.h"

#include <charconv>

namespace
{
constexpr int kLongestId = 18;

// By eAddFriendResult.
constexpr const char* kAnswers[] = {"好友添加失败！",       "不能添加自己！",
                                    "无效的好友id",         "自己的好友数达到上限！",
                                    "对方好友数达到上限！", "添加好友消息已发送，等待对方确认！"};

// The leading number. 0, which is nobody's id, when there is none or it is too large.
int ReadId(std::string_view text)
{
    // The number parser does not skip spaces itself. For a text of nothing but spaces the search
    // gives npos, which the minimum cuts down to the text's length.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    int id = 0;
    // On failure id is left untouched, so it stays 0. "  12a" gives 12, while "abc" and
    // "99999999999" give 0.
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}
} // namespace

bool CAddFriendBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({469, 444});
    Node* bar = AddTitleStrip({440, 43}, {width() / 2, 387});
    PlaceCentred(bar, MakeLabel("添加好友", 30));
    AddCloseButton({390, bar->height() / 2}, kLeft, bar);

    Node* frame = PlacePanel(this, "base_02_inside.png", {64, 295, 266, 53});
    // The field sits in the middle of its frame: 133 is half of 266.
    idField = Place(frame, DTCursorTextField::textFieldWithPlaceHolder("请输入玩家id ", "Thonburi", 22), {133, 26});
    idField->setColor(kBlack);
    idField->setDesignedSize(frame->getContentSize());
    idField->setLimitNum(kLongestId);
    Place(this, MakeButton("button_normal_s_orange.png", "icon_button_29.png", [this] { OnAddButtonClick(); }),
          {339, 271}, kBottomLeft);

    ownIdLabel = Place(this, MakeText("", 22, kBlack), {width() / 2, 40});
    resultLabel = Place(this, MakeText("", 22, kRed), {width() / 2, 160});
    resultLabel->setShadowColor(kBlack);
    return true;
}

// The box may outlast a change of account, so the own id is read anew.
void CAddFriendBox::RefreshContent()
{
    // The result and the typed id belong to an earlier request, so both are wiped.
    resultLabel->setString("");
    idField->setText("");
    ownIdLabel->setString(format("你的id：%ld", static_cast<long>(BaseData().GetUserId())));
}

void CAddFriendBox::Show()
{
    whileShown.Add({EVENT_ADD_FRIEND_ANSWERED}, this, &CAddFriendBox::OnEvent);
    IMessageBox::Show();
}

void CAddFriendBox::Close()
{
    idField->closeIME();
    IMessageBox::Close();
}

void CAddFriendBox::OnAddButtonClick()
{
    idField->closeIME();
    // An empty field sends nothing. Text without a leading number does go out, with 0 as the id.
    if (!idField->getText().empty())
        SendRequest(kCmdAddFriend, {{"peer_uid", ReadId(idField->getText())}});
}

void CAddFriendBox::OnEvent(stEventArg* arg)
{
    // The index is checked against the six texts; a value outside 0 to 5 leaves the label as it
    // was.
    if (arg->word1 >= 0 && arg->word1 < std::ssize(kAnswers))
        resultLabel->setString(kAnswers[arg->word1]);
}
