/*
 * Keeps the player's mails, one map for each type with the id as key, and handles the mail
 * commands of the server. Counts and pushes merely set the flags for news; the mails themselves
 * come when RequestData asks for them, and OnMails merges them in. Replies to claims credit the
 * items, deduct them from the held gifts and then announce the result. Pages and rows learn of
 * changes through events and read the lists afresh.
 */
#include "social/mail/MailList.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/Tips.h"
#include "economy/missions/MissionList.h"
#include "ui/overlays/CcbiAnimationLayer.h"

namespace
{
// Called once for a reply, after all its items are booked, so rows that redraw on the event see
// the reduced gifts.
void AnnounceClaim(const std::vector<int>& itemUids)
{
    CCcbiAnimationLayer::ShareCcbiAnimationLayer()->ReloadAnima(itemUids);
    SendEvent(EVENT_MAIL_GIFT_CLAIMED);
}
} // namespace

CMailList& MailList()
{
    return *CPlayerData::SharedPlayerData()->GetMailList();
}

bool CMailList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {{kCmdCountNewMail, &CMailList::OnNewCounts},
                     {kPushNewMail, &CMailList::OnNewMail},
                     {kCmdGetMail, &CMailList::OnMails},
                     {kCmdClaimMailGift, &CMailList::OnGiftClaimed},
                     {kCmdClaimAllMailGifts, &CMailList::OnAllGiftsClaimed},
                     {kCmdPrepareRevenge, &CMailList::OnRevengePrepared}});
}

void CMailList::ClearData()
{
    // The highest ids are not reset, which does no harm: RequestData sends 0 for an empty list
    // whatever they hold.
    for (auto& ofOneType : mails)
        ofOneType.clear();
}

std::shared_ptr<CMailData> CMailList::GetMailDataById(int id, eMailType type) const
{
    // The type is used as an index without a check, so it must be below kTypeCount.
    const auto found = mails[type].find(id);
    return found == mails[type].end() ? nullptr : found->second;
}

std::shared_ptr<CMailData> CMailList::GetMailDataByIdx(int index, eMailType type) const
{
    // The map is sorted by rising id, so the walk starts at its end: with ids 3, 7 and 9, index 0
    // gives 9 and index 2 gives 3. An index outside the list gives null.
    return index >= 0 && index < Count(type) ? std::next(mails[type].rbegin(), index)->second : nullptr;
}

void CMailList::DeleteMailById(int id, eMailType type, bool sendEvent)
{
    // The event goes out only if a mail was really removed, so deleting an unknown id stays
    // silent.
    if (mails[type].erase(id) != 0 && sendEvent)
        SendEvent(EVENT_MAIL_DELETED);
}

bool CMailList::RequestNewMailNoticeWhenLogin()
{
    SendRequest(kCmdCountNewMail);
    return true;
}

bool CMailList::RequestData(eMailType type)
{
    // An empty list is fetched whatever the flag says, with 0 as the highest id. A list held up to
    // id 40 is fetched only when flagged, and then sends 40. Callers must therefore lower the flag
    // after this call.
    const bool isEmpty = mails[type].empty();
    if (!isEmpty && !newFlags[type])
        return false;
    SendRequest(kCmdGetMail, {{"type", static_cast<int>(type)}, {"max_id", isEmpty ? 0 : maxIds[type]}});
    return true;
}

void CMailList::OnNewCounts(const ISFSObject& reply)
{
    bool hasNews = false;
    for (const auto& [type, key] : kMailKinds)
    {
        // A kind that the reply leaves out keeps its flag, while a count of 0 lowers it.
        if (reply.Has(key))
            newFlags[type] = reply.GetInt(key) != 0;
        hasNews = hasNews || reply.GetInt(key) > 0;
    }
    if (hasNews)
        SendEvent(EVENT_NEW_MAIL_FLAGS_CHANGED);
    // Asked for after each reply with counts, whether or not there is news.
    CMissionList::RequestMissionCount();
}

