// The box in which the player asks another, by id, to be friends.
#pragma once

#include "ui/boxes/MessageBox.h"
#include "ui/text/CursorTextField.h"
#include "ui/text/TextNode.h"

class CAddFriendBox : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_FRIEND;
    static CAddFriendBox* Create() { return CreateBox<CAddFriendBox>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;
    void Close() override;

private:
    void OnAddButtonClick();
    void OnEvent(stEventArg* arg);

    Ref<DTCursorTextField> idField;
    Ref<TextNode> resultLabel;
    Ref<TextNode> ownIdLabel;
};
