// Small pieces that several pet screens show.
#pragma once

#include "ui/Widgets.h"

class CPetData;
class CPetDataConfig;
class CSkillConfig;

// The 80 x 14 experience bar.
class CPetExpBar : public NineSlice
{
public:
    explicit CPetExpBar(Color fill = {255, 83, 31});
    void SetPercentage(float percent) { bar->setPercentage(percent); }
    void ShowExpOf(const CPetData& pet);

private:
    Ref<Progress> bar;
};

// An invisible area whose tap opens a rule sheet.
Node* AddRulesArea(Node* parent, const char* sheet, const Rect& place, int z = 0);

// The column of class, career and size icons at the right of a 390 x 244 portrait. Returns the class icon.
Node* AddKindIcons(Node* portrait, const CPetDataConfig& row);

// The plate with the pet's number, at the top left of a detail box. Returns its label.
NumberLabel* AddNumberPlate(Node* box);
std::string DisplayNumberOf(const CPetDataConfig& row);

// The timeline of "pet_skill.ccbi" for a slot that holds a skill.
std::string SkillRingTimeline(const CPetData& pet, int slot);
std::string SkillRingTimeline(int level, int topLevel);

// The button that describes the buff which a skill applies; null for a skill without a buff that has an icon.
Button* MakeBuffButton(const CSkillConfig& skill, std::function<void(int buffUid)> onClick);
