// How a pet's battle values follow from its level, rebirths, star and equipment.
#include "core/player/PetList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/player/Globals.h"

namespace
{
using Gains = std::vector<CPropertyPromotion>;

// Ordered by star, so star 1 is at index 0; GetCurValue checks the star before it reads from here.
constexpr std::array kStarMultipliers{"iGlobalStar1Multi", "iGlobalStar2Multi", "iGlobalStar3Multi",
                                      "iGlobalStar4Multi", "iGlobalStar5Multi"};

void Append(Gains& gains, const Gains& more)
{
    gains.insert(gains.end(), more.begin(), more.end());
}

// Everything from the stages below `rebirthCount`, and from that stage what the grades have earned.
Gains PromotionsAt(unsigned petUid, int rebirthCount, const std::array<std::uint8_t, kPetEquipSlots>* grades)
{
    Gains gains;
    for (const CRebornConfig& row : ConfigRows<CRebornConfig>())
    {
        if (static_cast<unsigned>(row.petUid) != petUid || row.curRebornCount > rebirthCount)
            continue;
        // Stages already left count in full for every slot. With 2 rebirths and a slot at grade 3,
        // all rows of stages 0 and 1 count, and of stage 2 only those for grades 1 and 2. Without
        // grades the present stage adds nothing.
        for (int index = 0; index < kPetEquipSlots; ++index)
            if (row.curRebornCount < rebirthCount || (grades && row.equipLv < (*grades)[index]))
                Append(gains, row.equipReward[index]);
    }
    return gains;
}

Gains EarnedGains(const CPetData& pet)
{
    Gains gains = CPetList::GetAllPropertyPromotion(&pet);
    Append(gains, CPetList::GetAllEquipUpAttribute(&pet));
    return gains;
}

// The rebirth count and star are passed separately from the pet so that the previews can ask for
// the next step without changing the record. The pet's table row must be attached already.
stBattleValues BattleValues(const CPetData& pet, int rebirthCount, int star, const Gains& gains)
{
    const auto value = [&](int base, eAttributeType type) {
        // The table part is truncated before the gains are added, and the sum once more. With
        // 100.9 and a gain of 5.5 that makes 105, where a single truncation at the end would make
        // 106.
        double sum = TruncateToInt(CPetList::GetCurValue(base, pet.level, rebirthCount, star));
        for (const CPropertyPromotion& gain : gains)
            if (gain.type == type)
                sum += gain.value;
        return TruncateToInt(sum);
    };
    const CPetDataConfig& row = *pet.config;
    return {.attack = value(row.petAttack, ATTRIBUTE_ATTACK),
            .defend = value(row.petDefend, ATTRIBUTE_DEFEND),
            .lives = value(row.petLives, ATTRIBUTE_LIVES),
            .strongValue = value(row.petStrongValue, ATTRIBUTE_STRONG)};
}
} // namespace

// The mix of single and double precision is deliberate: the results are truncated, so the last bit can show.
float CPetList::GetCurValue(int base, int level, int rebirthCount, int star)
{
    // Keeps the index into the star multipliers within bounds. A preview beyond the top star
    // therefore gets 0 here and shows only the gains.
    if (star < 1 || star > kPetMaxStar)
        return 0.0f;
    // The share of the way to the top level: 0 at level 1 and 1 at the maximum, before the
    // multipliers. At level 1 the star thus makes no difference to the result.
    float growth = static_cast<float>(level - 1) / static_cast<float>(GlobalInt("iGlobalPetLevelMax") - 1L);
    growth *= GlobalValue("iGlobalPetAttribute01");
    growth *= GlobalValue(kStarMultipliers[star - 1]);
    const float scaledBase = static_cast<float>(base) / GlobalValue("iGlobalPetAttribute02");
    const float atLevel = static_cast<float>(static_cast<double>(scaledBase) * (static_cast<double>(growth) + 1.0));

    // The last rebirth counts for more than one.
    const float talent = GlobalValue("iGlobalIndividualValues01");
    // Below the top, lastStep is 1 and steps equals the rebirth count, so a pet without rebirths
    // gets a factor of 1. At the top it is larger: a talent of 2 with an extra 1 gives 1.5, and 5
    // rebirths then count as 5.5.
    const bool atTop = rebirthCount == GlobalInt("iGlobalRelifeMax");
    const float lastStep = (atTop ? talent + GlobalValue("iGlobalIndividualValues02") : talent) / talent;
    const double steps = static_cast<double>(rebirthCount) - 1.0 + static_cast<double>(lastStep);
    const float rebirthFactor =
        static_cast<float>(1.0 + steps * static_cast<double>(GlobalValue("fGlobalRelifeAdvance")));
    return atLevel * rebirthFactor;
}

