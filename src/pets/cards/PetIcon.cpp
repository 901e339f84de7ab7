/*
 * Draws a pet card in one of two forms and keeps it current while it is on stage. An owned card
 * has a record in pet; a card for a pet not owned has only petUid and a cover over the figure; a
 * card without a configuration row has neither and cannot be touched. Events reach OnEvent, which
 * redraws fragments and marker for any warehouse change and passes news about this very pet to
 * FollowOwnedPet. Parts may be null depending on the form, so they are tested before use where the
 * form is not certain.
 */
#include "pets/cards/PetIcon.h"

#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "ui/animation/PetEffect.h"

namespace
{
constexpr const char* kPlainFrame = "case_pet_d.png";
constexpr int kFigureZ = 1;
constexpr int kCoverZ = 2;
constexpr int kSelectionZ = 5;
constexpr int kDetailZ = 10;
constexpr int kComposableZ = 9999;

struct SizeClass
{
    int petSize;
    float scale;
    Vec2 position;
};

constexpr SizeClass kSizeClasses[] = {
    {kPetSizeSmall, 1, {5, 16}},
    {kPetSizeMiddle, 0.85f, {15, -4}},
    {kPetSizeLarge, 0.52f, {0, 16}},
};

bool CanBeUpgraded(const CPetData& pet)
{
    return pet.PetCanAdvance() || pet.PetCanEvolution() || pet.PetSkillCanlUp() || pet.PetEquiCanUp();
}
} // namespace

CPetIcon::CPetIcon()
{
    Layer::setContentSize(kSize);
    enableTouch(Swallow::No);
}

CPetIcon* CPetIcon::Create(const CPetData* pet)
{
    auto* card = adopt(new CPetIcon);
    card->BuildOwned(pet);
    return card;
}

CPetIcon* CPetIcon::Create(int uid)
{
    auto* card = adopt(new CPetIcon);
    card->BuildNotOwned(uid);
    return card;
}

void CPetIcon::NewPetReload(const CPetData* record)
{
    removeAllChildren();
    // The children are gone, so the references to them must go too before BuildOwned fills in new
    // ones.
    parts = {};
    BuildOwned(record);
}

void CPetIcon::BuildOwned(const CPetData* record)
{
    parts.frame = Place(this, MakeSprite(record ? record->GetPetBack() : kPlainFrame), {}, kBottomLeft);
    const CPetDataConfig* row = record ? CPetList::GetStaticPetDataByUid(record->petUid) : nullptr;
    // Both fields are set only when the configuration row exists, so a non-null pet implies a
    // usable petUid. Without a row the card is just a frame.
    pet = row ? record : nullptr;
    petUid = row ? record->petUid : 0;
    if (!row)
    {
        touchEnabled = false;
        return;
    }

    AddFigure(*row);
    parts.figure->RunIdleAction();
    AddSelectionFrame(kSelectionZ);
    Place(this, MakeSprite("icon_lv.png"), {69, 3}, kBottomLeft, kDetailZ);
    parts.level = Place(this, MakeNumber(pet->level.Get(), "11x15.png"), {102, 3}, kBottomRight, kDetailZ);
    parts.rarity = Place(this, MakeSprite(pet->GetPetrarityPNG()), {4, 3}, kBottomLeft, kDetailZ);
    AddFragmentBar();
    // At the highest star there is no next one to collect for, so the bar is hidden.
    SetProgressVisible(pet->star < kPetMaxStar);
}

void CPetIcon::BuildNotOwned(int uid)
{
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(uid);
    if (!row)
    {
        touchEnabled = false;
        return;
    }

    // Must precede AddFragmentBar and ShowComposable, which look up the needed fragments by
    // petUid. The field pet stays null, and that marks the card as not owned.
    petUid = uid;
    parts.frame = Place(this, MakeSprite(kPlainFrame), {}, kBottomLeft);
    AddFigure(*row);
    // At 0 the selection frame lies below the figure and the cover, while on an owned card it lies
    // above the figure.
    AddSelectionFrame(0);
    PlaceCentred(this, MakePanel("case_skill_06.png", {116, 122}), kCoverZ);
    AddFragmentBar();
    ShowComposable();
}

void CPetIcon::ShowComposable()
{
    // Can be called repeatedly: an effect already playing is kept rather than restarted, and it
    // goes when the fragments no longer suffice.
    const bool composable = FragmentPercent() >= 100;
    if (!composable)
        Discard(parts.composable);
    else if (!parts.composable)
        parts.composable = Place(this, CPetEffect::Create("choose_01.ccbi", "idle"), {88, 45}, kComposableZ);
}

void CPetIcon::AddFigure(const CPetDataConfig& row)
{
    parts.figure = Place(this, CPetWithAnima::Create(row.uid, false), {}, kFigureZ);
    // A size without an entry in the table keeps scale 1 and the default position.
    petScale = 1;
    for (const SizeClass& size : kSizeClasses)
        if (size.petSize == row.petSize)
        {
            petScale = size.scale;
            parts.figure->setPosition(size.position);
        }
    parts.figure->setScale(petScale);
}

