/*
 * Supplies shared pieces for raising pets: equipment frames, raise and price buttons, stock labels
 * and floating gains. The price button keeps its cost label so that ShowPrice can be called again.
 * FloatGains runs over time: it shows the first gain and calls itself for the rest when that
 * animation ends.
 */
#include "pets/growth/GrowthWidgets.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "ui/animation/NumAction.h"
#include "ui/animation/PetEffect.h"
#include "ui/items/ItemDesc.h"

namespace
{
constexpr Color kGrey{128, 128, 128};
constexpr int kGainZ = 999;
constexpr float kGainPause = 0.2f;
constexpr float kGainRise = 0.8f;

// A finer frame for every second rebirth.
std::string GetCellBackByReliveCount(int rebirthCount)
{
    // Two rebirths share a frame: 2 and 3 give 02, 8 and 9 give 05. Counts below 2 or above 9 get
    // 01.
    return format("case_skill_%02d.png", rebirthCount >= 2 && rebirthCount <= 9 ? rebirthCount / 2 + 1 : 1);
}
} // namespace

void AddTabCaptions(Node* tab, const char* timeline)
{
    Place(tab, CPetEffect::Create("pet_info.ccbi", timeline), {30, 458}, 1);
}

Sprite* MakeEquipFrame(const CPetData& pet, int slot, int rebirthCount)
{
    Sprite* frame = MakeSprite(GetCellBackByReliveCount(rebirthCount));
    PlaceCentred(frame, MakeSprite(pet.GetEquipIconByIndex(slot)));
    return frame;
}

Button* MakeRaiseButton(Vec2 arrowOffset, std::function<void()> onClick)
{
    Button* button = MakeButton("button_normal_s_green.png", std::move(onClick));
    button->setBackground(Button::State::Disabled, "button_normal_s_grey.png");
    Place(button, MakeSprite("icon_button_10.png"), button->centre() + arrowOffset);
    return button;
}

void FloatGains(Node* parent, std::vector<CPropertyPromotion> gains, Vec2 from, Vec2 to,
                const std::function<void()>& done)
{
    if (gains.empty())
        return done ? done() : void();
    // Copied out, because erasing the front would destroy a referenced element.
    const auto [type, value] = gains.front();
    gains.erase(gains.begin());
    // Types outside the attribute range float with the power tag.
    const int tag = type >= ATTRIBUTE_ATTACK && type <= ATTRIBUTE_LIVES ? type : CNumAction::TAG_POWER;
    // Captured by value: the call comes about a second later (0.2 + 0.8), when the parameters of
    // this call are gone.
    const auto next = [=] { FloatGains(parent, gains, from, to, done); };
    Place(parent, CNumAction::CreateExtensive(value, "number_count.ccbi", true, tag), from, kCentre, kGainZ)
        ->runAction(sequence(
            {delay(kGainPause), parallel({moveTo(kGainRise, to), fadeOut(kGainRise)}), removeSelf(), call(next)}));
}

void ShowItemSources(int itemUid)
{
    OpenBox<CItemDesc>(itemUid, BaseData().showItemJumps);
}

CGoldPriceButton::CGoldPriceButton(const char* background, std::function<void()> onClick)
    : Button(background, std::move(onClick))
{
    setBackground(State::Disabled, "button_normal_l_grey.png");
    cost = Place(this, MakeNumber("", "14x22.png"), {width() - 40, height() / 2}, kRight);
    Place(this, MakeSprite("icon_object_01.png"), {width() - 24, height() / 2});
}

void CGoldPriceButton::ShowPrice(int price, bool hasTheRest)
{
    setEnabled(hasTheRest);
    cost->setString(std::to_string(price));
    // Grey wins over red: a lack of gold is coloured only when the rest is there. Gold equal to
    // the price is enough.
    cost->setColor(!hasTheRest ? kGrey : BaseData().GetCoins() < price ? kRed : kWhite);
}

NumberLabel* MakeStockLabel(int owned, int needed)
{
    NumberLabel* label = MakeNumber("", "14x22.png");
    ShowStock(label, owned, needed);
    return label;
}

void ShowStock(NumberLabel* label, int owned, int needed)
{
    label->setString(format("%d/%d", owned, needed));
    // Having exactly the number needed counts as enough: 10/10 is white, 9/10 red.
    label->setColor(owned < needed ? kRed : kWhite);
}
