// The arithmetic and the dice of battle. Results are cut towards zero and stop at the ends of the int range, because
// chain bonuses compound and table values can be anything.
#pragma once

int Truncate(double value);
int PercentOf(int amount, double percent);
int AddSaturated(int first, int second);

// 0 to count - 1.
int DrawBelow(int count);
// True `percent` times in a hundred.
bool DrawPercent(int percent);
// Two fills within one second repeat the same draws.
void SeedFromClock();
