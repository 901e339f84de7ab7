/*
 * Builds one column per equipment slot, with its level, price and raise button, under a line that
 * shows the chances left and a countdown. A press only sends a request; columns and line redraw
 * when one of the chance events arrives, each through its own subscription. The view asks for the
 * upgrade info as its last step, and the countdown starts with the first event, not with the view.
 * When the wait runs out, the timer asks again.
 */
#include "pets/growth/PetTrainLayer.h"

#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"
#include "platform/host/Clock.h"
#include "ui/animation/PetEffect.h"
#include "ui/boxes/MessageBox.h"

namespace
{
constexpr int kContentZ = 2;
constexpr const char* kCountdownTimer = "countdown";
constexpr std::initializer_list<eEventType> kChanceEvents = {EVENT_PET_EQUIP_LEVEL_UP, EVENT_EQUIP_LEVELUP_INFO_ARRIVED,
                                                             EVENT_EQUIP_LEVELUP_CHANCES_BOUGHT};

int MostChances()
{
    return GlobalInt("iGlobalEquipLvChance");
}
} // namespace

// A cell without a pet is still returned, but Init is skipped and its labels and button stay null.
// That is why onEnter subscribes only when there is a pet: Refresh would use them all.
CPetTrainCell* CPetTrainCell::Create(int petUid, int slot)
{
    auto* cell = make<CPetTrainCell>();
    cell->setContentSize({90, 262});
    cell->pet = PetList().GetPetDataByUid(petUid);
    cell->slot = slot;
    if (cell->pet)
        cell->Init();
    return cell;
}

void CPetTrainCell::Init()
{
    Place(this, MakeSprite("icon_lv.png"), {45, 220}, kRight);
    levelLabel = Place(this, MakeNumber("", "11x15.png"), {45, 220}, kLeft);
    Place(this, MakeSprite("icon_object_01.png"), {45, 145});
    costLabel = Place(this, MakeNumber("", "14x22.png"), {45, 115});
    button = Place(this, MakeRaiseButton({2, 12}, [this] { OnButtonClick(); }), {45, 10});
    Refresh();
}

void CPetTrainCell::Refresh()
{
    const int level = pet->equipLevels[slot];
    const int cost = pet->GetPetRankNeedCoinsByIndex(slot);
    const bool affordable = BaseData().GetCoins() >= cost;
    levelLabel->setString(std::to_string(level));
    costLabel->setString(std::to_string(cost));
    costLabel->setColor(affordable ? kWhite : kRed);
    // Kept in `gains` until the level-up comes through. Without a next step the list is emptied
    // and the button hidden.
    const auto* next = PetList().GetNextEquipUpAtrribute(pet->petUid, slot);
    gains = next ? *next : std::vector<CPropertyPromotion>{};
    // Hidden once the slot has caught up with the pet, for example both at level 10. A lack of
    // coins or chances only disables the button, so the player still sees that a step exists.
    button->setVisible(level < pet->level && next);
    button->setEnabled(affordable && BaseData().equipChanceLeft > 0);
}

void CPetTrainCell::OnButtonClick()
{
    audio::playEffect("coin_1.mp3");
    // Asked again at the press, because no change of coins is among the events that refresh the
    // cell, so the button's state can be out of date.
    if (BaseData().GetCoins() < pet->GetPetRankNeedCoinsByIndex(slot))
        SendEvent(EVENT_NOT_ENOUGH_GOLD);
    else
        PetList().RequestEquipLevelUp(pet->petUid, slot + 1);
}

void CPetTrainCell::onEnter()
{
    Node::onEnter();
    if (pet)
        subscriptions.Add(kChanceEvents, this, &CPetTrainCell::OnEvent);
}

void CPetTrainCell::onExit()
{
    subscriptions.Clear();
    Node::onExit();
}

