// The boxes about the VIP level, which the game calls the captain's licence.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "ui/boxes/MessageBox.h"

// How far the next level is, and the privileges of every level.
class CVIPInfo : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_VIP_INFO;
    static CVIPInfo* Create() { return CreateBox<CVIPInfo>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;

private:
    Ref<Label> progress;
    Ref<ScrollView> privileges;
};

// Says that a daily allowance is used up, and that a higher level gives more.
class VipTips : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_VIP_TIPS;
    static VipTips* Create() { return CreateBox<VipTips>("base_02.png"); }

    bool init(const char* background) override;
};

// What the next level takes; empty at the top one.
std::string VipProgressText();
// An empty label for that text, under a box's title.
Label* AddVipProgressLabel(IMessageBox* box);
// It opens the privileges in place of its own box.
void AddPrivilegeButton(IMessageBox* box, Vec2 position);
