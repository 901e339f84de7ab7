// What a battle needs from the features above it. Each link is tied at start-up; one that is not behaves as if its
// feature did not exist.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/host/Fresh.h"

#include <functional>
#include <optional>

class CBattleGuideConfig;
class CGameData;
class COtherPlayerData;

// The "guideTime" column: the moments at which a lesson can step in.
enum eGuideTime
{
    GUIDE_AFTER_FIRST_FILL = 1,
    GUIDE_AFTER_ENEMY_BOUT = 2,
    GUIDE_AT_PLAYER_BOUT = 3,
    GUIDE_AFTER_OPERATION = 4,
    GUIDE_ANY_TIME = 5,
};

// The layer that plays a section's lessons. As it stands it is no guide at all: it finds no step and shows nothing.
class IBattleGuide : public engine::Layer
{
public:
    // The step for this moment, or null. With `operationsLeft`, the step must be for that count too.
    virtual const CBattleGuideConfig* FindStep(int /*sectionUid*/, eGuideTime, int /*bout*/,
                                               std::optional<int> /*operationsLeft*/ = {}) const
    {
        return nullptr;
    }
    // Shows a step. When it ends, the guide sends the event with which the battle would have gone on.
    virtual void ReloadGuide(const CBattleGuideConfig*, CGameData*) {}
    virtual void ClearGuide() {}
};

struct stBattleLinks
{
    // Never null.
    std::function<IBattleGuide*()> createGuide = [] { return engine::make<IBattleGuide>(); };
    // The world boss's result layer, showing the damage. Without one the battle closes at once.
    std::function<engine::Node*(int damage)> createBossResult = [](int) { return nullptr; };
    // The uid of the player chosen to assist, or 0. It counts for one battle, so taking it clears it.
    std::function<int()> takeAssistantUid = [] { return 0; };
    // The first of the candidates for assistant that has this uid, or null; and how to forget them all.
    std::function<const COtherPlayerData*(int uid)> findAssistant = [](int) { return nullptr; };
    std::function<void()> clearAssistants = [] {};
};

inline stBattleLinks& BattleLinks()
{
    static fresh::Fresh<stBattleLinks> links;
    return links.value;
}