std::vector<CPropertyPromotion> CPetList::GetAllPropertyPromotion(const CPetData* pet)
{
    return PromotionsAt(pet->petUid, pet->rebirthCount, &pet->equipGrades);
}

std::vector<CPropertyPromotion> CPetList::GetNextRelivePropertyPromotion(const CPetData* pet)
{
    // One rebirth more and no grades: the whole present stage counts as finished and nothing of
    // the next one as earned, in line with the grades that OnEvolved resets.
    return PromotionsAt(pet->petUid, pet->rebirthCount + 1, nullptr);
}

std::vector<CAttributeVector> CPetList::GetAllEquipUpAttribute(const CPetData* pet)
{
    Gains gains;
    const CPetDataConfig* config = GetStaticPetDataByUid(pet->petUid);
    // A level has earned the rows below it, so level 3 collects those for levels 1 and 2. Without
    // a table row for the pet the inner loop never starts and the result is empty.
    for (const CPetEquipUpConfig& row : ConfigRows<CPetEquipUpConfig>())
        for (int index = 0; config && row.petSize == config->petSize && index < kPetEquipSlots; ++index)
            if (row.equipLv < pet->equipLevels[index])
                Append(gains, row.equipReward[index]);
    return gains;
}

const CPetDataConfig* CPetList::GetStaticPetDataByUid(unsigned uid)
{
    return FindConfig<CPetDataConfig>(uid);
}

CPetData* CPetList::CalculatePetData(CPetData* pet)
{
    if (!pet)
        return nullptr;
    pet->config = GetStaticPetDataByUid(pet->petUid);
    if (!pet->config)
        return pet;
    // The values are worked out anew from the pet's level, star, rebirths and equipment, not added
    // to the old ones. Calling this twice does no harm, but it must come after those fields are
    // set.
    const stBattleValues values = BattleValues(*pet, pet->rebirthCount, pet->star, EarnedGains(*pet));
    pet->attack = values.attack;
    pet->defend = values.defend;
    pet->lives = values.lives;
    pet->strongValue = values.strongValue;
    pet->speed = pet->config->petSpeed;
    return pet;
}

std::unique_ptr<CPetData> CPetList::MakePet(unsigned uid, int level, int rebirthCount)
{
    // Checked first because the constructor takes the row by reference.
    const CPetDataConfig* config = GetStaticPetDataByUid(uid);
    if (!config)
        return nullptr;
    auto pet = std::make_unique<CPetData>(*config, level, rebirthCount);
    CalculatePetData(pet.get());
    return pet;
}

CPetData* CPetList::GetPetDataByUid(unsigned uid) const
{
    const auto found = records.find(uid);
    return found == records.end() ? nullptr : found->second.get();
}

void CPetList::GetNextRarityData(int uid)
{
    // Only the star is raised; level, rebirths and gains stay as they are. For a pet that is not
    // owned, nextValues keeps what the last preview left there.
    if (const CPetData* pet = GetPetDataByUid(uid))
        nextValues = BattleValues(*pet, pet->rebirthCount, pet->star + 1, EarnedGains(*pet));
}

// This preview leaves out what the equipment levels add.
void CPetList::GetNextReliveData(int uid)
{
    if (const CPetData* pet = GetPetDataByUid(uid))
        nextValues = BattleValues(*pet, pet->rebirthCount + 1, pet->star, GetNextRelivePropertyPromotion(pet));
}
