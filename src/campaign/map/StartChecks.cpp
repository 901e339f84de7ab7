/*
 * Compares the PvE team's size and the player's sweet balance with what is needed, and adds up
 * explore attempts.
 */
#include "campaign/map/StartChecks.h"

#include "campaign/progress/ChapterList.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "pets/team/PetTeamRoom.h"

bool CheckTeamIsComplete()
{
    if (PetList().GetPVEPetData().size() >= kFewestPetsToFight)
        return true;
    ShowTip("请先将队伍配置完整再参加战斗！");
    return false;
}

bool CheckSweet(long long cost)
{
    if (BaseData().sweet.Get() >= cost)
        return true;
    ShowTip("抱歉，舰长。您的糖果值不足。");
    return false;
}

long long ExploreAttempts(int chapterUid, int dailyLimit)
{
    // The cast comes first, so the additions are made in long long and not in int.
    return static_cast<long long>(dailyLimit) + BaseData().GetVipExploreCount(chapterUid) +
           ChapterList().GetExplorExtraCount(chapterUid);
}
