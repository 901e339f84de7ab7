#include "server/world/Game.h"

#include "core/config/ConfigTables.h"
#include "core/net/Signature.h"
#include "core/net/Status.h"
#include "platform/host/Clock.h"
#include "platform/host/Digest.h"
#include "platform/host/Log.h"
#include "platform/sfs/Codec.h"
#include "server/world/Secrets.h"

#include <algorithm>
#include <limits>

namespace server
{
namespace
{

// A player who wrote this much of the store's log since it last started again waits for it once it is long. At a
// request every 100 ms a player needs some ten seconds of requests to write so much.
constexpr int kPagesOfAHeavyWriter = 500;

constexpr const char* kStoreName = "server.sqlite";
constexpr std::size_t kSaltLength = 13;

std::unique_ptr<CConfigTables> LoadTables(const std::filesystem::path& folder)
{
    auto tables = std::make_unique<CConfigTables>();
    if (!tables->LoadCaches(folder))
        throw std::runtime_error("the tables in " + folder.string() + " are missing or damaged");
    return tables;
}

Object WithStatus(int status, const Object& keys = {})
{
    return Object{{"status", status}}.PutAll(keys);
}

// A player's document of the stamps: "run", the number of the clock in use, "device", what stands for the device that
// it runs on, and "forgotten", the newest stamp of that clock among the requests whose replies have been let go of.
// "earlier" holds the run and the newest forgotten stamp of the clocks of other devices, by device, and "runs" the
// number of clocks so far.
constexpr const char* kStamps = "request stamps";
// As many as an account remembers devices.
constexpr Json::ArrayIndex kEarlierClocksKept = 8;

// Takes in the newest stamps of each clock among the replies just let go of.
void Forget(Json::Value& stamps, const std::map<int, std::int64_t>& letGo)
{
    for (const auto& [run, newest] : letGo)
    {
        Json::Value* clock = run == stamps.get("run", 0).asInt() ? &stamps : nullptr;
        for (Json::Value& other : stamps["earlier"])
            if (other["run"].asInt() == run)
                clock = &other;
        // Otherwise from before the stamps were kept by device, or from a clock too long unused.
        if (clock && newest > clock->get("forgotten", -1).asInt64())
            (*clock)["forgotten"] = Json::Int64(newest);
    }
}

// When the client made the request, by its own clock, in microseconds. Values out of the range that a client sends are
// held to it, so that no sum overflows.
std::int64_t StampOf(const Object& request)
{
    constexpr std::int64_t kLatestSecond = std::numeric_limits<std::int32_t>::max();
    return std::clamp<std::int64_t>(request.GetLong("ts"), 0, kLatestSecond) * host::kMicrosPerSecond +
           std::clamp<std::int64_t>(request.GetLong("tsNano_for_reconnect"), 0, host::kMicrosPerSecond - 1);
}

} // namespace

void TakeUpClock(Player& player, const std::string& device)
{
    Json::Value& stamps = player.State(kStamps);
    if (stamps.isMember("run") && stamps["device"].asString() == device)
        return;
    Json::Value& earlier = stamps["earlier"];
    if (stamps.isMember("run"))
    {
        Json::Value& clock = earlier[stamps["device"].asString()] = Json::objectValue;
        clock["run"] = stamps["run"];
        if (stamps.isMember("forgotten"))
            clock["forgotten"] = stamps["forgotten"];
    }
    Json::Value taken;
    if (!earlier.removeMember(device, &taken))
    {
        taken["run"] = std::max(stamps.get("runs", 0).asInt(), stamps.get("run", 0).asInt()) + 1;
        stamps["runs"] = taken["run"];
    }
    stamps["run"] = taken["run"];
    stamps["device"] = device;
    if (taken.isMember("forgotten"))
        stamps["forgotten"] = taken["forgotten"];
    else
        stamps.removeMember("forgotten");
    while (earlier.size() > kEarlierClocksKept)
        earlier.removeMember(std::ranges::min(earlier.getMemberNames(), {},
                                              [&](const std::string& key) { return earlier[key]["run"].asInt(); }));
}

Game::Game(Options itsOptions)
    : options(std::move(itsOptions)), tables(LoadTables(options.servedFolder)),
      store(options.dataFolder.empty() ? options.dataFolder : options.dataFolder / kStoreName),
      dice(options.randomSeed.value_or(std::random_device()()))
{
    registry.passwords = &passwords;
    AddAllFeatures(registry);
    if (options.extraFeature)
        options.extraFeature(registry);
    Transact([this](World& world) { SeedOnce(world); });
}

Game::~Game() = default;

void Game::SeedOnce(World& world)
{
    Json::Value& stored = world.Shared("signing salt");
    if (stored.isNull())
    {
        stored = RandomToken().substr(0, kSaltLength);
        for (int uid = kFirstOtherUid; uid < kFirstAccountUid; ++uid)
            world.CreatePlayer(uid, Profile::Other);
        for (const auto& seed : registry.worldSeeders)
            seed(world);
    }
    salt = stored.asString();
    if (Json::Value& indexed = world.Shared("players indexed"); !indexed.asBool())
    {
        world.IndexAllPlayers();
        indexed = true;
    }
}

Outbox Game::Transact(const std::function<void(World&)>& work)
{
    Store::Transaction transaction(store);
    World world(store, registry, *tables, dice);
    work(world);
    Outbox outbox = world.Save();
    transaction.Commit();
    return outbox;
}

bool Game::RunHashed(const std::shared_ptr<Hashed>& hashed, const std::function<void()>& work,
                     std::function<void()> made, HashWait* waiting)
{
    // Only for this work: whatever else runs under the lock hashes in place.
    struct Lend
    {
        explicit Lend(PasswordLimits& itsLimits, Hashed* hashes, bool& itsMayWait)
            : limits(itsLimits), mayWait(itsMayWait)
        {
            limits.ready = hashes;
            mayWait = true;
        }
        ~Lend()
        {
            limits.ready = nullptr;
            limits.hashedPending.clear();
            mayWait = false;
        }
        PasswordLimits& limits;
        bool& mayWait;
    };
    try
    {
        const Lend lent(passwords, hashed.get(), mayWaitForTheLog);
        work();
        for (const std::string& account : passwords.hashedPending)
            passwords.hashed.Count(account);
        return true;
    }
    catch (const HashNeeded& needed)
    {
        if (waiting)
            *waiting = {needed.uid, needed.guess};
        if (options.hashMade)
            made = [hook = options.hashMade, then = std::move(made)] { hook(then); };
        hasher.Make(needed, hashed, std::move(made));
        return false;
    }
    catch (const LogTooLong&)
    {
        store.AfterCheckpoint(std::move(made));
        return false;
    }
}

Game::Answer Game::Serve(int uid, const std::string& command, const Object& request)
{
    // The pause that lets the log start again is taken by those who wrote it: the others are served meanwhile.
    if (const auto heavy = written.find(uid); mayWaitForTheLog && store.LogIsLong() && heavy != written.end() &&
                                              writtenSince == store.LogStarts() &&
                                              heavy->second >= kPagesOfAHeavyWriter)
        throw LogTooLong{};
    if (!IsSigned(command, request))
        return {WithStatus(kStatusBadSignature)};

    // A request sent again is the same in every byte, its time to the microsecond included. Digested as its bytes are
    // made, since a request may be megabytes: made whole, then copied behind its command, one of 3.8 MB took the
    // network thread 9 to 13 ms on a busy machine besides the digest's 6 ms.
    host::Md5 digest;
    digest.Add(command);
    sfs::EncodeObject(request, [&digest](std::string_view piece) { digest.Add(piece); });
    const std::string requestId = digest.Hex();
    const auto stored = store.FindReply(uid, requestId);
    if (!stored)
        return Apply(uid, command, request, requestId);

    Object reply = sfs::DecodeObject(*stored).Put("is_reconnect_flag", 1);
    if (reply.Has("server_time"))
        reply.Put("server_time", sfs::Long(host::nowSeconds())); // the old one would set the client's clock back
    return {reply};
}

Game::Answer Game::Execute(int uid, const std::string& command, const Object& request)
{
    return Apply(uid, command, request, {});
}

Game::Answer Game::Apply(int uid, const std::string& command, const Object& request, const std::string& requestId)
try
{
    const auto entry = registry.commands.find(command);
    if (entry == registry.commands.end())
        return {WithStatus(kStatusSystemError)};

    Answer answer;
    const std::uint64_t starts = store.LogStarts();
    const int pages = store.LogPages();
    answer.outbox = Transact([&](World& world) {
        Player& player = world.GetPlayer(uid);
        Json::Value& stamps = player.State(kStamps);
        const std::int64_t stamp = StampOf(request);
        // It may be one whose reply is gone, sent again. The client's stamps only go forward, so an honest client
        // never sends a new request that is no newer than one from before the oldest reply kept, whatever its clock.
        if (!requestId.empty() && stamp <= stamps.get("forgotten", -1).asInt64())
            throw Refusal{kStatusBadSignature};
        answer.reply = WithStatus(kStatusOk, entry->second.handler(player, request));
        if (answer.reply.GetInt("status") == kStatusOk)
            player.Announce(command);
        if (requestId.empty())
            return;
        Forget(stamps,
               store.KeepReply(uid, requestId, stamps.get("run", 0).asInt(), stamp, sfs::EncodeObject(answer.reply)));
    });
    if (writtenSince != store.LogStarts())
    {
        written.clear();
        writtenSince = store.LogStarts();
    }
    written[uid] += store.LogPages() - (starts == store.LogStarts() ? pages : 0);
    return answer;
}
catch (const Refusal& refusal)
{
    return {WithStatus(refusal.status, refusal.details)};
}
catch (const std::exception& error)
{
    host::logError("server", command + " failed: " + error.what());
    return {WithStatus(kStatusSystemError)};
}

bool Game::IsSigned(const std::string& command, const Object& request) const
{
    const auto entry = registry.commands.find(command);
    if (entry == registry.commands.end())
        return true; // its check string is not known, and it will be answered as unknown
    std::string check;
    for (const std::string& key : entry->second.checkKeys)
        check += (check.empty() ? "" : "&") + std::to_string(request.GetLong(key));
    return SameSecret(request.GetUtfString("tsh"), RequestSignature(check, request.GetLong("ts"), salt));
}

} // namespace server