void CPetIcon::AddSelectionFrame(int z)
{
    parts.selection = PlaceCentred(this, Hidden(MakePanel("case_pet_03.png", kSize)), z);
}

void CPetIcon::AddFragmentBar()
{
    parts.fragmentBack = Place(this, MakeSprite("case_exp_06.png"), {width(), height()}, kTopRight, kDetailZ);
    parts.fragments = PlaceCentred(parts.fragmentBack, make<Progress>("case_exp_05.png", Progress::Fill::Clockwise));
    parts.fragments->setPercentage(FragmentPercent());
}

// Towards the next star, or towards composing the pet. 0 for a pet that cannot be composed.
float CPetIcon::FragmentPercent() const
{
    const CItemNeeded* need = PetList().GetComposePetNeeded(petUid);
    if (!need || need->count == 0)
        return 0;
    // Multiplying by 100.0 first keeps the division out of integers: 8 of 10 gives 80. The result
    // is not capped, so 15 of 10 gives 150.
    return static_cast<float>(Warehouse().GetItemCountByUid(need->itemUid, ITEM_FRAGMENT) * 100.0 / need->count);
}

void CPetIcon::SetHasFlag(bool on)
{
    // The wish is remembered even if no marker can be shown now, so that later events can call
    // this again with it and the marker appears once an upgrade becomes possible.
    markerWanted = on;
    Discard(parts.marker);
    if (on && pet && CanBeUpgraded(*pet))
        parts.marker = playLayout(this, "pet_state.ccbi", "up", {}, kDetailZ).root();
}

void CPetIcon::SetSelected(bool value, bool animate)
{
    // An untouchable card, one without a selection frame, or one already in the wanted state is
    // left alone, so the animation does not replay on a repeated call.
    if (!touchEnabled || !parts.selection || selected == value)
        return;
    selected = value;
    parts.selection->setVisible(selected);
    if (!selected || !animate)
        return;
    parts.selection->runAction(sequence({scaleTo(0.15f, 1.1f), scaleTo(0.15f, 1)}));
    parts.figure->RunAnimaWithName("click");
}

void CPetIcon::SetOtherVisible(bool visible)
{
    // This method only hides. The frame and rarity return when NewPetReload builds the card again.
    if (visible)
        return;
    for (Node* part : {parts.frame.get(), parts.rarity.get()})
        if (part)
            part->setVisible(false);
    Discard(parts.marker);
}

void CPetIcon::SetProgressVisible(bool visible)
{
    if (parts.fragmentBack)
        parts.fragmentBack->setVisible(visible);
}

void CPetIcon::onEnter()
{
    Layer::onEnter();
    // Subscribed here and cleared in onExit, so a card off the stage gets no events.
    subscriptions.Add({EVENT_PET_EVOLVED, EVENT_PET_COMPOSED, EVENT_WAREHOUSE_CHANGED, EVENT_PET_LEVEL_UP,
                       EVENT_PET_SKILL_POINTS_CHANGED, EVENT_PET_EQUIP_FITTED},
                      this, &CPetIcon::OnEvent);
}

void CPetIcon::onExit()
{
    subscriptions.Clear();
    EndGesture();
    Layer::onExit();
}

void CPetIcon::OnEvent(stEventArg* arg)
{
    // A petUid of 0 is excluded, or an empty card would answer to events that carry no pet.
    const bool aboutThisPet = petUid != 0 && static_cast<unsigned>(arg->word1) == petUid;
    if (arg->Type() != EVENT_WAREHOUSE_CHANGED)
    {
        if (aboutThisPet)
            FollowOwnedPet(arg->Type());
        return;
    }
    // The warehouse's own replies name no pet, so every change counts.
    if (parts.fragments)
        parts.fragments->setPercentage(std::min(FragmentPercent(), 100.f));
    // Only a card for a pet not owned can offer composing.
    if (!pet)
        ShowComposable();
    SetHasFlag(markerWanted);
}

void CPetIcon::FollowOwnedPet(eEventType change)
{
    const CPetData* owned = PetList().GetPetDataByUid(petUid);
    // Another player's pet of the same kind has not changed.
    if (!owned || (pet && pet != owned))
        return;
    // A card built for a pet not yet owned takes up the player's record here.
    pet = owned;
    if (change == EVENT_PET_COMPOSED)
    {
        // Composing needs a full rebuild, because the old form has a cover and lacks the level and
        // rarity.
        NewPetReload(owned);
        parts.selection->setVisible(true);
        markerWanted = true;
    }
    else if (change == EVENT_PET_EVOLVED)
        parts.frame->setPicture(owned->GetPetBack());
    else if (change == EVENT_PET_LEVEL_UP && parts.level)
        parts.level->setString(std::to_string(owned->level.Get()));
    // The change may have opened or used up an upgrade, so the marker is worked out again.
    SetHasFlag(markerWanted);
}
