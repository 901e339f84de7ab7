/*
 * Hands CDownloadData ready-made responses instead of fetching anything, then checks its queue,
 * the files it writes and the events it sends. A list of name and version lines fills the queue,
 * and each file's response is stored and entered in an index on disk. A new object compares the
 * next list with that index, which is how the tests imitate another run of the game.
 */
#include "shell/login/DownloadData.h"

#include "core/PlatformAPI.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/WaitingLayer.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace
{
engine::http::Response Body(std::string text)
{
    return {true, 200, std::move(text), ""};
}

class ResourceUpdate : public testing::Test
{
protected:
    ResourceUpdate()
    {
        driver.HostScene();
        subscriptions.Add({EVENT_RESOURCE_UPDATE_NEEDED, EVENT_RESOURCES_READY},
                          [this](stEventArg* arg) { events.push_back(arg->Type()); });
    }

    // What a new run of the game would fetch.
    static CDownloadData::Versions QueueFor(const std::string& list)
    {
        CDownloadData fresh;
        fresh.OnCheckUpdateCompleted(Body(list));
        return fresh.GetQueue();
    }

    void Store(const std::string& name, int version)
    {
        // Without this, a second call would have its list ignored, as an object takes in only one
        // until it is told to forget it.
        update.ForgetList();
        update.OnCheckUpdateCompleted(Body(name + "|" + std::to_string(version) + "\n"));
        update.onHttpRequestCompleted(name, Body("bytes"));
    }

    static std::string IndexPath() { return engine::files::writableFolder() + "allFiles.aps"; }

    Driver driver;
    CDownloadData update;
    EventSubscriptions subscriptions;
    std::vector<eEventType> events;
};

TEST_F(ResourceUpdate, QueuesWhatDiffersButOnAnOpenLastLineOnlyWhatIsNewer)
{
    Store("a.png", 5);
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(host::readFile(IndexPath()), std::string("\1\0\0\0\5\0a.png\5\0\0\0", 15));
    EXPECT_THAT(QueueFor("a.png|5\r\nb.png|1\r\n"), ElementsAre(Pair("b.png", 1)));
    // Version 5 is stored. A finished line asks for any other version, even the older 3, while the
    // same 3 without a line end asks for nothing and 6 is still fetched.
    EXPECT_THAT(QueueFor("a.png|3\n"), ElementsAre(Pair("a.png", 3)));
    EXPECT_THAT(QueueFor("a.png|3"), IsEmpty());
    EXPECT_THAT(QueueFor("a.png|6"), ElementsAre(Pair("a.png", 6)));
    EXPECT_THAT(QueueFor("\nno bar\n"), IsEmpty());
}

TEST_F(ResourceUpdate, NeverWritesOutsideItsFolderOrOverThePlayersFiles)
{
    for (const char* name : {"", "/tmp/frostmoor-absolute", "../up", "a/../../up", "a\\b", "a\tb", "allFiles.aps",
                             "./allFiles.aps", "frostmoor_116.aps", ".//frostmoor_116.aps/x"})
    {
        Store(name, 1);
        // The names are dropped when the list is read. Store delivers a body for them all the
        // same, and that must not create a file either, not even the index.
        EXPECT_THAT(update.GetQueue(), IsEmpty()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(engine::files::writableFolder()));

    Store("maps/a.png", 1);
    EXPECT_EQ(host::readFile(engine::files::writableFolder() + "maps/a.png"), "bytes");
}

TEST_F(ResourceUpdate, ACorruptIndexReadsAsEmpty)
{
    Store("a.png", 1);
    Store("b.png", 1);
    const std::string index = *host::readFile(IndexPath());
    // One index is a byte short, one a byte too long, and the last has its first four bytes
    // replaced by a huge number.
    for (const std::string& bad :
         {index.substr(0, index.size() - 1), index + "x", "\xff\xff\xff\x7f" + index.substr(4)})
    {
        ASSERT_TRUE(host::writeFile(IndexPath(), bad));
        // Both files are stored at version 1, so being queued again shows that nothing of the
        // index was used.
        EXPECT_EQ(QueueFor("a.png|1\nb.png|1\n").size(), 2u);
    }
}

TEST_F(ResourceUpdate, ASecondListIsReadyOnlyOnceAllFilesAreStored)
{
    update.OnCheckUpdateCompleted(Body("a.png|1\n"));
    // The same list again while a.png is still outstanding must raise neither event.
    update.OnCheckUpdateCompleted(Body("a.png|1\n"));
    EXPECT_THAT(events, ElementsAre(EVENT_RESOURCE_UPDATE_NEEDED));

    update.onHttpRequestCompleted("a.png", Body("bytes"));
    // b.png is not stored, yet no second update is announced, because this object has already
    // taken in its list.
    update.OnCheckUpdateCompleted(Body("b.png|1\n"));
    EXPECT_THAT(events, ElementsAre(EVENT_RESOURCE_UPDATE_NEEDED, EVENT_RESOURCES_READY));
}

TEST_F(ResourceUpdate, AnotherAreasListIsReadAfresh)
{
    Store("a.png", 1);
    update.ClearAllFilesData();
    // The same list would be ignored here without the clearing, and there would be no second
    // update event.
    update.OnCheckUpdateCompleted(Body("a.png|1\n"));
    EXPECT_THAT(events, ElementsAre(EVENT_RESOURCE_UPDATE_NEEDED, EVENT_RESOURCE_UPDATE_NEEDED));
}

TEST_F(ResourceUpdate, TheVersionCheckStopsOnlyForAFlagOfThisVersion)
{
    const std::string version = CPlatformAPI::GetSourVersion();
    // For this version, flags 1 and 2 stop the check, the latter also on a last line without an
    // end, and 3 lets it go on. A 2 for another version has no effect.
    const std::pair<std::string, bool> tables[] = {{version + "|1\n", false},
                                                   {"0.0.1|0\n" + version + "|2", false},
                                                   {version + "|3\n", true},
                                                   {"0.0.1|2\n", true}};
    for (const auto& [table, goesOn] : tables)
    {
        update.OnCheckVersionCompleted(Body(table));
        // goesOn compares as 0 or 1, so going on means exactly one waiting message, also after the
        // table before it went on.
        EXPECT_EQ(CWaitingLayer::SharedWaitingLayer()->GetMsgCount(), goesOn) << table;
    }
}
} // namespace