void CPetTrainCell::OnEvent(stEventArg* arg)
{
    // The level has risen already: what was offered is what was earned.
    const std::vector<CPropertyPromotion> earned = gains;
    // Has to follow the copy above, since it overwrites `gains` with those of the level after.
    Refresh();
    // Each cell hears of each level-up, so only the one with this pet and slot floats the gains.
    // The event counts slots from 0, whereas the request counts them from 1.
    if (arg->Type() == EVENT_PET_EQUIP_LEVEL_UP && arg->word1 == static_cast<int>(pet->petUid) && arg->word2 == slot)
        ShowPropertyPromotion(earned);
}

void CPetTrainCell::ShowPropertyPromotion(std::vector<CPropertyPromotion> earned)
{
    // With the cell 262 high, the two points lie at 331 and 391, both above its top edge.
    FloatGains(this, std::move(earned), {45, height() / 2 + 200}, {45, height() / 2 + 260});
}

void CPetTrainLayer::OnShow(const CPetData* pet, bool isStatic, bool upgrades)
{
    whileShown.Add(kChanceEvents, this, &CPetTrainLayer::OnEvent);
    CTabbarLayer::OnShow(pet, isStatic, upgrades);
}

void CPetTrainLayer::OnHide()
{
    // Refresh starts this timer, so it has to be stopped by the same name when the tab goes.
    unschedule(kCountdownTimer);
    CTabbarLayer::OnHide();
}

void CPetTrainLayer::LoadView(const CPetData* pet, bool, bool)
{
    AddTabCaptions(this, "7");
    const float y = height() - 45;
    chancesLabel = Place(this, MakeNumber("", "11x15.png"), {240, y}, kContentZ);
    chanceMarker = Place(this, CPetEffect::Create("pet_state.ccbi", "tip_2"), {240, height() - 10}, kContentZ);
    countdownLabel = Place(this, MakeNumber("", "11x15.png"), {370, y}, kContentZ);
    buyButton = Place(this, MakeButton("button_plus_01.png", [this] { OnAddTimesButtonClick(); }), {440, y}, kContentZ);
    // Columns stand 105 apart, so the frames run from x 63 to 378. Without a pet the loop does not
    // run, but the chances are shown all the same.
    for (int slot = 0; pet && slot < kPetEquipSlots; ++slot)
    {
        Place(this, MakeEquipFrame(*pet, slot, pet->rebirthCount), {63 + 105 * slot, 270}, kBottomLeft, kContentZ);
        Place(this, CPetTrainCell::Create(pet->petUid, slot), {66 + 105 * slot, 25}, kContentZ);
    }
    // Shows the count known so far. The countdown label stays blank until an event brings Refresh
    // and with it the timer.
    ShowChances();
    BaseData().RequestEquipUpInfo();
}

void CPetTrainLayer::ShowChances()
{
    const int chances = BaseData().equipChanceLeft;
    chancesLabel->setString(format("%d/%d", chances, MostChances()));
    chancesLabel->setColor(chances > 0 ? kWhite : kRed);
    chanceMarker->setVisible(chances > 0);
    buyButton->setVisible(chances <= 0);
}

void CPetTrainLayer::Refresh()
{
    ShowChances();
    schedule(kCountdownTimer, 1, [this](float) { UpdateTime(); });
}

void CPetTrainLayer::UpdateTime()
{
    const bool full = BaseData().equipChanceLeft >= MostChances();
    // A recovery time 90 seconds ahead gives 90, and one already past gives 0 rather than a
    // negative number. Full chances give 0 too, so `full` is tested again below before the server
    // is asked.
    const long left = full ? 0 : std::max(0L, BaseData().equipRecoverTime.Get() - host::nowSeconds());
    countdownLabel->setString(HoursMinutesSeconds(left));
    if (!full && left == 0)
        BaseData().RequestEquipUpInfo();
}

void CPetTrainLayer::OnAddTimesButtonClick()
{
    OpenBox(BOX_ADD_TRAIN_TIMES);
}
