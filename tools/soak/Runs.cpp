/*
 * Plays the game through a Monkey in three loops, each a series of rounds with GoesOn asked before
 * every round. Checks do not return failures: they record them with GoogleTest, and GoesOn reads
 * that record, so a failing round still runs to its end. The faults loop upsets the connection or
 * the app, logs in again and compares what the client holds with the server's player. The replies
 * loop gathers real replies through ReplyCollector, alters them with Mutated and hands them
 * straight to the client's network manager.
 */
#include "tools/soak/Runs.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/host/Text.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "ui/boxes/MessageBox.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
using sfs::Value;

// A hang ends the run through the alarm signal.
bool GoesOn()
{
    // A new alarm replaces the pending one, so the limit covers one round of a loop and not the
    // whole run.
    constexpr unsigned kLongestStepSeconds = 300;
    alarm(kLongestStepSeconds);
    return !testing::Test::HasFailure();
}

void Play(Monkey& monkey, int inputs)
{
    for (; inputs > 0; --inputs)
        monkey.Act();
}

void ExpectAWayHome(Monkey& monkey)
{
    // A failed search is recorded rather than thrown, so the caller's round goes on and GoesOn
    // stops the loop afterwards.
    if (monkey.FindTheWayHome())
        return;
    test::Game& game = monkey.Game();
    game.driver.Screenshot("stuck");
    ADD_FAILURE() << "the player cannot leave this screen (build/screens/Screen-stuck.png):\n" << game.driver.Texts();
}

void StartAfresh(test::Game& game)
{
    engine::keyboard::close();
    CMessageBoxLayer::ShareMessageBoxLayer()->RemoveAllBox();
    game.LogInAgain();
}

void CauseFault(Monkey& monkey)
{
    test::Game& game = monkey.Game();
    constexpr server::Fault kRequestFaults[] = {server::Fault::Ignore, server::Fault::Drop,
                                                server::Fault::WithholdReply, server::Fault::ApplyThenDrop};
    // Rolls 0, 1 and 2 each pick one special fault; 3 to 9, seven in ten, make a request fail.
    const int roll = monkey.Below(10);
    if (roll == 0)
        game.server.Kick(game.uid);
    else if (roll == 1)
        game.server.DropConnections();
    else if (roll == 2)
    {
        engine::input::touchCancelled();
        engine::keyboard::close();
        game.application.onBackground();
        game.driver.Wait(monkey.Below(5));
        game.application.onForeground();
    }
    else
    {
        game.server.FailNext(server::kAnyCommand, monkey.OneOf(kRequestFaults));
        // Until a request meets the fault, or the game ends and a new one starts.
        const int restarts = monkey.Restarts();
        // The restart test stands first so that the request count is read only while the same game
        // goes on. The loop has no limit of its own: if no request is ever made, the alarm set in
        // GoesOn ends it.
        for (const size_t before = game.server.RequestCount();
             monkey.Restarts() == restarts && game.server.RequestCount() == before;)
            monkey.Act();
    }
}

void ExpectAgreement(server::Player& player)
{
    EXPECT_EQ(BaseData().GetCoins(), player.Var("golds"));
    EXPECT_EQ(BaseData().GetDiamond(), player.Var("diamonds"));
    const std::vector<CPetData> stored = server::AllPets(player);
    // Equal counts catch a pet that only the client has; the loop below catches one that only the
    // server has or that differs.
    EXPECT_EQ(PetList().ownedPets.size(), stored.size());
    const auto growth = [](const CPetData& pet) {
        return std::tuple(pet.level.Get(), pet.star.Get(), pet.rebirthCount.Get(), pet.passiveSkills, pet.equipGrades,
                          pet.equipLevels);
    };
    for (const CPetData& pet : stored)
    {
        const CPetData* known = PetList().GetPetDataByUid(pet.petUid);
        EXPECT_TRUE(known && growth(*known) == growth(pet)) << "pet " << pet.petUid;
    }
    // Goes through the configured items rather than either side's holdings, so that an item only
    // one side has is compared too.
    for (const CItemConfig& item : ConfigRows<CItemConfig>())
        EXPECT_EQ(Warehouse().GetItemCountByUid(item.uid), server::ItemCount(player, item.uid)) << "item " << item.uid;
}

// Keeps a few real replies of each command, successes before refusals.
class ReplyCollector : public CNetworkDelegate
{
public:
    ReplyCollector() { Listen(); }
    // Again in each game started.
    void Listen() { CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this); }
    ~ReplyCollector() override { CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this); }

    bool OnMessage(const std::string& command, const ISFSObject& reply) override
    {
        constexpr size_t kKept = 8;
        // The first reply of a command is kept whatever its size, later ones only with more than
        // one key and while there are fewer than eight. An entry is therefore never left empty,
        // which SoakReplies needs when it picks a sample.
        if (listening && (replies[command].empty() || (replies[command].size() < kKept && reply.Size() > 1)))
            replies[command].push_back(reply);
        return false;
    }

    std::map<std::string, std::vector<ISFSObject>> replies;
    // Off while made-up replies are being sent, so that they do not become samples themselves.
    bool listening = true;
};

