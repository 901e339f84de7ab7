/*
 * Takes a pet through one rebirth stage: its equipment slots are raised with materials, and once
 * all are done the rebirth itself can be requested. A cell sends the request for its slot and,
 * when the fitted event comes back, redraws itself, floats the gains and then sends an event of
 * its own. The layer waits for that last event before it replaces the cells, since an earlier
 * rebuild would remove a cell in the middle of its animation. Cells and layer borrow the pet's
 * record and read the new grades from it, so it must outlive them.
 */
#include "pets/growth/PetEvolveLayer.h"

#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "platform/engine/audio/Audio.h"
#include "ui/ShellLinks.h"
#include "ui/boxes/UpAnimation.h"

namespace
{
constexpr int kContentZ = 2;
constexpr int kButtonZ = 10;
// The guide explains the tab, points at each of the four slots, and then at the rebirth button.
constexpr eGuidStepType kGuideExplanation = 17;
constexpr eGuidStepType kGuideFirstSlot = 18;
// Slot n has step 18 + n, which makes this 18 + 4 = 22. It is also the step that FirstOpenSlot's
// result for "all done" leads to.
constexpr eGuidStepType kGuideRebirth = kGuideFirstSlot + kPetEquipSlots;

bool IsSlotDone(const CPetData& pet, int slot)
{
    return pet.equipGrades[slot] >= pet.GetPetEquipMaxLevel();
}

// kPetEquipSlots when all are done.
int FirstOpenSlot(const CPetData& pet)
{
    int slot = 0;
    // The bound is tested first, so the grades are not read past the last slot.
    while (slot < kPetEquipSlots && IsSlotDone(pet, slot))
        ++slot;
    return slot;
}

void ShowEquipGuid(const CPetData& pet)
{
    // If slot 2 is the first one open, step 20 is shown; with none open it is 22, the rebirth
    // button.
    Guide().ShowGuidStep(kGuideFirstSlot + FirstOpenSlot(pet));
}
} // namespace

CEvolveCell* CEvolveCell::Create(int petUid, int slot)
{
    auto* cell = make<CEvolveCell>();
    cell->setContentSize({90, 293});
    cell->pet = PetList().GetPetDataByUid(petUid);
    cell->slot = slot;
    // Without a pet the cell gets no content, and onEnter does not subscribe it. That is why the
    // other methods can use pet unchecked.
    if (cell->pet)
        cell->SetStatusOK(IsSlotDone(*cell->pet, slot));
    return cell;
}

void CEvolveCell::SetStatusOK(bool done)
{
    removeAllChildren();
    // The widgets went with the children. A finished slot makes no new ones, and OnEvent takes a
    // null fitButton to mean that there is no stock to show.
    countLabel = nullptr;
    fitButton = nullptr;
    plusButton = nullptr;
    gains.clear();
    // done adds 1 to the stage: after 2 rebirths an open slot gets the frame for 2 and a finished
    // one the frame for 3.
    frame = Place(this, MakeEquipFrame(*pet, slot, pet->rebirthCount + done), {45, 272});
    Place(this, Scaled(MakeSprite(done ? pet->GetPetNextGardePNG() : pet->GetPetGardePNG()), 0.6f), {45, 202});
    if (done)
        playLayout(this, "choose_01.ccbi", "idle", {45, 70});
    else
        AddMaterial();
}

