/*
 * Draws two tab pages from a pet record: one with level, battle values and skills, the other with
 * the description and the partners of its group skills. Nothing on them is updated piece by piece;
 * the info page clears itself and builds all its blocks anew whenever its record is loaded or an
 * event reports a change. Its buttons open nothing themselves but ask the delegate, and do nothing
 * without one. The record is only pointed to, so it must outlive the page's use of it.
 */
#include "pets/detail/PetInfoLayer.h"

#include "core/config/ConfigDataMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "pets/growth/GrowthWidgets.h"
#include "ui/animation/PetEffect.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
// Icons are placed at 3 and the skill class and level counts at 4, so they lie above the rings and
// panels at this depth.
constexpr int kContentZ = 2;
constexpr size_t kMostPartners = 3;

bool CanGainLevel(const CPetData& pet)
{
    // The pet must be below both the global cap and the player's own level, and at least two
    // points short of the next level: with 100 needed, 98 passes and 99 does not. The 1LL makes
    // the sum 64 bits wide, so that a very large exp cannot overflow.
    return pet.level < GlobalInt("iGlobalPetLevelMax") && pet.level < BaseData().GetUserLevel() &&
           pet.exp.Get() + 1LL < pet.expToNextLevel.Get();
}
} // namespace

void CPetInfoLayer::OnShow(const CPetData* record, bool isStatic, bool upgrades)
{
    whileShown.Add({EVENT_PET_SKILL_POINTS_CHANGED, EVENT_PET_EXP_GAINED, EVENT_PET_LEVEL_UP, EVENT_PET_SKILLS_RESET},
                   this, &CPetInfoLayer::OnEvent);
    CTabbarLayer::OnShow(record, isStatic, upgrades);
}

void CPetInfoLayer::LoadView(const CPetData* record, bool isStatic, bool upgrades)
{
    // Clearing comes before the null check, so a null record leaves an empty page and not the last
    // pet's values.
    removeAllChildren();
    pet = record;
    if (!pet)
        return;
    const bool upgradeMode = upgrades && !isStatic;
    AddTabCaptions(this, "1");
    AddLevel(upgradeMode);
    AddBattleValues();
    AddFirstSkill();

    Button* skillArea = Place(this, MakeButton("button_room_03.png", [this] { OnSkillsClick(); }), {20, 74}, kLeft);
    skillArea->setContentSize({700, 110});
    skillArea->setZoomsOnTouch(false);
    // Slot 0 has its own larger block from AddFirstSkill. A slot whose uid is 0 holds no skill and
    // leaves a gap, as positions follow the slot number.
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
        if (pet->passiveSkills[slot] != 0)
            AddTrainedSkill(slot);
    if (upgradeMode)
        AddPointsPanel();
}

void CPetInfoLayer::AddLevel(bool upgradeMode)
{
    Place(this, MakeSprite("icon_lv.png"), {140, 390}, kBottomLeft, kContentZ);
    Place(this, MakeNumber(pet->level.Get(), "11x15.png"), {155, 390}, kBottomLeft, kContentZ);
    Place(this, make<CPetExpBar>(), {108, 370}, kLeft, kContentZ)->ShowExpOf(*pet);
    if (!upgradeMode)
        return;
    const auto feed = [this] {
        if (delegate)
            delegate->showPetAddExpLayer(pet);
    };
    Place(this, MakeButton("button_plus_01.png", feed), {230, 370}, kContentZ);
    // The hint is placed in any case and merely hidden when the pet cannot gain a level; the next
    // rebuild decides again.
    Place(this, CPetEffect::Create("pet_state.ccbi", "tip_1"), {230, 400}, kContentZ)->setVisible(CanGainLevel(*pet));
}

void CPetInfoLayer::AddBattleValues()
{
    Place(this, MakeNumber(pet->speed.Get(), "14x22.png"), {180, 313}, kLeft, kContentZ);
    AddRulesArea(this, "rules_08.ccbi", {60, 253, 200, 35}, kContentZ);
    AddRulesArea(this, "rules_03.ccbi", {280, 290, 200, 140}, kContentZ);
    float y = 405;
    // The order of this list decides the rows: attack at 405, strongValue at 375, defend at 345
    // and lives at 315.
    for (const int value : {pet->attack.Get(), pet->strongValue.Get(), pet->defend.Get(), pet->lives.Get()})
        Place(this, MakeNumber(value, "14x22.png"), {400, std::exchange(y, y - 30)}, kLeft, kContentZ);
}

void CPetInfoLayer::AddFirstSkill()
{
    // Without a skill row the ring plays its "lock" timeline and the rest of the block stays
    // empty.
    const auto* skill = FindConfig<CSkillConfig>(pet->passiveSkills[0]);
    Place(this, CPetEffect::Create("pet_skill.ccbi", skill ? SkillRingTimeline(*pet, 0) : "lock"), {92, 218},
          kContentZ);
    if (!skill)
        return;
    Place(this, MakeLabel(skill->skillName, 24), {270, 260}, kContentZ);
    Place(this, MakeLabel(skill->skillDesc, 16), {146, 230}, kLeft, kContentZ);
    Place(this, MakeLabel(skill->skillTriggerTime, 16, kBlack), {220, 217}, kTopLeft, kContentZ);
    Place(this, MakeLabel(skill->skillDesc2, 16, kBlack, {280, 0}), {220, 194}, kTopLeft, kContentZ);
    Place(this, MakeSprite(skill->skillIcon), {92, 218}, 3);
    Place(this, MakeSprite(skill->skillClass), {92, 186}, 4);
    const auto describe = [this](int buffUid) {
        if (delegate)
            delegate->showPetBuffLayer(buffUid);
    };
    Place(this, MakeBuffButton(*skill, describe), {470, 255}, 10);
}

