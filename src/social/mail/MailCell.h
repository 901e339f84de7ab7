// The rows of the inbox, one class for each kind of mail. A row finds its mail by its index, the newest first.
#pragma once

#include "social/ExpandingRow.h"
#include "social/SocialProtocol.h"
#include "ui/items/CommonCell.h"

class CGiftMailData;
class CMailCell;
class CMailData;

// Also the tabs of the mail page.
enum eMailCellType : int
{
    MAIL_CELL_SYSTEM,
    MAIL_CELL_FRIEND_REQUEST,
    MAIL_CELL_GIFT,
    MAIL_CELL_PVP_REPORT,
};

constexpr eMailType MailTypeOf(eMailCellType category)
{
    return static_cast<eMailType>(static_cast<int>(category) + MAIL_SYSTEM);
}

class CMailCellDelegate
{
public:
    virtual void onCellChick(CMailCell*) {}

protected:
    ~CMailCellDelegate() = default;
};

class CMailCell : public CExpandingRow
{
public:
    static constexpr int kHeight = 111;
    static constexpr int kExpandedHeight = 381;

    // A row of the class for that category.
    static CMailCell* Create(eMailCellType category, int index);
    void ReloadData(int index) override;
    eMailCellType getType() const { return type; }
    void setType(eMailCellType value) { type = value; }

    CMailCellDelegate* delegate = nullptr;

protected:
    // What this kind of row adds to the common frame.
    virtual void AddContent(const CMailData& mail) = 0;
    virtual const char* BackgroundOf(const CMailData&) const { return "case_inbox_03.png"; }

    // Null when the index has no mail.
    std::shared_ptr<CMailData> Mail() const;
    // On the server, and here without waiting for it.
    void DeleteMail();

    Sprite* AddIcon(const char* picture);
    void AddMessage(const std::string& message);
    Node* AddStrip();
    void AddCard(const COtherPlayerData& player, Rect capInsets, Color tint, const std::string& honour,
                 float honourDrop);

private:
    void OnTap() override;

    eMailCellType type = MAIL_CELL_SYSTEM;
};

class CSystemMailCell : public CMailCell
{
public:
    // No control of the row calls it.
    void OnCloseButtonClick() { DeleteMail(); }

private:
    void AddContent(const CMailData& mail) override;
};

class CAddFriendMailCell : public CMailCell
{
private:
    void AddContent(const CMailData& mail) override;
    void OnConfirmButtonClick() { Answer(true); }
    void OnCloseButtonClick() { Answer(false); }
    void Answer(bool accept);
};

class CGiftMailCell : public CMailCell
{
public:
    void onEnter() override;
    void onExit() override;

private:
    void AddContent(const CMailData& mail) override;
    void OnConfirmButtonClick();
    void OnDeleteButtonClick() { DeleteMail(); }
    void OnEvent(stEventArg*) { ReloadData(getIndex()); }

    EventSubscriptions subscriptions;
};

class CChallengeMailCell : public CMailCell
{
public:
    // Asks for a revenge. No control of the row calls it.
    void OnButtonClick();

private:
    void AddContent(const CMailData& mail) override;
    const char* BackgroundOf(const CMailData& mail) const override;
};
