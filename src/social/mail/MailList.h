// The mailbox. A kind of mail is fetched when it is looked at, and after that only what is new.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "core/player/ClientDataInterface.h"
#include "social/mail/MailData.h"

#include <array>
#include <map>

class CMailList : public IClientDataInterface
{
public:
    // The arrays go by eMailType, whose first two numbers are unused.
    static constexpr int kTypeCount = 6;

    CMailList() : IClientDataInterface(DATA_MAIL_LIST) {}
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    // Forgets the mails, but not the flags.
    void ClearData() override;

    // Null when there is none. Index 0 is the newest. Shared with the row that shows it.
    std::shared_ptr<CMailData> GetMailDataById(int id, eMailType type) const;
    std::shared_ptr<CMailData> GetMailDataByIdx(int index, eMailType type) const;
    int Count(eMailType type) const { return static_cast<int>(mails[type].size()); }
    void DeleteMailById(int id, eMailType type, bool sendEvent);

    template <class Mail>
    std::shared_ptr<Mail> MailById(int id) const
    {
        return std::static_pointer_cast<Mail>(GetMailDataById(id, Mail::kType));
    }

    template <class Mail>
    std::shared_ptr<Mail> MailAt(int index) const
    {
        return std::static_pointer_cast<Mail>(GetMailDataByIdx(index, Mail::kType));
    }

    bool RequestNewMailNoticeWhenLogin();
    // False when mails are held, none is new, and nothing was sent. The flag stays as it is.
    bool RequestData(eMailType type);

    // Whether a kind has news. The mail page lowers them.
    std::array<bool, kTypeCount> newFlags{};

private:
    void Book(int mailId, const std::vector<CItemNeeded>& items, std::vector<int>& claimed);

    void OnNewCounts(const ISFSObject& reply);
    void OnNewMail(const ISFSObject& push);
    void OnMails(const ISFSObject& reply);
    void OnGiftClaimed(const ISFSObject& reply);
    void OnAllGiftsClaimed(const ISFSObject& reply);
    void OnRevengePrepared(const ISFSObject& reply);

    std::array<std::map<int, std::shared_ptr<CMailData>>, kTypeCount> mails;
    std::array<int, kTypeCount> maxIds{};
};

CMailList& MailList();