Value StrangeValue(Monkey& monkey)
{
    static const Value kStrange[] = {0,
                                     -1,
                                     1,
                                     255,
                                     65536,
                                     INT32_MAX,
                                     INT32_MIN,
                                     INT64_MAX,
                                     INT64_MIN,
                                     1e300,
                                     -0.5f,
                                     NAN,
                                     true,
                                     "",
                                     "%s%n../x",
                                     std::string(3000, '9'),
                                     "\xff\xfe",
                                     sfs::Array(),
                                     sfs::Array{1, "a", sfs::Object()},
                                     sfs::Object(),
                                     Value()};
    return monkey.OneOf(kStrange);
}

// With one thing changed, at any depth.
Value Mutated(const Value& value, Monkey& monkey)
{
    // Eleven times in twelve the change goes into one entry of the object; otherwise the whole
    // object gives way to a strange value. For {a: {b: 1}} the path may be a, then b, then the
    // plain 1, giving {a: {b: -1}}.
    if (const ISFSObject& object = value.AsObject(); !object.Empty() && monkey.Below(12) != 0)
    {
        ISFSObject copy = object;
        const auto& [key, inner] = *std::next(object.begin(), monkey.Below(object.Size()));
        if (monkey.Below(4) == 0)
            copy.Remove(key);
        else
            copy.Put(key, Mutated(inner, monkey));
        return copy;
    }
    // An array keeps its length and order: with changed = 1, [5, 6, 7] becomes [5, something else,
    // 7].
    if (const ISFSArray& array = value.AsArray(); !array.Empty() && monkey.Below(8) != 0)
    {
        ISFSArray copy;
        const size_t changed = monkey.Below(array.Size());
        for (size_t i = 0; i < array.Size(); ++i)
            copy.Add(i == changed ? Mutated(array.Get(i), monkey) : array.Get(i));
        return copy;
    }
    // Plain values and empty containers end the descent here. The pick may equal the old value, so
    // a change can leave the reply as it was.
    return StrangeValue(monkey);
}
} // namespace

std::string SoakInputs(Monkey& monkey, long count)
{
    int returns = 0;
    for (; monkey.Inputs() < count && GoesOn(); ++returns)
    {
        // Between 50 and 449 inputs. The count is looked at only between rounds, so the last round
        // may run past it.
        Play(monkey, 50 + monkey.Below(400));
        ExpectAWayHome(monkey);
    }
    return host::format("%ld inputs, %d returns home, %zu requests, %d restarts", monkey.Inputs(), returns,
                        monkey.Requests(), monkey.Restarts());
}

std::string SoakFaults(Monkey& monkey, long count)
{
    long faults = 0;
    for (; faults < count && GoesOn(); ++faults)
    {
        Play(monkey, monkey.Below(30));
        CauseFault(monkey);
        Play(monkey, monkey.Below(20));
        ExpectAWayHome(monkey);
        // Fetched after the play above, which may have ended one game and started another.
        test::Game& game = monkey.Game();
        StartAfresh(game);
        // The day's sign-in may have paid out after the warehouse was listed.
        Warehouse().RequestData(ITEM_ALL, true);
        // The comparison must come after this, when the warehouse request has had its chance to be
        // answered.
        game.Settle();
        game.WithPlayer(ExpectAgreement);
    }
    return host::format("%ld faults, %ld inputs, %d restarts", faults, monkey.Inputs(), monkey.Restarts());
}

std::string SoakReplies(Monkey& monkey, long count)
{
    constexpr int kRepliesPerLogin = 250;
    ReplyCollector collector;
    // A made-up reply may well name a picture that there is not.
    engine::setMissingHandler({});
    monkey.AfterEachRestart([&collector] {
        engine::setMissingHandler({});
        collector.Listen();
    });
    // Logs in with the collector already listening, so that the replies to the login can serve as
    // samples too.
    StartAfresh(monkey.Game());
    long sent = 0;
    while (sent < count && GoesOn())
    {
        collector.listening = true;
        Play(monkey, 150);
        collector.listening = false;
        // Batches are finished once begun: a count of 300 sends 500 replies.
        for (int i = 0; i < kRepliesPerLogin; ++i, ++sent)
        {
            const auto& [command, samples] = monkey.OneOf(collector.replies);
            Value reply = monkey.OneOf(samples);
            // One to three changes, each made to the result of the one before, so a later change
            // can undo or swallow an earlier one.
            for (int changes = 1 + monkey.Below(3); changes > 0; --changes)
                reply = Mutated(reply, monkey);
            CNetworkMgr::SharedNetWorkMgr()->OnReciveLogicMessage(command, reply.AsObject());
            // The tips that the replies raise would soon bury the screens that should be trying them out.
            CloseShownBox(BOX_LABEL_TIPS);
            // Acts on i = 0, 3, up to 249, which is 84 inputs among the 250 replies, so that
            // screens get used with the altered data in place.
            if (i % 3 == 0)
                monkey.Act();
        }
        // A new login follows each batch, so that the next samples are gathered in a fresh session
        // and not on top of the altered data.
        StartAfresh(monkey.Game());
    }
    // The handler holds a reference to the local collector and must be gone before the collector
    // is destroyed.
    monkey.AfterEachRestart({});
    return host::format("%ld replies of %zu commands, %d restarts", sent, collector.replies.size(), monkey.Restarts());
}
