/*
 * Asks the server for a page of the ranking and keeps the answer as rows sorted by rank. Replies
 * come in through OnMessage, which hands them to OnPage; listeners then learn the outcome from
 * events. Registration as a network delegate lasts exactly as long as the object.
 */
#include "pvp/ranking/PvpSortDataList.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Reply.h"
#include "platform/host/Fresh.h"
#include "pvp/division/Protocol.h"

#include <iterator>

CPvpSortDataList* CPvpSortDataList::SharedPvpSortData()
{
    static fresh::Renewable<CPvpSortDataList> shared([](void* at) { return new (at) CPvpSortDataList; });
    return shared.Get();
}

CPvpSortDataList::CPvpSortDataList()
{
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this);
}

CPvpSortDataList::~CPvpSortDataList()
{
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this);
}

bool CPvpSortDataList::RequestPvpSortData(int page)
{
    // Ranks count from 1 and both ends are included: page 2 asks for 21 to 30.
    SendRequest(kCmdGetPvpRanking, {{"begin", page * kPageSize + 1}, {"end", (page + 1) * kPageSize}});
    return true;
}

const CPvpSortData* CPvpSortDataList::GetRowByRank(int rank) const
{
    const auto found = rows.find(rank);
    return found == rows.end() ? nullptr : &found->second;
}

const CPvpSortData* CPvpSortDataList::GetRowAt(int index) const
{
    if (index < 0 || index >= std::ssize(rows))
        return nullptr;
    // Steps through the map from its start, which is cheap for one page of rows.
    return &std::next(rows.begin(), index)->second;
}

bool CPvpSortDataList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply, {{kCmdGetPvpRanking, &CPvpSortDataList::OnPage}});
}

// An entry that lacks a needed field is skipped, so a page can hold fewer rows than the server
// sent.
void CPvpSortDataList::AddRow(const ISFSObject& entry)
{
    const ISFSObject& player = entry.GetSFSObject("user_info");
    if (!entry.Has("rank") || !player.HasAll({"uid", "nick", "honor", "level", "pvp_level", "pet_list",
                                              "attack_win_ratio", "defend_win_ratio"}))
        return;
    CPvpSortData row;
    row.rank = entry.GetInt("rank");
    row.ReadProfile(player);
    row.pvpLevel = player.GetInt("pvp_level");
    // Arrives as a fraction and is kept in percent: 0.5 becomes 50.
    row.attackWinRatio = player.GetDouble("attack_win_ratio") * 100;
    row.defendWinRatio = player.GetDouble("defend_win_ratio") * 100;
    row.ReadTeam(player.GetSFSArray("pet_list"));
    row.ReadBigBoss(player);
    // If a rank comes twice, the later entry replaces the earlier one.
    rows[entry.GetInt("rank")] = std::move(row);
}

void CPvpSortDataList::OnPage(const ISFSObject& reply)
{
    if (!Succeeded(reply, {{kStatusSeasonEnding, kTipSeasonSettling}, {kStatusSeasonSettling, kTipSeasonSettling}}))
    {
        if (IsGenericError(StatusOf(reply)))
            SendEvent(EVENT_PVP_REQUEST_FAILED);
        return;
    }
    if (!reply.Has("list"))
        return;
    const ISFSArray& list = reply.GetSFSArray("list");
    // Past the end of the ranking the old rows stay, so the page on show remains valid.
    if (list.Empty())
        return SendEvent(EVENT_PVP_RANK_PAGE_EMPTY);
    // From here on, pets borrowed from the old rows are gone. The event below is therefore sent
    // even if no entry could be read, so that listeners let go of them.
    ClearData();
    for (const sfs::Value& entry : list)
        AddRow(entry.AsObject());
    SendEvent(EVENT_PVP_RANK_PAGE_ARRIVED);
}
