// The rows of the tips table, filed by kind. It holds nothing from the server.
#pragma once

#include "core/player/ClientDataInterface.h"

#include <array>
#include <cstdint>
#include <map>

class CTipsConfig;

class CTipsList : public IClientDataInterface
{
public:
    // Also the button layout of the box that shows the row.
    enum eTipsType : int
    {
        TIPS_HELP = 0,
        TIPS_NOTICE = 1,
        TIPS_QUESTION = 2, // yes and no
        TIPS_PLAIN = 3,
        TIPS_CONFIRM = 4, // one button
        TIPS_TYPE_COUNT
    };

    CTipsList();
    void ClearData() override {}

    const CTipsConfig* GetNoticeTipsByUid(int tipsUid) const;
    const CTipsConfig* GetRandHelpTips() const;

private:
    using RowsByType = std::array<std::map<int, const CTipsConfig*>, TIPS_TYPE_COUNT>;
    // Built anew whenever the tables have changed since.
    const RowsByType& Rows() const;

    mutable RowsByType rowsByType;
    mutable std::uint64_t builtRevision = 0;
};
