// The box in which a pet's free skill points are spread over its three trained skills, tentatively until confirmed,
// or are all taken back for gold.
#pragma once

#include "core/player/PetData.h"
#include "pets/growth/PetSkillInfoLayer.h"
#include "ui/boxes/LabelTips.h"

class CPetAddSkillPointLayer : public IMessageBox, private CPetSkillInfoLayerDelegate, public CLabelTipsDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_SKILL_POINT;
    static CPetAddSkillPointLayer* Create() { return CreateBox<CPetAddSkillPointLayer>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    // It only borrows the record.
    void RefreshContent(const CPetData* record, bool isStatic, bool upgrades);

private:
    enum class Question
    {
        None,
        Commit,
        Reset
    };

    CPetSkillInfoLayer* RowOf(int slot) const { return rows[slot - 1]; }
    // The tentative level less the pet's own.
    int LevelsAdded(int slot) const;
    void MovePoints(int slot, int levels);
    void ShowFreePoints();
    void OnAddButtonClick(int slot) override;
    void OnSubButtonClick(int slot) override;
    bool IsAddButtonCanUse(int slot) const override { return freePoints >= pet->GetSkillPointCost(slot); }
    void OnCommitButtonClick();
    void OnResetButtonClick();
    void OnFirstButtonClick() override;
    void OnSecondButtonClick() override;
    void SendDistribution();
    void OnEvent(stEventArg* arg);

    const CPetData* pet = nullptr;
    bool staticPet = false;
    bool upgradesAllowed = false;
    int freePoints = 0;
    // What the confirmation on screen is about. An answer uses it up.
    Question question = Question::None;
    std::array<Ref<CPetSkillInfoLayer>, kPetSkillSlots - 1> rows;
    // The points panel and the two buttons.
    Ref<Node> controls;
    Ref<NumberLabel> pointsLabel;
};
