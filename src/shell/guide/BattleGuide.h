// Plays the lessons of a guided section: at fixed moments of the battle an animation, a story, a finger on the one
// operation allowed, or a check of the board. A row takes the place of the event with which the battle would have gone
// on, and sends it when its visual ends.
#pragma once

#include "battle/BattleLinks.h"
#include "battle/rules/Board.h"
#include "core/events/EventArg.h"
#include "ui/Widgets.h"

class CBattleGuide : public IBattleGuide
{
public:
    static CBattleGuide* Create();

    // The first matching row, or null. A row of the first fill, or of any time, matches whatever the bout.
    static const CBattleGuideConfig* GetBattleConfig(int sectionUid, eGuideTime time, int bout,
                                                     std::optional<int> operationsLeft = {});
    // Both are empty for an unknown operation.
    static const char* GetFingerTimeline(eGuidOperType operation);
    static Rect GetRectByRowAndColumn(eGuidOperType operation, int column, int row);

    const CBattleGuideConfig* FindStep(int sectionUid, eGuideTime time, int bout,
                                       std::optional<int> operationsLeft) const override
    {
        return GetBattleConfig(sectionUid, time, bout, operationsLeft);
    }
    void ReloadGuide(const CBattleGuideConfig* row, CGameData* board) override;
    void ClearGuide() override { removeAllChildren(); }

private:
    template <class Page>
    void PlayPage(const CBattleGuideConfig& row, const std::string& fileAndTimelines);
    void PointAt(const std::vector<int>& values);
    void CheckBoard(const CBattleGuideConfig& row, CGameData& board);
    void GuideOverEvent(stEventArg* arg);
};
