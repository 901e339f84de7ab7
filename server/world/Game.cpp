#include "server/world/Game.h"

#include "core/config/ConfigTables.h"
#include "core/net/Signature.h"
#include "core/net/Status.h"
#include "platform/host/Clock.h"
#include "platform/host/Digest.h"
#include "platform/host/Log.h"
#include "platform/sfs/Codec.h"
#include "server/world/Secrets.h"

namespace server
{
namespace
{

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

} // namespace

Game::Game(Options itsOptions)
    : options(std::move(itsOptions)), tables(LoadTables(options.servedFolder)),
      store(options.dataFolder.empty() ? options.dataFolder : options.dataFolder / kStoreName),
      dice(options.randomSeed.value_or(std::random_device()()))
{
    registry.failedLogins = &failedLogins;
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

Game::Answer Game::Serve(int uid, const std::string& command, const Object& request)
{
    if (!IsSigned(command, request))
        return {WithStatus(kStatusBadSignature)};

    // A request sent again is the same in every byte, its time to the microsecond included.
    const std::string requestId = host::md5Hex(command + sfs::EncodeObject(request));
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
    answer.outbox = Transact([&](World& world) {
        Player& player = world.GetPlayer(uid);
        answer.reply = WithStatus(kStatusOk, entry->second.handler(player, request));
        if (answer.reply.GetInt("status") == kStatusOk)
            player.Announce(command);
        if (!requestId.empty())
            store.KeepReply(uid, requestId, sfs::EncodeObject(answer.reply));
    });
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
