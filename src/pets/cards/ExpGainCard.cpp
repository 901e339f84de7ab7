/*
 * Dresses a normal pet card for a result page, hiding its usual details and adding an experience
 * bar, the gain and a cheer.
 */
#include "pets/cards/ExpGainCard.h"

#include "core/player/Globals.h"
#include "core/player/PetData.h"
#include "ui/animation/PetEffect.h"

namespace
{
constexpr int kCheerZ = 11;

const char* CheerOf(const CPetData& pet, bool showsTopLevel)
{
    // The configured maximum is a float, hence the tolerance instead of an exact comparison.
    if (showsTopLevel && std::abs(pet.level.Get() - GlobalValue("iGlobalPetLevelMax")) < 0.000001f)
        return "full";
    return pet.otherFlag == kPetFlagLevelledUp ? "up" : "xp";
}
} // namespace

CPetIcon* PlaceExpGainCard(Node* parent, const CPetData& pet, int slot, float y, const stExpGain& gain)
{
    // Slots count from 1: slot 1 lands at x 33, slot 2 at 138.
    CPetIcon* card = Place(parent, CPetIcon::Create(&pet), {105 * slot - 72, y}, kBottomLeft);
    card->touchEnabled = gain.touchable;
    card->SetOtherVisible(false);
    card->SetProgressVisible(false);

    Node* frame = Place(card, MakePanel("case_exp_01.png", {80, 14}), {card->width() / 2, -17}, kBottom);
    Progress* bar = Place(frame, Tinted(make<Progress>("case_exp_03.png"), {255, 83, 31}), {2, 2}, kBottomLeft);
    // A zero requirement would divide by zero, so the bar is then left as created. 50 of 200 gives
    // 25.
    if (pet.expToNextLevel != 0)
        bar->setPercentage(static_cast<float>(100.0 * pet.exp / pet.expToNextLevel));
    Place(card, MakeSprite("icon_object_12.png"), {26, -34});
    Place(card, MakeNumber(gain.gained, gain.digits), {70, -34}, kCentre);

    Place(card, CPetEffect::Create("plus_xp.ccbi", "idle"), card->centre() - Vec2(50, 55), kCheerZ)
        ->RunAnimaWithName(CheerOf(pet, gain.showsTopLevel));
    return card;
}
