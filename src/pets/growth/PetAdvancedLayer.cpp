/*
 * Draws what a pet gains from its next star and what that costs, and asks the server to carry it
 * out. LoadView empties the layer and builds it anew, whereas a gold purchase redraws the price
 * button alone. Costs and next values are looked up by petUid, so LoadView sets that before it
 * calls the helpers. After the request the compose event opens the animation and loads the view
 * again, which may by then be that of the top star.
 */
#include "pets/growth/PetAdvancedLayer.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "ui/animation/PetEffect.h"
#include "ui/boxes/UpAnimation.h"

namespace
{
constexpr int kContentZ = 3;

std::string GetSkillAnima1(int level)
{
    // Levels 1 to 3 name their own timeline and the rest share one: 2 gives "2", while 0 and 4
    // both give "0".
    return std::to_string(level >= 1 && level <= 3 ? level : 0);
}

int FragmentsOwned(const CItemNeeded& need)
{
    return Warehouse().GetItemCountByUid(need.itemUid, ITEM_FRAGMENT);
}
} // namespace

void CPetAdvancedLayer::OnShow(const CPetData* pet, bool isStatic, bool upgrades)
{
    whileShown.Add({EVENT_PET_COMPOSED, EVENT_GOLD_BOUGHT}, this, &CPetAdvancedLayer::OnEvent);
    CTabbarLayer::OnShow(pet, isStatic, upgrades);
}

void CPetAdvancedLayer::LoadView(const CPetData* pet, bool, bool)
{
    removeAllChildren();
    // The reference would otherwise outlast the removed button. Several paths below build no new
    // one, and RefreshButton relies on null to notice that.
    advanceButton = nullptr;
    if (!pet || !pet->config)
        return;
    petUid = pet->petUid;
    if (pet->star >= kPetMaxStar)
        return AddTabCaptions(this, "6");

    AddTabCaptions(this, "5");
    Place(this, MakeSprite(pet->GetPetrarityPNG()), {220, 428}, kContentZ);
    Place(this, MakeSprite(pet->GetPetNextrarityPNG()), {330, 428}, kContentZ);
    AddNextSkill(*pet);
    AddValues(*pet);
    AddCosts();
}

void CPetAdvancedLayer::AddNextSkill(const CPetData& pet)
{
    CPetEffect* ring = Place(this, CPetEffect::Create("pet_skill.ccbi", "lock"), {103, 339}, kContentZ);
    const int next = pet.config->GetPassiveSkill1ByIndex(pet.star);
    // A next uid below 1 falls back to the skill that the pet has now. Without a first skill, or
    // without a row for the uid, the locked ring stays alone.
    const auto* skill =
        pet.passiveSkills[0] > 0 ? FindConfig<CSkillConfig>(next >= 1 ? next : pet.passiveSkills[0]) : nullptr;
    if (!skill)
        return;
    // The ring previews one level up: a skill at level 1 plays "2".
    ring->RunAnimaWithName(GetSkillAnima1(pet.GetSkillLevelByNo(0) + 1));
    if (skill->skillIcon.empty())
        return;
    Place(this, MakeSprite(skill->skillIcon), {103, 339}, kContentZ);
    Place(this, MakeSprite(skill->skillClass), {103, 300}, kContentZ + 1);
    Place(this, MakeLabel(skill->skillDesc2, 16, kWhite, {306, 56}), {150, 340}, kTopLeft, kContentZ);
}

void CPetAdvancedLayer::AddValues(const CPetData& pet)
{
    // The values are not returned but left in PetList().nextValues, so this call must come before
    // they are read.
    PetList().GetNextRarityData(petUid);
    const stBattleValues& next = PetList().nextValues;
    const std::pair<long long, long long> rows[] = {{pet.attack.Get(), next.attack},
                                                    {pet.strongValue.Get(), next.strongValue},
                                                    {pet.defend.Get(), next.defend},
                                                    {pet.lives.Get(), next.lives}};
    float y = 188;
    // With 1200 now and 1500 then, a row reads 1200, +300, 1500. The four rows stand at y = 188,
    // 158, 128 and 98.
    for (const auto& [now, then] : rows)
    {
        Place(this, MakeNumber(now, "14x22.png"), {152, y}, kLeft, kContentZ);
        // The strip draws ";" as a plus sign.
        Place(this, MakeNumber(format(";%lld", then - now), "14x22_green.png"), {212, y}, kLeft, kContentZ);
        Place(this, MakeNumber(then, "14x22.png"), {354, y}, kLeft, kContentZ);
        y -= 30;
    }
}

void CPetAdvancedLayer::AddCosts()
{
    const CItemNeeded* need = PetList().GetComposePetNeeded(petUid);
    if (!need)
        return;
    // The button's handler keeps the pointer, so the config row has to outlive the button.
    if (const CItemConfig* fragment = CMaterialList::GetItemConfigByUid(need->itemUid))
        Place(this, MakeButton(fragment->icon, [fragment] { ShowItemSources(fragment->uid); }), {160, 10}, kContentZ);
    const int owned = FragmentsOwned(*need);
    Place(this, MakeStockLabel(owned, need->count), {260, 20}, kContentZ);
    // 30 fragments of 80 fill the bar to 37.5. A need of 0 would divide by zero and shows an empty
    // bar instead.
    Place(this, make<CPetExpBar>(Color{52, 225, 57}), {260, -5}, 9999)
        ->SetPercentage(need->count == 0 ? 0 : static_cast<float>(owned * 100.0 / need->count));

    advanceButton =
        Place(this, make<CGoldPriceButton>("button_normal_l_orange.png", [this] { OnComposeButtonClick(); }), {422, 10},
              kContentZ);
    RefreshButton();
}

void CPetAdvancedLayer::RefreshButton()
{
    // A gold event can come while no button exists, as at the top star, so both are checked.
    if (const CItemNeeded* need = PetList().GetComposePetNeeded(petUid); need && advanceButton)
        advanceButton->ShowPrice(PetList().GetCoinCountByPetUid(petUid), FragmentsOwned(*need) >= need->count);
}

void CPetAdvancedLayer::OnComposeButtonClick()
{
    SendRequest(kCmdComposePet, {{"pet_id", petUid}}, Wait::Yes);
}

void CPetAdvancedLayer::OnEvent(stEventArg* arg)
{
    if (arg->Type() == EVENT_GOLD_BOUGHT)
        return RefreshButton();
    const CPetData* pet = PetList().GetPetDataByUid(petUid);
    if (pet)
        OpenBox<CUpAnimation>(pet, CUpAnimation::PET_STAR_UP);
    // This also runs for a pet no longer found: the null then leaves the tab empty.
    LoadView(pet, firstFlag, secondFlag);
}
