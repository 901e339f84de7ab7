// One row of the skill-point box: a slot's skill at a tentative level, with its plus and minus buttons.
#pragma once

#include "ui/animation/PetEffect.h"

class CPetData;
class CSkillConfig;

class CPetSkillInfoLayerDelegate
{
public:
    virtual void OnAddButtonClick(int slot) = 0;
    virtual void OnSubButtonClick(int slot) = 0;
    // Whether the free points cover one more level.
    virtual bool IsAddButtonCanUse(int slot) const = 0;

protected:
    ~CPetSkillInfoLayerDelegate() = default;
};

class CPetSkillInfoLayer : public Layer
{
public:
    // Slots 1 to 3.
    static CPetSkillInfoLayer* Create(int slot);

    // Points can be moved only in upgrade mode, and only on an unlocked slot.
    void RefreshData(const CPetData* record, bool isStatic, bool upgrades);
    // Previews the skill at that level.
    void SetSkillCurLevel(int value);
    int GetSkillCurLevel() const { return level; }
    // The slot's top level.
    int GetCurSkillSize() const;
    void SetAddButtonState(bool enabled);
    void SetSubButtonState(bool enabled);

    CPetSkillInfoLayerDelegate* delegate = nullptr;

private:
    // Each is null when the row has none.
    struct Parts
    {
        Ref<CPetEffect> background, ring;
        Ref<Label> name, description, trigger, effect;
        Ref<NumberLabel> level, cost;
        Ref<Button> plus, minus;
    };

    void AddTexts();
    void AddControls();
    void ShowTexts(const CSkillConfig* skill);
    void ShowRing(int ringLevel);

    int slot = 0;
    int level = 0;
    const CPetData* pet = nullptr;
    Parts parts;
};
