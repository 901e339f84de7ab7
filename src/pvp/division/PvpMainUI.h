// The division panel of the PvP page: the badge, the points or the series, the attempts with their refill, and the
// search button. It shows the model as it was when the panel was built; the page builds a new one at each change.
#pragma once

#include "ui/Widgets.h"

enum ePvpType : int
{
    PVP_TYPE_NORMAL = 1,
    PVP_TYPE_SERIES = 2,
    PVP_TYPE_TOP_TIER = 3,
};

class CPvpMainUI : public Layer
{
public:
    static CPvpMainUI* Create(ePvpType type);

    void Refresh(ePvpType type);
    // Ends the search: the radar rests, and the button works again.
    void SetStatus();

private:
    void init(ePvpType type);
    bool IsTopTier() const { return pvpType == PVP_TYPE_TOP_TIER; }
    void AddPoints(Node* plate);
    void AddSeriesMarks(Node* plate);
    void AddAttempts(Node* plate);
    void AddSearchButton(Node* radar);
    void ShowCountdown();
    void UpdateTime();
    void OnSearchTeamClick();
    void OnAddTimesClick();

    int seriesRecord = 0;
    ePvpType pvpType = PVP_TYPE_NORMAL;
    bool busy = false;
    Ref<NumberLabel> countdownLabel;
    Layout radarAnimation;
};
