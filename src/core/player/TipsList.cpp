/*
 * Files the rows of the tips table by kind and uid, and finds them by uid or at random. Both
 * lookups go through Rows(), which refiles when the tables' revision has moved on.
 */
#include "core/player/TipsList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/TipsConfig.h"
#include "platform/host/Clock.h"
#include "platform/host/Random.h"

CTipsList::CTipsList() : IClientDataInterface(DATA_TIPS_LIST) {}

const CTipsList::RowsByType& CTipsList::Rows() const
{
    const std::uint64_t revision = CConfigDataMgr::SharedPetDataConfigMgr()->Revision();
    // The maps keep pointers to table rows, so a reference from here should not be held across a
    // table change.
    if (builtRevision == revision)
        return rowsByType;
    builtRevision = revision;
    for (auto& rows : rowsByType)
        rows.clear();
    for (const CTipsConfig& row : ConfigRows<CTipsConfig>())
        if (row.tipsType < TIPS_TYPE_COUNT)
            rowsByType[row.tipsType][row.uid] = &row;
    return rowsByType;
}

const CTipsConfig* CTipsList::GetNoticeTipsByUid(int tipsUid) const
{
    // Searches the kinds in enum order, not just the notices.
    for (const auto& rows : Rows())
        if (const auto found = rows.find(tipsUid); found != rows.end())
            return found->second;
    return nullptr;
}

const CTipsConfig* CTipsList::GetRandHelpTips() const
{
    const auto& rows = Rows()[TIPS_HELP];
    // Without this return, the modulo below would divide by zero.
    if (rows.empty())
        return nullptr;
    host::seedRandom(static_cast<uint32_t>(host::nowSeconds()));
    return std::next(rows.begin(), host::random() % std::ssize(rows))->second;
}
