// Finds the mistakes in a set of tables that the game would pass over in silence.
#pragma once

#include "tools/bake/tables/Sources.h"

class CConfigTables;

namespace bake
{
// `tables` holds the parsed `rows`.
void CheckTables(const CConfigTables& tables, const std::vector<SourceRow>& rows, Problems& problems);
} // namespace bake