void CEvolveCell::AddMaterial()
{
    const CItemNeeded* need = PetList().GetNextEquipLevelItemNeeded(pet->petUid, slot);
    const auto* promotion = PetList().GetNextLevelPropertyPromotion(pet->petUid, slot);
    if (!need || !promotion)
        return;
    // Copies are kept because the stock check and the floating gains read them long after this
    // call.
    material = *need;
    gains = *promotion;

    const CItemConfig* item = CMaterialList::GetItemConfigByUid(material.itemUid);
    const auto describe = [this] { ShowMaterial(); };
    Place(this, Tinted(MakeButton("button_room_05.png", item ? item->icon : "", describe), kBlack), {60, 168}, kButtonZ)
        ->setContentSize({50, 50});
    countLabel = Place(this, MakeStockLabel(MaterialsOwned(), material.count), {45, 112});
    fitButton = Place(this, MakeRaiseButton({0, 12}, [this] { OnButtonClick(); }), {45, 7}, kBottom);
    plusButton = Place(this, MakeButton("button_plus_01.png", describe), {45, 37}, kBottom, kButtonZ);
    // This touches the count and both buttons, so it comes after all three are made.
    ShowStockState();
}

// While short the plus button leads to the material; once it suffices the fit button takes its place.
void CEvolveCell::ShowStockState()
{
    // Owning 5 of 5 is enough and shows the fit button; 4 of 5 shows the plus.
    const bool enough = MaterialsOwned() >= material.count;
    ShowStock(countLabel, MaterialsOwned(), material.count);
    fitButton->setVisible(enough);
    fitButton->setEnabled(enough);
    plusButton->setVisible(!enough);
    plusButton->setEnabled(!enough);
}

int CEvolveCell::MaterialsOwned() const
{
    return Warehouse().GetItemCountByUid(material.itemUid);
}

void CEvolveCell::OnButtonClick()
{
    audio::playEffect("level_up.mp3");
    // The request counts slots from 1, whereas the answering event is compared with the slot
    // counted from 0.
    SendRequest(kCmdFitEquip, {{"pet_id", static_cast<int>(pet->petUid)}, {"pet_equip_id", slot + 1}}, Wait::Yes);
}

void CEvolveCell::onEnter()
{
    Node::onEnter();
    if (pet)
        subscriptions.Add({EVENT_WAREHOUSE_CHANGED, EVENT_PET_EQUIP_FITTED}, this, &CEvolveCell::OnEvent);
}

void CEvolveCell::onExit()
{
    subscriptions.Clear();
    Node::onExit();
}

void CEvolveCell::OnEvent(stEventArg* arg)
{
    if (arg->Type() == EVENT_WAREHOUSE_CHANGED && fitButton)
        ShowStockState();
    if (arg->Type() != EVENT_PET_EQUIP_FITTED || arg->word1 != static_cast<int>(pet->petUid) || arg->word2 != slot)
        return;

    // SetStatusOK replaces gains with those of the following grade, so the ones just earned are
    // set aside first.
    const std::vector<CPropertyPromotion> gained = gains;
    SetStatusOK(IsSlotDone(*pet, slot));
    // The gains float from frame, which SetStatusOK has just made anew, so this cannot come
    // earlier.
    ShowPropertyPromotion(gained);
    const eGuidStepType step = Guide().GetCurrentStep();
    // The guide is moved along from steps 18 to 21 alone, and not once its rebirth step has been
    // finished.
    if (!Guide().HaveFinishGuidStep(kGuideRebirth) && step >= kGuideFirstSlot && step < kGuideRebirth)
        ShowEquipGuid(*pet);
}

// Also without any gains the end is announced: it is what turns the tab over to the rebirth.
void CEvolveCell::ShowPropertyPromotion(std::vector<CPropertyPromotion> gained)
{
    // The event goes out 0.2 seconds after FloatGains reports its end.
    FloatGains(frame, std::move(gained), {frame->width() / 2, frame->height() - 20}, {frame->width() / 2, 118},
               [this] { RunAfter(this, 0.2f, [this] { ShowPropertyPromotionOver(); }); });
}

void CPetEvolveLayer::OnShow(const CPetData* record, bool isStatic, bool upgrades)
{
    whileShown.Add({EVENT_PET_EVOLVED, EVENT_EVOLVE_PROMOTION_SHOWN, EVENT_GUIDE_ANIMATION_DONE}, this,
                   &CPetEvolveLayer::OnEvent);
    CTabbarLayer::OnShow(record, isStatic, upgrades);
}

