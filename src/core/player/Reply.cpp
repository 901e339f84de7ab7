/*
 * Judges the status of a server reply, reads the item lists it carries, and moves those items into
 * or out of the warehouse. The three Succeeded functions share Judge and differ only in which
 * unlisted statuses count as a system error. Reading changes nothing in the player's data; that
 * happens only when a handler passes the result on to Credit or Debit.
 */
#include "core/player/Reply.h"

#include "core/events/EventHandleQueue.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"

namespace
{
constexpr int kStatusOftenIgnored = 1004;

bool Judge(int status, std::initializer_list<stRefusal> refusals, bool isSystemError)
{
    if (status == kStatusOk)
        return true;
    for (const stRefusal& refusal : refusals)
    {
        // The first match wins and returns before the system-error test, so a listed reaction
        // replaces the generic tip even for a generic code.
        if (refusal.status == status)
        {
            refusal.react();
            return false;
        }
    }
    if (isSystemError)
        ShowErrorTip(status);
    return false;
}
} // namespace

// The lambda keeps the pointer and builds the string only when it runs, so the text must outlive
// the refusal, as a string literal does.
stRefusal::stRefusal(int code, const char* tipText) : stRefusal(code, [tipText] { ShowTip(std::string(tipText)); }) {}

stRefusal::stRefusal(int code, eEventType event) : stRefusal(code, [event] { SendEvent(event); }) {}

stRefusal::stRefusal(int code, std::function<void()> reaction) : status(code), react(std::move(reaction)) {}

stRefusal AsSystemError(int status)
{
    return {status, [status] { ShowErrorTip(status); }};
}

stRefusal AsTipsRow(int status, int tipsUid)
{
    return {status, [tipsUid] { ShowTipByUid(tipsUid); }};
}

// A const at namespace scope is normally private to its file; the extern declaration in Reply.h is
// what lets the handlers use these two.
const stRefusal kNoGold{kStatusNotEnoughGold, EVENT_NOT_ENOUGH_GOLD};
const stRefusal kNoDiamonds{kStatusNotEnoughDiamonds, EVENT_NOT_ENOUGH_DIAMONDS};

int StatusOf(const ISFSObject& reply)
{
    return reply.GetInt("status");
}

bool Succeeded(const ISFSObject& reply, std::initializer_list<stRefusal> refusals)
{
    const int status = StatusOf(reply);
    return Judge(status, refusals, IsGenericError(status));
}

bool SucceededIgnoring1004(const ISFSObject& reply, std::initializer_list<stRefusal> refusals)
{
    const int status = StatusOf(reply);
    // Only an unlisted 1004 stays silent; if the command lists it, Judge runs that reaction first.
    return Judge(status, refusals, IsGenericError(status) && status != kStatusOftenIgnored);
}

bool SucceededTellingAll(const ISFSObject& reply, std::initializer_list<stRefusal> refusals)
{
    const int status = StatusOf(reply);
    return Judge(status, refusals, status != 0);
}

std::vector<CItemNeeded> ReadItemCounts(const ISFSArray& entries, std::string_view uidKey, std::string_view countKey)
{
    std::vector<CItemNeeded> items;
    for (const sfs::Value& value : entries)
    {
        const ISFSObject& entry = value.AsObject();
        // An entry that lacks either key is left out, since reading it would give a uid or a count
        // of 0.
        if (entry.HasAll({uidKey, countKey}))
            items.push_back({entry.GetInt(uidKey), entry.GetInt(countKey)});
    }
    return items;
}

std::vector<CItemNeeded> ReadItems(const ISFSObject& reply, std::string_view key)
{
    return ReadItemCounts(reply.GetSFSArray(key), "item_id", "item_cnt");
}

std::vector<CItemNeeded> ReadMaterials(const ISFSObject& reply, std::string_view key)
{
    return ReadItemCounts(reply.GetSFSArray(key), "mat_id", "mat_cnt");
}

std::vector<CItemNeeded> stRewards::ForDisplay() const
{
    std::vector<CItemNeeded> shown;
    // Gold and diamonds become entries under their own item uids, so a screen can show them like
    // items. 500 gold, no diamonds and one item give two entries, the gold first.
    if (golds != 0)
        shown.push_back({kGoldItemUid, golds});
    if (diamonds != 0)
        shown.push_back({kDiamondItemUid, diamonds});
    shown.insert(shown.end(), items.begin(), items.end());
    return shown;
}

stRewards ReadRewards(const ISFSObject& reply)
{
    // The values fill stRewards by position, so they must keep the order of its fields.
    stRewards rewards{reply.GetInt("golds_added"), reply.GetInt("diamonds_added"), ReadItems(reply, "item_added")};
    for (const CItemNeeded& material : ReadMaterials(reply, "material_added"))
        rewards.items.push_back(material);
    return rewards;
}

void Credit(const std::vector<CItemNeeded>& items)
{
    for (const auto& [uid, count] : items)
        Warehouse().ChangeMaterialCountFromList(uid, count, false);
}

void Credit(const stRewards& rewards)
{
    // Gold and diamonds are left out on purpose: they come as user variables, and adding them here
    // would count them twice.
    Credit(rewards.items);
}

void Debit(const std::vector<CItemNeeded>& items, bool notify)
{
    // Entries are taken one by one, so a uid that is listed twice is debited twice.
    for (const auto& [uid, count] : items)
        Warehouse().EraseItemFromList(uid, count, notify);
}
