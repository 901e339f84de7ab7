// What the battle rules take from the player's data and the campaign's tables.
#pragma once

#include <memory>
#include <vector>

class CChapterConfig;
class CPetData;
class CRefreshPetConfig;
class CSpecialCellConfig;

// What the player's level adds to the team life and to each layer of wall.
int PlayerBaseLives();
int PlayerBaseDefend();

// Null when none is chosen.
const CPetData* PlayerPveBigBoss();
const CPetData* PlayerPvpBigBoss();
// An assistant helps in one battle, so taking it clears the choice.
std::unique_ptr<CPetData> TakeChosenAssistant();

// Null unless the chapter has that section.
const CChapterConfig* FindSection(unsigned chapterUid, unsigned sectionUid);
// The placements that a section scripts for one side and bout, in uid order. Bout 0 is the first fill.
std::vector<const CRefreshPetConfig*> RefreshRowsOf(int sectionUid, int bout, bool isEnemy);
// A pet of the campaign's enemies; null without a table row.
std::unique_ptr<CPetData> MakeEnemyPet(int petUid, int level, int rebirthCount);
// Null when the pet table lacks the cell's pet.
std::unique_ptr<CPetData> MakeSpecialPet(const CSpecialCellConfig& special);