void CPetEvolveLayer::LoadView(const CPetData* record, bool, bool)
{
    removeAllChildren();
    pet = record;
    if (!pet)
        return;
    // At the last stage there is no next one to show, so the captions are all that the tab gets.
    if (pet->rebirthCount >= GlobalInt("iGlobalRelifeMax"))
        return AddTabCaptions(this, "10");

    const bool slotsDone = FirstOpenSlot(*pet) == kPetEquipSlots;
    AddTabCaptions(this, slotsDone ? "4" : "3");
    Place(this, MakeSprite(pet->GetPetGardePNG()), {229, 426}, kContentZ);
    Place(this, MakeSprite(pet->GetPetNextGardePNG()), {331, 426}, kContentZ);
    AddRebirthRow(slotsDone);
    for (int slot = 0; slot < kPetEquipSlots; ++slot)
    {
        // Finished slots become plain frames of the next stage, without cells or materials. Both
        // forms stand at x = 66, 171, 276 and 381.
        if (slotsDone)
            Place(this, MakeEquipFrame(*pet, slot, pet->rebirthCount + 1), {66 + 105 * slot, 257}, kBottomLeft,
                  kContentZ);
        else
            Place(this, CEvolveCell::Create(pet->petUid, slot), {66 + 105 * slot, 35}, kContentZ);
    }
}

void CPetEvolveLayer::AddRebirthRow(bool slotsDone)
{
    const int levelNeeded = pet->GetPetReliveNeedLevel();
    const bool hasLevel = pet->level >= levelNeeded;
    Button* button =
        Place(this, MakeButton("button_normal_m_green.png", "text_zh_reborn.png", [this] { OnRebornButtonClick(); }),
              {431, 6}, kContentZ);
    button->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    // Both conditions count: with all slots done, a pet at level 29 where 30 is needed still has a
    // grey button.
    button->setEnabled(slotsDone && hasLevel);
    // A needed level of 0 means no condition worth showing, so the label is left out.
    if (levelNeeded == 0)
        return;
    Place(this, MakeLabel("需要 ", 24), {310, 6}, kRight, kContentZ);
    Place(this, MakeLabel(format(" Lv%d", levelNeeded), 24, hasLevel ? kWhite : kRed), {305, 6}, kLeft, kContentZ);
}

void CPetEvolveLayer::OnRebornButtonClick()
{
    SendRequest(kCmdEvolvePet, {{"pet_id", static_cast<int>(pet->petUid)}}, Wait::Yes);
    if (Guide().GetCurrentStep() != kGuideRebirth)
        return;
    Guide().SendNewGuidToServer(kGuideRebirth);
    Guide().OnFinisGuidStep();
}

void CPetEvolveLayer::OnEvent(stEventArg* arg)
{
    if (!pet)
        return;
    // word1 is a pet's uid in the pet events but a step number in the guide event, so this flag is
    // used for the former alone. A finished promotion reloads the tab just when no slot is left
    // open; until then the cells redraw themselves.
    const bool aboutThisPet = arg->word1 == static_cast<int>(pet->petUid);
    if (arg->Type() == EVENT_PET_EVOLVED && aboutThisPet)
    {
        OpenBox<CUpAnimation>(pet, CUpAnimation::PET_EVOLVED);
        LoadView(pet, firstFlag, secondFlag);
    }
    else if (arg->Type() == EVENT_EVOLVE_PROMOTION_SHOWN && aboutThisPet && FirstOpenSlot(*pet) == kPetEquipSlots)
        LoadView(pet, firstFlag, secondFlag);
    else if (arg->Type() == EVENT_GUIDE_ANIMATION_DONE && arg->word1 == kGuideExplanation &&
             Guide().IsBetween(kGuideExplanation, kGuideRebirth))
        ShowEquipGuid(*pet);
}
