/*
 * Gathers tips and events into one string as they arrive, and hands it over when asked. Reply
 * empties the log, passes the reply to the network manager and takes what was said during that
 * call; Ok and Replay only add keys before going the same way.
 */
#include "support/ModelLog.h"

#include "core/net/NetworkMgr.h"
#include "core/net/Status.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "platform/host/Text.h"

#include <utility>

namespace test
{
namespace
{

std::string Describe(const stEventArg& event)
{
    // The second word decides first, so words 0 and 5 on event 4 give "4(0,5)", while 7 and 0 give
    // "4(7)".
    if (event.word2 != 0)
        return host::format("%d(%d,%d)", event.word4, event.word1, event.word2);
    return event.word1 != 0 ? host::format("%d(%d)", event.word4, event.word1) : std::to_string(event.word4);
}

} // namespace

ModelLog::ModelLog()
{
    SetTipPresenter([this](const stTip& tip) { Add(tip.text); });
    for (int number = EVENT_PET_LIST_CHANGED; number <= EVENT_PLATFORM_LOGOUT; ++number)
        subscriptions.Add({static_cast<eEventType>(number)}, [this](stEventArg* event) { Add(Describe(*event)); });
}

ModelLog::~ModelLog()
{
    // The presenter holds a pointer to this log, so it must not outlive it.
    SetTipPresenter({});
}

void ModelLog::Add(const std::string& entry)
{
    said += (said.empty() ? "" : "; ") + entry;
}

std::string ModelLog::Take()
{
    return std::exchange(said, {});
}

std::string ModelLog::Reply(const std::string& command, const ISFSObject& reply)
{
    CPlayerData::SharedPlayerData(); // its lists listen only once it exists
    // Drops what was said earlier, so that only the answer to this reply is returned.
    Take();
    CNetworkMgr::SharedNetWorkMgr()->OnReciveLogicMessage(command, reply);
    return Take();
}

std::string ModelLog::Ok(const std::string& command, ISFSObject keys)
{
    return Reply(command, keys.Put("status", kStatusOk));
}

std::string ModelLog::Replay(const std::string& command, ISFSObject keys)
{
    return Ok(command, keys.Put("is_reconnect_flag", 1));
}

ISFSObject Without(ISFSObject object, std::string_view key)
{
    object.Remove(key);
    return object;
}

ISFSObject With(ISFSObject object, std::string_view key, sfs::Value value)
{
    return object.Put(key, std::move(value));
}

} // namespace test
