// Records what the models tell the screens, events and tips alike, in order, and feeds them replies.
//
//     EXPECT_EQ(log.Reply("rebirth", {{"status", 1108}}), "宠物等级不足！");
//     EXPECT_EQ(log.Ok("use_item", keys), "62(7,9); 4(7,9)");
#pragma once

#include "core/events/EventHandleQueue.h"
#include "platform/sfs/Object.h"

namespace test
{

class ModelLog
{
public:
    // Takes the place of the tip box while it lives.
    ModelLog();
    ~ModelLog();

    // What was said since the last call, joined by "; ". A tip is its text. An event is its number, followed by its
    // first word, or its first two, where they are not 0.
    std::string Take();

    // Each hands the models a reply and gives what they said to it: as it stands, as a success, as a replayed one.
    std::string Reply(const std::string& command, const ISFSObject& reply);
    std::string Ok(const std::string& command, ISFSObject keys = {});
    std::string Replay(const std::string& command, ISFSObject keys = {});

private:
    void Add(const std::string& entry);

    std::string said;
    EventSubscriptions subscriptions;
};

// A copy without that key, or with another value under it.
ISFSObject Without(ISFSObject object, std::string_view key);
ISFSObject With(ISFSObject object, std::string_view key, sfs::Value value);

} // namespace test
