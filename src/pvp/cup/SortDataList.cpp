/*
 * Fetches the two season rankings and keeps their rows by rank. A request is sent only when the
 * wanted rows are absent or too old; otherwise the caller is told that it can draw at once.
 * Replies come in through OnMessage, are checked, stored and then announced by an event, on which
 * listeners read the rows with GetRow. The world ranking is replaced as a whole, while pages of
 * the team ranking are merged into what is there.
 */
#include "pvp/cup/SortDataList.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "core/player/Reply.h"
#include "platform/host/Clock.h"
#include "platform/host/Fresh.h"
#include "pvp/cup/Protocol.h"

namespace
{
constexpr long kSecondsKept = 600;

// Every failed reply gives false, but only a generic error is also announced by an event.
bool Accepted(const ISFSObject& reply)
{
    if (Succeeded(reply))
        return true;
    if (IsGenericError(StatusOf(reply)))
        SendEvent(EVENT_PVP_REQUEST_FAILED);
    return false;
}
} // namespace

CSortDataList* CSortDataList::SharedSortData()
{
    static fresh::Renewable<CSortDataList> shared([](void* at) { return new (at) CSortDataList; });
    return shared.Get();
}

CSortDataList::CSortDataList()
{
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this);
}

CSortDataList::~CSortDataList()
{
    // Without this the network manager would keep a pointer to a destroyed object.
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this);
}

bool CSortDataList::List::IsFresh() const
{
    // A list that is exactly 600 seconds old still counts as fresh.
    return host::nowSeconds() - fetchTime <= kSecondsKept;
}

void CSortDataList::List::Store(const ISFSArray& entries)
{
    for (const sfs::Value& value : entries)
    {
        const ISFSObject& entry = value.AsObject();
        const ISFSObject& player = entry.GetSFSObject("user_info");
        // An entry that lacks any of these fields is left out whole, so its rank stays absent and
        // GetRow gives null for it.
        if (!entry.Has("rank") || !player.HasAll({"uid", "nick", "honor", "level", "pvp_troop_id", "pve_pet1",
                                                  "pet_list", "attack_win_ratio", "defend_win_ratio"}))
            continue;
        auto row = std::make_shared<CSortData>();
        row->rank = entry.GetInt("rank");
        row->ReadProfile(player);
        row->ReadCard(player);
        row->ReadTeam(player.GetSFSArray("pet_list"));
        // The reply holds fractions, and decimals of the percentage are cut off: 0.617 becomes 61.
        row->attackWinRatio = TruncateToInt(player.GetDouble("attack_win_ratio") * 100);
        row->defendWinRatio = TruncateToInt(player.GetDouble("defend_win_ratio") * 100);
        // A new object takes the place of an older one with the same rank. The old one is not
        // altered, so a row on screen that shares it keeps consistent data.
        rows[row->rank] = row;
    }
    fetchTime = host::nowSeconds();
}

bool CSortDataList::RequestAllStarData()
{
    if (GetWorldCount() > 0 && lists[SORT_DATA_WORLD].IsFresh())
        return false;
    SendRequest(kCmdGetCupWorldRanking);
    return true;
}

bool CSortDataList::RequestTeamData(int rankStart, int rankEnd)
{
    // Only the first rank of the range is looked up and stands for the whole page: for ranks 21 to
    // 40 that is 21.
    if (GetRow(SORT_DATA_TEAM, rankStart) && lists[SORT_DATA_TEAM].IsFresh())
        return false;
    SendRequest(kCmdGetCupTeamRanking, {{"rank_start", rankStart}, {"rank_end", rankEnd}});
    return true;
}

std::shared_ptr<const CSortData> CSortDataList::GetRow(eSortDataType kind, int rank) const
{
    const auto found = lists[kind].rows.find(rank);
    return found == lists[kind].rows.end() ? nullptr : found->second;
}

bool CSortDataList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {{kCmdGetCupWorldRanking, &CSortDataList::OnWorldRanking},
                     {kCmdGetCupTeamRanking, &CSortDataList::OnTeamRanking}});
}

void CSortDataList::OnWorldRanking(const ISFSObject& reply)
{
    if (!Accepted(reply) || !reply.Has("list"))
        return;
    // Cleared only once the reply has passed the checks, so a refused one leaves the old rows.
    // Without clearing, a shorter list would keep old rows at its end and GetWorldCount would be
    // too high.
    ClearData(SORT_DATA_WORLD);
    lists[SORT_DATA_WORLD].Store(reply.GetSFSArray("list"));
    SendEvent(EVENT_PVP_WORLD_RANK_ARRIVED);
}

void CSortDataList::OnTeamRanking(const ISFSObject& reply)
{
    if (!Accepted(reply) || !reply.HasAll({"total_cnt", "list"}))
        return;
    // Set before the event goes out, because listeners work out their pages and rows from it.
    teamTotal = std::max(reply.GetInt("total_cnt"), 0);
    lists[SORT_DATA_TEAM].Store(reply.GetSFSArray("list"));
    SendEvent(EVENT_PVP_RANK_PAGE_ARRIVED);
}