void CMailList::OnNewMail(const ISFSObject& push)
{
    // The default of -1 makes a push without a type fail the range check below, which guards the
    // index into the flags.
    const int type = push.GetInt("type", -1);
    if (type < 0 || type >= kTypeCount)
        return;
    newFlags[type] = true;
    SendEvent(EVENT_NEW_MAIL_FLAGS_CHANGED);
}

// The list adds to what is held. A mail that lacks a key ends the merge, unannounced.
void CMailList::OnMails(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.HasAll({"type", "list"}))
        return;
    const auto type = static_cast<eMailType>(reply.GetInt("type"));
    for (const sfs::Value& entry : reply.GetSFSArray("list"))
    {
        // Checked before the type is used as an index. An unknown type stores nothing, but the
        // event at the end is still sent.
        if (type < MAIL_SYSTEM || type > MAIL_PVP_REPORT)
            break;
        const auto mail = CMailData::Read(type, entry.AsObject());
        if (!mail)
            return;
        // The id is the key, so a mail that arrives twice replaces the held one and does not
        // appear twice.
        mails[type][mail->id] = mail;
        // The first entry has the lowest id and so is the oldest report. Trimming after each
        // insertion keeps the list at the limit throughout the merge.
        if (type == MAIL_PVP_REPORT && mails[type].size() > kMaxPvpReports)
            mails[type].erase(mails[type].begin());
    }
    // Worked out from what is held now, as the starting point for the next request.
    for (int each = 0; each < kTypeCount; ++each)
        maxIds[each] = mails[each].empty() ? 0 : mails[each].rbegin()->first;
    SendEvent(EVENT_MAILS_ARRIVED);
}

// The items go into the warehouse even when their mail is not held.
void CMailList::Book(int mailId, const std::vector<CItemNeeded>& items, std::vector<int>& claimed)
{
    Credit(items);
    const auto mail = MailById<CGiftMailData>(mailId);
    for (const auto& [uid, count] : items)
    {
        // Appends to the caller's list, so that the gifts of a claim for all end up in a single
        // announcement.
        claimed.push_back(uid);
        if (mail)
            mail->Deduct(uid, count);
    }
}

void CMailList::OnGiftClaimed(const ISFSObject& reply)
{
    // A reply for a gift that is no longer held stops here, before anything is credited.
    if (!Succeeded(reply, {{kStatusWarehouseFull, "仓库已满！"}}) || !reply.HasAll({"mail_id", "gift_list"}) ||
        !GetMailDataById(reply.GetInt("mail_id"), MAIL_GIFT))
        return;
    std::vector<int> claimed;
    Book(reply.GetInt("mail_id"), ReadItems(reply, "gift_list"), claimed);
    AnnounceClaim(claimed);
    BaseData().RequestVIPData(true);
}

void CMailList::OnAllGiftsClaimed(const ISFSObject& reply)
{
    // A partial claim is tested first and counts as a success, because the items that did fit
    // still have to be booked.
    const bool isPartial = StatusOf(reply) == kStatusPartlyClaimed;
    if (!(isPartial || Succeeded(reply)) || !reply.Has("added_list"))
        return;
    std::vector<int> claimed;
    // An entry that lacks a key is skipped, and the rest are still booked.
    for (const sfs::Value& entry : reply.GetSFSArray("added_list"))
        if (const ISFSObject& mail = entry.AsObject(); mail.HasAll({"id", "gift_list"}))
            Book(mail.GetInt("id"), ReadItemCounts(mail.GetSFSArray("gift_list"), "gift_id", "gift_cnt"), claimed);
    AnnounceClaim(claimed);
    if (isPartial)
        ShowTip("仓库已满，部分物品领取失败！");
    else
        BaseData().RequestVIPData(true);
}

void CMailList::OnRevengePrepared(const ISFSObject& reply)
{
    if (Succeeded(reply, {{kStatusBadRequest, "系统错误，邮件不存在！"},
                          {kStatusReportOfPastSeason, "非本赛季战报，无法复仇！"},
                          {kStatusPeerShielded, "对方隐形装置处于激活状态，无法搜索！"}}) &&
        reply.Has("mail_id"))
        SendEvent(EVENT_REVENGE_READY, reply.GetInt("mail_id"));
}
