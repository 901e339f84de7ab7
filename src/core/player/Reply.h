// The moves that the handlers of the game server's replies share: finding the handler, judging the status, and
// reading and crediting lists of items. Required keys are tested with ISFSObject::HasAll.
//
//     if (!Succeeded(reply, {kNoDiamonds, {kStatusHoldFull, "船舱已满"}}) || !reply.HasAll({"ship_id", "cargo"}))
//         return;
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "core/events/EventType.h"
#include "core/net/Status.h"
#include "platform/sfs/Object.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

// What one refusal leads to: a tip with a text, an event, or anything else.
struct stRefusal
{
    stRefusal(int code, const char* tipText);
    stRefusal(int code, eEventType event);
    stRefusal(int code, std::function<void()> reaction);

    int status;
    std::function<void()> react;
};

// A code that this command shows as a system error although most commands do not.
stRefusal AsSystemError(int status);
// A code that shows a row of the tips table.
stRefusal AsTipsRow(int status, int tipsUid);
extern const stRefusal kNoGold;
extern const stRefusal kNoDiamonds;

// The reply's status; 0, which is no status, when it has none.
int StatusOf(const ISFSObject& reply);

// True for status 1000. Otherwise the status gets its listed reaction; failing that, 1001, 1004, 1007 and 1013 show
// the system-error tip, and any other status, or none, does nothing.
bool Succeeded(const ISFSObject& reply, std::initializer_list<stRefusal> refusals = {});
// The same for the commands, mostly plain queries, that say nothing about 1004.
bool SucceededIgnoring1004(const ISFSObject& reply, std::initializer_list<stRefusal> refusals = {});
// The same for a command whose refusal the player must hear of: any status without a reaction of its own shows the
// system-error tip. A reply without a status still shows nothing.
bool SucceededTellingAll(const ISFSObject& reply, std::initializer_list<stRefusal> refusals = {});

// The entries of an array that have both keys.
std::vector<CItemNeeded> ReadItemCounts(const ISFSArray& entries, std::string_view uidKey, std::string_view countKey);
// An array of {"item_id", "item_cnt"}, and one of {"mat_id", "mat_cnt"}; empty when the key is missing.
std::vector<CItemNeeded> ReadItems(const ISFSObject& reply, std::string_view key);
std::vector<CItemNeeded> ReadMaterials(const ISFSObject& reply, std::string_view key);

// The reward keys that many replies share. Its pets ("pet_added") go through CPetList::StorePets.
struct stRewards
{
    int golds = 0;
    int diamonds = 0;
    std::vector<CItemNeeded> items; // "item_added", then "material_added"

    // Gold and diamonds, where not 0, then the items.
    std::vector<CItemNeeded> ForDisplay() const;
};

stRewards ReadRewards(const ISFSObject& reply);
// Adds items to the warehouse, without an event. Gold and diamonds arrive as user variables instead.
void Credit(const std::vector<CItemNeeded>& items);
void Credit(const stRewards& rewards);
// Takes items out of the warehouse; with `notify` each sends its event.
void Debit(const std::vector<CItemNeeded>& items, bool notify);

// One row of a model's table of commands.
template <class Model>
struct stReplyHandler
{
    std::string_view command;
    void (Model::*handle)(const ISFSObject&);
};

// Runs the command's handler, if any. Answers false, as OnMessage must, so that the other models see the reply too.
template <class Model>
bool Dispatch(Model* model, std::string_view command, const ISFSObject& reply,
              std::initializer_list<stReplyHandler<std::type_identity_t<Model>>> handlers)
{
    for (const auto& handler : handlers)
        if (handler.command == command)
            (model->*handler.handle)(reply);
    return false;
}
