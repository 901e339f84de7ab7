// The sign-in calendar: the pet of this cycle, and a cell for each day. The day just granted plays its claim.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "ui/TapTracker.h"
#include "ui/boxes/MessageBox.h"

class CDailyLogCell;
class CMissionData;

class CDailyLogCellDelegate
{
public:
    virtual void OnDailyLogCellChick(CDailyLogCell*) {}

protected:
    ~CDailyLogCellDelegate() = default;
};

class CDailyLogCell : public Layer
{
public:
    static CDailyLogCell* Create(unsigned missionUid, unsigned itemUid, int itemCount);

    unsigned getMissionUid() const { return missionUid; }
    void setMissionUid(unsigned uid) { missionUid = uid; }
    unsigned getItemUid() const { return itemUid; }
    void setItemUid(unsigned uid) { itemUid = uid; }
    int getItemCount() const { return itemCount; }
    void setItemCount(int count) { itemCount = count; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    CDailyLogCellDelegate* delegate = nullptr;
    bool enabled = true;

private:
    void Init();
    const CMissionData* Day() const;
    bool isTouchInside(const Touch& touch) const;
    void showGotPriseAnimation() const;
    void showReceiveAnimation();

    unsigned missionUid = 0;
    unsigned itemUid = 0;
    int itemCount = 0;
    CTapTracker tap;
    Ref<Node> background;
    Ref<Node> mark;
};

class CDailyLogPage : public IMessageBox, public CDailyLogCellDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_DAILY_LOG;
    static CDailyLogPage* Create() { return CreateBox<CDailyLogPage>("base_02.png"); }

    bool init(const char* background) override;
    // Builds the calendar from the mission list. It is empty when the cycle's pet has no row.
    void ReloadData();
    void RefreshContent() override { ReloadData(); }
    void OnEvent(stEventArg*) { ReloadData(); }

private:
    Node* MakeCalendar();
    void ScrollToGrantedDay();

    Ref<ScrollView> scrollView;
    Ref<Label> petNameLabel;
    Ref<Node> petPicture;
};
