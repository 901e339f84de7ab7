// The named values of the global table, which tune the rules. A name that the table lacks reads as 0.
#pragma once

#include <string_view>

class CConfigTables;

// The game's tables.
const CConfigTables& GameTables();

float GlobalValue(std::string_view name);
// Truncated toward zero.
int GlobalInt(std::string_view name);

// Truncates toward zero. What an int cannot hold is clamped, and NaN is 0, since tables can hold anything.
int TruncateToInt(double value);
