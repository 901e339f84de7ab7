// Every global value that the game reads. A missing one would silently read as 0.
#pragma once

#include <string_view>

namespace bake
{
// Separated by blanks.
inline constexpr std::string_view kRequiredGlobals =
    "fGlobalRank02 fGlobalRelifeAdvance iGlobalAttackFillRound iGlobalAttackFillRoundMin iGlobalAttackRefreshCount "
    "iGlobalBOSSChance iGlobalBTPEquip iGlobalBTPEquipRank iGlobalBTPEquipRankMax iGlobalBTPLevel01 iGlobalBTPLevel02 "
    "iGlobalBTPRank iGlobalBTPRankMax iGlobalBTPStar iGlobalBadAssBarMax iGlobalBadAssComboAdd iGlobalBadAssPVPAdd "
    "iGlobalBadAssTurnAdd iGlobalBattlePetCount iGlobalBuyEquipVIPLv iGlobalBuyMoneyLevelAdd iGlobalChainAttackAdd "
    "iGlobalDefenceFillRound iGlobalDefenceFillRoundMin iGlobalDefenceRefreshCount iGlobalDifficulty01 "
    "iGlobalDifficulty02 iGlobalEnemyDefenceMax iGlobalEnemyMax iGlobalEquipLvChance iGlobalFriendHelpReward "
    "iGlobalHelpReward iGlobalIndividualValues01 iGlobalIndividualValues02 iGlobalInduceBattleMax iGlobalLargeArmyFill "
    "iGlobalLargeEnemyFill iGlobalLargeFillMax iGlobalMediumArmyFill iGlobalMediumEnemyFill iGlobalMediumFillMax "
    "iGlobalOperationFunction01 iGlobalOperationFunction02 iGlobalPVPBuyDefence01 iGlobalPVPBuyDefence01cost "
    "iGlobalPVPBuyDefence02 iGlobalPVPBuyDefence02cost iGlobalPVPChance iGlobalPVPColddown iGlobalPVPColddownCost "
    "iGlobalPVPCost iGlobalPVPDivisionMax iGlobalPVPInformationShowInterval iGlobalPVPInformationShowLoop "
    "iGlobalPetAttribute01 iGlobalPetAttribute02 iGlobalPetLevelMax iGlobalPlayerHelpTimes iGlobalPlayerHelpTimesMin "
    "iGlobalRelifeMax iGlobalResetSkillCost iGlobalResetting01 iGlobalResetting02 iGlobalSmallArmyFill "
    "iGlobalSmallEnemyFill iGlobalSpecialStoreShowVIP iGlobalSpecialToyCost iGlobalSpecialToyDiamondShowVIP "
    "iGlobalSpecialToyItemCost iGlobalStar1Multi iGlobalStar2Multi iGlobalStar3Multi iGlobalStar4Multi "
    "iGlobalStar5Multi iGlobalSweetFullMax iGlobalSweetMax iGlobalSweetReloadTime iGlobalVIPButtonWeekDay "
    "iGlobalVIPMaxBattleSpeed";
} // namespace bake