void CPetInfoLayer::AddTrainedSkill(int slot)
{
    // Slot 1 is centred at 108, slot 2 at 202.
    const int x = 14 + 94 * slot;
    Place(this, CPetEffect::Create("pet_skill.ccbi", SkillRingTimeline(*pet, slot)), {x, 74}, kContentZ);
    // A locked slot shows its ring alone. An unlocked one shows its level count even if the skill
    // has no row to take an icon from.
    if (!pet->IsSkillUnlocked(slot))
        return;
    if (const auto* skill = FindConfig<CSkillConfig>(pet->passiveSkills[slot]))
        Place(this, MakeSprite(skill->skillIcon), {x, 78}, 3);
    Place(this, MakeNumber(format("%d/%d", pet->GetSkillLevelByNo(slot), pet->GetSkillMaxLevelByNo(slot)), "14x22.png"),
          {x, 40}, 4);
}

void CPetInfoLayer::AddPointsPanel()
{
    Node* panel = Place(this, MakePanel("pettip_skill_06.png", {145, 110}), {500, 74}, kRight, kContentZ);
    Place(panel, MakeSprite("text_ui_19.png"), {72, 80});
    Place(panel, MakeNumber(pet->GetSkillPointsLeft(), "16x26.png"), {52, 36}, kRight);
    Place(panel, MakeSprite("button_plus_01.png"), {100, 36});
    // Does the same as the wide skill area behind the slots, which is there in read-only mode too.
    PlaceCentred(panel, MakeButton("button_room_04.png", [this] { OnSkillsClick(); }))->setContentSize({100, 60});
    Place(this, CPetEffect::Create("pet_state.ccbi", "tip_2"), {420, 125}, kContentZ)
        ->setVisible(pet->GetSkillPointsLeft() > 0);
}

void CPetInfoLayer::OnSkillsClick()
{
    const auto& skills = pet->passiveSkills;
    // Slot 0 is skipped, so a pet with nothing but its first skill opens no box. The flags are
    // passed on as isStatic and upgrades, which keeps the new box in the mode of this page.
    if (delegate && std::any_of(skills.begin() + 1, skills.end(), [](int uid) { return uid != 0; }))
        delegate->showPetAddSkillLayer(pet, firstFlag, secondFlag);
}

// Every value comes from the record, so the page is simply made again. A pet that is not the player's never changes.
void CPetInfoLayer::OnEvent(stEventArg*)
{
    // The addresses are compared, as in CPetDetailBox::RefreshContent, so a copy fails the test
    // even when the player owns a pet of the same uid.
    if (pet && pet == PetList().GetPetDataByUid(pet->petUid))
        LoadView(pet, firstFlag, secondFlag);
}

void CPetIdentityLayer::LoadView(const CPetData* pet, bool, bool)
{
    if (!pet || !pet->config)
        return;
    AddTabCaptions(this, "2");
    Place(this, MakeLabel(pet->config->petDesc, 16, kWhite, {432, 65}), {57, 380}, kLeft, kContentZ);
    const std::vector<int>& skills = pet->config->petGroupSkill;
    // At most three rows, at y 240, 150 and 60. The y comes from the index, so a partner that
    // AddPartner leaves out keeps its place empty.
    for (size_t i = 0; i < std::min(skills.size(), kMostPartners); ++i)
        AddPartner(skills[i], 240 - 90.f * i);
}

void CPetIdentityLayer::AddPartner(int skillUid, float y)
{
    const int partner = CPetList::GetGroupSkillPetUid(skillUid);
    // The group skill leads to the partner's uid, and that to its row. If either the pet's or the
    // skill's row is missing, nothing is drawn.
    const CPetDataConfig* kind = CPetList::GetStaticPetDataByUid(partner);
    const auto* skill = FindConfig<CSkillConfig>(skillUid);
    if (!kind || !skill)
        return;
    Node* row = Place(this, Tinted(MakePanel("pettip_bg_3.png", {420, 50}), {54, 72, 106}), {80, y}, kLeft, kContentZ);
    // Bigger kinds are shrunk more to fit the 50 high row; any size other than small or middle
    // gets 0.5.
    const float scale = kind->petSize == kPetSizeSmall ? 0.8f : kind->petSize == kPetSizeMiddle ? 0.6f : 0.5f;
    Place(row, Scaled(CPetWithAnima::Create(partner, true), scale), {-40, 0}, 4);
    // Marks a partner that the player does not own, and only while secondFlag is set.
    if (secondFlag && !PetList().GetPetDataByUid(partner))
        Place(row, MakeSprite("text_ui_20.png"), {}, kBottomLeft, 5);
    // The text turns green only when firstFlag is set and the pet list reports the group skill of
    // this partner as in effect.
    const bool active = firstFlag && PetList().GroupSkillsEffect(partner);
    Place(row, MakeLabel(skill->skillDesc2, 16, active ? kGreen : kWhite, {360, 52}), {50, row->height() / 2 - 10},
          kLeft, 4);
}
