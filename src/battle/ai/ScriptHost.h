// What a special cell's script asks of the battle scene, and the points of a bout at which scripts run.
#pragma once

#include <string>
#include <vector>

class CGameData;
struct stEventArg;

// Word 1 of a trigger's argument record. Word 6 holds the cell whose script runs.
enum eTriggerPhase
{
    TRIGGER_PLAYER_BOUT_BEGUN = 1,
    TRIGGER_PLAYER_OPERATIONS_DONE = 2,
    TRIGGER_OWN_BOUT_STEP_DONE = 3,
    TRIGGER_OWN_SKILLS_DONE = 4,
    TRIGGER_OWN_ATTACKS_DONE = 5,
    TRIGGER_ENEMY_REFILLED = 6,
    TRIGGER_ENEMY_BOUT_STEP_DONE = 7,
    TRIGGER_ENEMY_SKILLS_DONE = 8,
    TRIGGER_UNIT_KILLED_BY_ATTACK = 10,
    TRIGGER_ATTACKER_SPENT = 11,
};

// Every action ends in exactly one of these calls (a missing story falls back on DoAfterCellAI). The script touches
// neither the argument nor the cell afterwards, so the host may free both during the call.
class IScriptHost
{
public:
    virtual ~IScriptHost() = default;

    virtual CGameData* GetGameData() = 0;

    // Goes on with the next special cell of the trigger, now or later.
    virtual void DoAfterCellAI(stEventArg* arg) = 0;
    virtual void DoAfterCellAILater(stEventArg* arg, float seconds) = 0;

    // Each shows a page over the battle, and calls DoAfterCellAI when the page ends. False when there is no such story.
    virtual void ShowScriptAnimation(const std::string& layout, const std::vector<std::string>& timelines,
                                     stEventArg* arg) = 0;
    virtual bool ShowScriptStory(int storyUid, stEventArg* arg) = 0;

    // Sets the outcome and ends the battle after the delay. The trigger does not go on.
    virtual void EndBattleByScript(bool isWin, float seconds) = 0;
};
