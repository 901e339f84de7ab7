#include "core/player/TipsList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/TipsConfig.h"
#include "platform/host/Clock.h"
#include "platform/host/Random.h"

CTipsList::CTipsList() : IClientDataInterface(DATA_TIPS_LIST)
{
    for (const CTipsConfig& row : ConfigRows<CTipsConfig>())
        if (row.tipsType < TIPS_TYPE_COUNT)
            rowsByType[row.tipsType][row.uid] = &row;
}

const CTipsConfig* CTipsList::GetNoticeTipsByUid(int tipsUid) const
{
    for (const auto& rows : rowsByType)
        if (const auto found = rows.find(tipsUid); found != rows.end())
            return found->second;
    return nullptr;
}

const CTipsConfig* CTipsList::GetRandHelpTips() const
{
    const auto& rows = rowsByType[TIPS_HELP];
    if (rows.empty())
        return nullptr;
    host::seedRandom(static_cast<uint32_t>(host::nowSeconds()));
    return std::next(rows.begin(), host::random() % std::ssize(rows))->second;
}
