/*
 * Builds small pieces for pet screens: the experience bar, tap areas for rules, icon columns,
 * number plates, skill rings and buff buttons. The functions keep no state; they add what they
 * make to a given parent or hand it back, and turn config values into sprite or timeline names.
 */
#include "pets/detail/PetWidgets.h"

#include "core/Utility.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/PetList.h"
#include "ui/animation/PetEffect.h"
#include "ui/boxes/CcbiTips.h"

namespace
{
// With this value type, a skill's influence value is read as a buff uid.
constexpr int kSkillAppliesBuff = 14;
constexpr int kFullRing = 3;

std::string ClassIconOf(int petClass)
{
    const bool known = petClass >= CPetList::PICK_FIRST_CLASS && petClass <= CPetList::PICK_LAST_CLASS;
    return known ? format("icon_pet_type_%02d.png", petClass) : "";
}

const char* SizeIconOf(int petSize)
{
    switch (petSize)
    {
    case kPetSizeSmall:
        return "icon_pet_size_01.png";
    case kPetSizeMiddle:
        return "icon_pet_size_02.png";
    case kPetSizeLarge:
        return "icon_pet_size_03.png";
    default:
        return "";
    }
}
} // namespace

CPetExpBar::CPetExpBar(Color fill) : NineSlice("case_exp_01.png")
{
    Node::setContentSize({80, 14});
    bar = Place(this, Tinted(make<Progress>("case_exp_03.png"), fill), {2, 2}, kBottomLeft);
}

void CPetExpBar::ShowExpOf(const CPetData& pet)
{
    const int needed = pet.expToNextLevel;
    // Multiplying in 64 bits keeps large experience from overflowing, and the division drops the
    // fraction: 50 of 120 gives 41. With nothing needed the bar is empty, which also avoids
    // dividing by zero.
    const long long percent = needed == 0 ? 0 : 100LL * pet.exp.Get() / needed;
    bar->setPercentage(static_cast<float>(percent));
}

Node* AddRulesArea(Node* parent, const char* sheet, const Rect& place, int z)
{
    CTipsLayer* area = Place(parent, CTipsLayer::Create("base_01_inside.png", sheet), place.origin(), z);
    area->background->setOpacity(0);
    area->setContentSize(place.size());
    return area;
}

Node* AddKindIcons(Node* portrait, const CPetDataConfig& row)
{
    Node* classIcon = Place(portrait, MakeSprite(ClassIconOf(row.petClass)), {370, 207});
    Place(portrait, MakeSprite(row.petCareer), {370, 173});
    Place(portrait, MakeSprite(SizeIconOf(row.petSize)), {370, 140});
    return classIcon;
}

NumberLabel* AddNumberPlate(Node* box)
{
    Node* plate = Place(box, MakeSprite("icon_id.png"), {46, box->height() - 30});
    return Place(plate, MakeNumber("", "9x14.png"), {40, 13});
}

std::string DisplayNumberOf(const CPetDataConfig& row)
{
    // Only the last three digits count: 1023 is shown as "023".
    return format("%03d", row.petDisplayUid % 1000);
}

std::string SkillRingTimeline(const CPetData& pet, int slot)
{
    if (!pet.IsSkillUnlocked(slot))
        return "lock";
    return SkillRingTimeline(pet.GetSkillLevelByNo(slot), pet.GetSkillMaxLevelByNo(slot));
}

std::string SkillRingTimeline(int level, int topLevel)
{
    // The top level is tested first, so a skill with two levels shows the full ring "3" at level
    // 2, while level 2 of 3 gives "2".
    if (level == topLevel)
        return std::to_string(kFullRing);
    return std::to_string(level >= 1 && level <= kFullRing ? level : 0);
}

Button* MakeBuffButton(const CSkillConfig& skill, std::function<void(int buffUid)> onClick)
{
    const int buffUid = CUtility::ToInt(skill.skillInfluenceValues);
    const auto* buff = skill.skillValueType == kSkillAppliesBuff ? FindConfig<CBuffConfig>(buffUid) : nullptr;
    if (!buff || buff->buffIcon.empty())
        return nullptr;
    // The lambda owns copies of the uid and the callback, so the button does not depend on the
    // skill row.
    Button* button =
        MakeButton("button_room_06.png", buff->buffIcon, [onClick = std::move(onClick), buffUid] { onClick(buffUid); });
    Place(button, CPetEffect::Create("button_buff.ccbi", "idle"), {button->width() - 20, button->height() / 2});
    return button;
}
