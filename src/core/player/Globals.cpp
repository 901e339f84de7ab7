/*
 * Reads tuning values by name from the shared config tables and turns them into ints for the
 * rules.
 */
#include "core/player/Globals.h"

#include "core/config/ConfigDataMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>

const CConfigTables& GameTables()
{
    return *CConfigDataMgr::SharedPetDataConfigMgr();
}

float GlobalValue(std::string_view name)
{
    return GameTables().GlobalValue(name);
}

int GlobalInt(std::string_view name)
{
    return TruncateToInt(GlobalValue(name));
}

int TruncateToInt(double value)
{
    // NaN is tested first because clamp would pass it on to the cast, which is undefined for it.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}
