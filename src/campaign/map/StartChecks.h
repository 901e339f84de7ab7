// What is checked before a battle or a quick-clear is asked for. A check that fails tells the player why.
#pragma once

// Of the current PvE team.
bool CheckTeamIsComplete();
bool CheckSweet(long long cost);

// Today's attempts at an explore chapter: its daily limit and both bonuses.
long long ExploreAttempts(int chapterUid, int dailyLimit);
