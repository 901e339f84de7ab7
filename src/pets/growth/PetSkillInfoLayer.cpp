/*
 * Draws one skill of a pet as a row and can show a tentative level on it without touching the
 * record. RefreshData builds the widgets anew and, for an unlocked skill in upgrade mode, adds
 * plus, minus and a level number. Taps go to the delegate, which has to be set by then and which
 * answers through SetSkillCurLevel and the two button setters. Widgets that a row lacks stay null
 * in parts, and the setters then do nothing.
 */
#include "pets/growth/PetSkillInfoLayer.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/PetTables.h"
#include "core/player/PetData.h"
#include "pets/detail/PetInfoTipBox.h"
#include "pets/detail/PetWidgets.h"
#include "ui/ShellLinks.h"

CPetSkillInfoLayer* CPetSkillInfoLayer::Create(int slot)
{
    auto* row = make<CPetSkillInfoLayer>();
    row->setContentSize({420, 150});
    row->slot = slot;
    return row;
}

int CPetSkillInfoLayer::GetCurSkillSize() const
{
    return pet ? pet->GetSkillMaxLevelByNo(slot) : 0;
}

// The row hangs down from its origin, and so does all that is on its background.
void CPetSkillInfoLayer::RefreshData(const CPetData* record, bool isStatic, bool upgrades)
{
    removeAllChildren();
    // Emptied along with the children, or a row going from upgrade mode to read-only would still
    // pass new levels to removed widgets.
    parts = {};
    level = 0;
    pet = record;
    if (!pet || !pet->config)
        return;
    Node* back = parts.background = Place(this, CPetEffect::Create("pet_skill_bg.ccbi", "lock"), {});
    if (pet->passiveSkills[slot] == 0)
        return;

    // The slot can hold a uid that has no config row. The texts and the picture are then empty,
    // and there is no buff button.
    const auto* skill = FindConfig<CSkillConfig>(pet->passiveSkills[slot]);
    parts.ring = Place(back, CPetEffect::Create("pet_skill.ccbi", "lock"), {40, -50});
    AddTexts();
    ShowTexts(skill);
    if (skill)
        Place(this, MakeBuffButton(*skill, [](int buffUid) { OpenBox<CPetInfoTipBox>(buffUid); }), {width() - 24, -20},
              10);
    const bool upgradeMode = upgrades && !isStatic;
    // A negative level from the record counts as 0. Outside upgrade mode level stays 0 whatever
    // the pet has.
    level = upgradeMode ? std::max(pet->GetSkillLevelByNo(slot), 0) : 0;
    // A locked skill keeps its texts and the "lock" timelines and gets the unlock mark instead of
    // icon, cost and buttons.
    if (!pet->IsSkillUnlocked(slot))
    {
        Place(back, MakeSprite(pet->GetPetEquipUnlockLv(pet->GetPetSkillUnlockLevel(slot))), {342, -15});
        return;
    }

    // The ring takes the record's level, because the level field is 0 in a read-only row.
    ShowRing(pet->GetSkillLevelByNo(slot));
    Place(back, MakeSprite(skill ? skill->skillIcon : ""), {40, -50});
    parts.cost = Place(back, MakeNumber(pet->GetSkillPointCost(slot), "14x22.png"), {405, -70}, kLeft);
    parts.cost->setVisible(level < GetCurSkillSize());
    if (upgradeMode)
        AddControls();
}

void CPetSkillInfoLayer::AddTexts()
{
    Node* back = parts.background;
    parts.name = Place(back, MakeLabel("", 24), {90, -15}, kLeft);
    parts.description = Place(back, MakeLabel("", 16), {90, -48}, kLeft);
    parts.trigger = Place(back, MakeLabel("", 16, kBlack), {160, -60}, kTopLeft);
    parts.effect = Place(back, MakeLabel("", 16, kBlack, {260, 0}), {160, -85}, kTopLeft);
}

void CPetSkillInfoLayer::AddControls()
{
    const auto addButton = [this](const char* picture, const char* disabled, float x, std::function<void()> onClick) {
        Button* button = Place(parts.background, MakeButton(picture, std::move(onClick)), {x, -120});
        button->setBackground(Button::State::Disabled, disabled);
        // Both buttons start disabled, since the row does not know the free points; the owner
        // enables them once it has counted.
        button->setEnabled(false);
        return button;
    };
    parts.plus = addButton("button_plus_01.png", "button_plus_02.png", 20, [this] {
        delegate->OnAddButtonClick(slot);
        // The delegate has moved the point by now, so the guide can go on to step 30, which the
        // commit button ends.
        if (Guide().GetCurrentStep() != 29)
            return;
        Guide().OnFinisGuidStep();
        Guide().ShowGuidStep(30);
    });
    parts.minus =
        addButton("button_plus_03.png", "button_plus_04.png", 70, [this] { delegate->OnSubButtonClick(slot); });
    parts.level =
        Place(parts.background, MakeNumber(format("%d/%d", level, GetCurSkillSize()), "14x22.png"), {40, -90});
}

// A level without a skill row shows no texts, rather than those of the level before.
void CPetSkillInfoLayer::ShowTexts(const CSkillConfig* skill)
{
    const CSkillConfig none;
    const CSkillConfig& shown = skill ? *skill : none;
    parts.name->setString(shown.skillName);
    parts.description->setString(shown.skillDesc);
    parts.trigger->setString(shown.skillTriggerTime);
    parts.effect->setString(shown.skillDesc2);
}

void CPetSkillInfoLayer::ShowRing(int ringLevel)
{
    // Ring and background play the same timeline, which keeps them in step.
    const std::string timeline = SkillRingTimeline(ringLevel, GetCurSkillSize());
    parts.ring->RunAnimaWithName(timeline);
    parts.background->RunAnimaWithName(timeline);
}

void CPetSkillInfoLayer::SetSkillCurLevel(int value)
{
    // The level number exists in upgrade mode alone, so it stands for the whole set of widgets
    // used below.
    if (!parts.level)
        return;
    level = value;
    parts.level->setString(format("%d/%d", level, GetCurSkillSize()));
    // The record still holds the old level, so the texts are found through the uid of the
    // tentative one.
    ShowTexts(FindConfig<CSkillConfig>(pet->GetSkillUidAtLevel(slot, level)));
    ShowRing(level);
    // At 5 of 5 there is no further level to pay for, so the cost disappears; a step back to 4
    // brings it up again.
    parts.cost->setVisible(level < GetCurSkillSize());
}

void CPetSkillInfoLayer::SetAddButtonState(bool enabled)
{
    if (parts.plus)
        parts.plus->setEnabled(enabled);
}

void CPetSkillInfoLayer::SetSubButtonState(bool enabled)
{
    if (parts.minus)
        parts.minus->setEnabled(enabled);
}
