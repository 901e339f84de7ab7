// The rows of the mission journal and of the achievement page: a name, the progress and the rewards, with a button to
// claim them or to go where the mission is done.
#pragma once

#include "economy/missions/MissionList.h"
#include "platform/engine/widgets/TableView.h"
#include "ui/Widgets.h"

class CMissionRow : public TableViewCell
{
public:
    // Shows the mission at that index of the row's list; the row is blank when there is none.
    void ReloadData(unsigned index);

protected:
    explicit CMissionRow(eMissionType listType) : type(listType) {}

    // Both buttons and the lock, for the subclass to place on its background.
    Button* MakeClaim(std::string_view picture);
    Button* MakeJump();
    Sprite* MakeLock();
    // False when the item has no row.
    bool AddReward(int itemUid, int count, Vec2 iconPosition, Vec2 countPosition);

    // Adds the mission's icon and its rewards to `pictures`, and shows what else is this kind of row's own.
    virtual void Decorate(const CMissionData& mission) = 0;
    virtual bool MayShowLock(const CMissionData& mission) const = 0;
    virtual void Jump(int pageId) = 0;

    Ref<Node> background;
    Ref<Node> pictures;
    Ref<Label> nameLabel;
    Ref<Label> descriptionLabel;
    Ref<NumberLabel> progressLabel;

private:
    void OnButtonClick() const;
    void OnJumpBtnClick();

    const eMissionType type;
    int missionId = 0;
    Ref<Button> claimButton;
    Ref<Button> jumpButton;
    Ref<Sprite> lock;
};

class CMissionCell : public CMissionRow
{
public:
    static constexpr Size kSize{552, 147};

    CMissionCell() : CMissionRow(MISSION_DAILY) {}
    static CMissionCell* Create(unsigned index);

private:
    void init(unsigned index);
    void Decorate(const CMissionData& mission) override;
    bool MayShowLock(const CMissionData& mission) const override;
    void Jump(int pageId) override;

    Ref<Sprite> receivedBadge;
};

class CAchievementCell : public CMissionRow
{
public:
    CAchievementCell() : CMissionRow(MISSION_ACHIEVEMENT) {}
    static CAchievementCell* Create(unsigned index);

private:
    void init(unsigned index);
    void Decorate(const CMissionData& mission) override;
    bool MayShowLock(const CMissionData& mission) const override;
    void Jump(int pageId) override;
};
