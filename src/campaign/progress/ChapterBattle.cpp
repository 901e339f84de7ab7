// What a section's battle takes from the campaign: its star conditions, its enemy team and its scripted fills.
#include "campaign/progress/ChapterList.h"

#include "battle/rules/BattleSources.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::pair<int, const char*> kConditionIcons[] = {
    {0, "icon_object_18.png"},  {1, "ingame_icon_05.png"},  {2, "icon_object_06.png"},  {6, "ingame_icon_12.png"},
    {7, "ingame_icon_11.png"},  {8, "ingame_icon_10.png"},  {10, "ingame_icon_06.png"}, {11, "ingame_icon_07.png"},
    {12, "icon_object_10.png"}, {13, "ingame_icon_09.png"}, {14, "ingame_icon_08.png"}, {15, "ingame_icon_15.png"},
    {16, "ingame_icon_16.png"}, {17, "ingame_icon_17.png"}, {18, "ingame_icon_18.png"}, {19, "ingame_icon_19.png"},
    {20, "ingame_icon_20.png"},
};

using ConditionList = std::vector<int> CChapterConfig::*;

// `byStars` names the list for 0, 1, 2... stars. A section that has all its stars uses the all-star list instead.
CChapterList::StarConditions ConditionsOf(const CSectionData* section, unsigned char stars,
                                          std::initializer_list<ConditionList> byStars)
{
    CChapterList::StarConditions rows;
    // Tested before the table's length, because the all-star case does not use the table. With
    // three stars of three and a table of three entries, index 3 would otherwise be out of range
    // and the result empty.
    const bool hasAllStars = section && stars == section->config->sectionStarCount;
    if (!section || (!hasAllStars && stars >= byStars.size()))
        return rows;
    const ConditionList list = hasAllStars ? &CChapterConfig::allStarCondition : byStars.begin()[stars];
    // A uid without a config row is dropped, so later conditions move up and the result may be
    // shorter than the list.
    for (const int uid : section->config->*list)
        if (const auto* row = FindConfig<CStarConditionConfig>(uid))
            rows.push_back(row);
    return rows;
}

int AtOrZero(const std::vector<int>& list, std::size_t index)
{
    return index < list.size() ? list[index] : 0;
}
} // namespace

// Looks one star ahead: 0 stars gives the one-star list and 2 stars the three-star list.
CChapterList::StarConditions CChapterList::GetStarCondConfigByUid(unsigned sectionUid, unsigned char stars) const
{
    return ConditionsOf(GetSectionDataByUid(sectionUid), stars,
                        {&CChapterConfig::oneStarCondition, &CChapterConfig::twoStarCondition,
                         &CChapterConfig::threeStarCondition, &CChapterConfig::allStarCondition});
}

// Looks at the star already won, so the table lags one place behind the one above; with 0 stars
// there is none, and the one-star list serves.
CChapterList::StarConditions CChapterList::GetStarCondConfigByFinishStar(unsigned sectionUid, unsigned char stars) const
{
    return ConditionsOf(
        GetSectionDataByUid(sectionUid), stars,
        {&CChapterConfig::oneStarCondition, &CChapterConfig::oneStarCondition, &CChapterConfig::twoStarCondition});
}

const char* CChapterList::GetStarCondIconByType(int conditionType)
{
    for (const auto& [type, icon] : kConditionIcons)
        if (type == conditionType)
            return icon;
    // A type missing from the table, such as 3, gets this general icon, so the result is never
    // null.
    return "icon_button_message.png";
}

float CChapterList::GetSectionDifficultyFactor() const
{
    const CSectionData* section = GetSectionDataByUid(currentSectionUid);
    if (!section)
        return 1;
    const int difficulty = section->config->sectionDifficulty;
    const int power = PetList().GetPVEAllCommand();
    // Tested before the power, so a section without difficulty gives 0 even for a team without
    // power.
    if (difficulty <= 0)
        return 0;
    if (power <= 0)
        return 1;
    // The settings are stored as tenths and ten-thousandths. If they were 10 and 10000, exponent
    // and scale would both be 1: difficulty 500 against power 1000 gives 0.5, and 2000 against
    // 1000 is cut from 2 to 1.
    const double exponent = GlobalValue("iGlobalDifficulty01") / 10.0;
    const double scale = GlobalValue("iGlobalDifficulty02") / 10000.0;
    const double factor = std::pow(static_cast<double>(difficulty) / power, exponent) * scale;
    return factor > 0 ? static_cast<float>(std::min(factor, 1.0)) : 0;
}

PetTeam& CChapterList::InitArmyTeamByUid(unsigned sectionUid)
{
    currentSectionUid = sectionUid;
    // The team holds plain pointers to pets that armyPets owns, so it is emptied before they are
    // destroyed.
    armyTeam.clear();
    armyPets.clear();
    const CChapterConfig* section = GetChapterConfigBySectionUid(sectionUid);
    for (std::size_t i = 0; section && i < section->petUid.size(); ++i)
    {
        // The uid list sets the length; a shorter level or generation list is filled up with 0.
        std::unique_ptr<CPetData> pet =
            MakeEnemyPet(section->petUid[i], AtOrZero(section->petLevel, i), AtOrZero(section->petGeneration, i));
        if (!pet)
            continue;
        // Slots count from 1 and keep the config's places: if the second of three pets cannot be
        // made, slots 1 and 3 are filled. The pointer must be taken before the move empties pet.
        armyTeam[static_cast<unsigned char>(i + 1)] = pet.get();
        armyPets.push_back(std::move(pet));
    }
    return armyTeam;
}

CChapterList::Fills CChapterList::GetFirstFillWhenBattleBegin(int sectionUid, bool isEnemy)
{
    return GetFillWithBout(sectionUid, 0, isEnemy);
}

CChapterList::Fills CChapterList::GetFillWithBout(int sectionUid, int bout, bool isEnemy)
{
    return RefreshRowsOf(sectionUid, bout, isEnemy);
}

const CRefreshPetConfig* CChapterList::GetFillWithRefreshUid(int refreshUid)
{
    return FindConfig<CRefreshPetConfig>(refreshUid);
}

const CSpecialCellConfig* CChapterList::GetSpecialCellConfigByUid(int specialUid)
{
    return FindConfig<CSpecialCellConfig>(specialUid);
}

int CChapterList::GetNextBoutSet(const CRefreshPetConfig* fill, int bout)
{
    // Without a fill, or with a boutSet of 0, the next bout follows: 3 leads to 4. A boutSet of 6
    // leads to 6 from any bout.
    return fill && fill->boutSet != 0 ? fill->boutSet : bout + 1;
}
