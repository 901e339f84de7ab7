/*
 * Sells further attempts for the division mode in a box that shows the price and the purchases
 * left. RefreshContent copies these from the player's data, and a tap on the button checks the
 * limits before it passes the purchase on to DivisionPvp. While shown, the box listens for
 * EVENT_PVP_CHANCES_BOUGHT.
 */
#include "pvp/division/AddPvpTimes.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "pvp/division/PvpDataInfo.h"
#include "ui/animation/PetEffect.h"

namespace
{
constexpr int kMostAttempts = 999;
}

bool CAddPvpTimes::init(const char* background)
{
    // If the base class fails, nothing is added and the failure is passed on to the caller.
    if (!IMessageBox::init(background))
        return false;
    setContentSize({400, 540});
    Node* strip = AddTitleStrip({365, 40}, {width() / 2, height() - 55});
    AddCloseButton({315, strip->height() / 2 - 10}, kLeft, strip);
    Place(this, CPetEffect::Create("account_12.ccbi", "idle"), {20, height() - 70});

    Button* buyButton = Place(this, MakeButton("button_normal_m_green.png", [this] { OnDiamondClick(); }), {282, 400});
    buyButton->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    priceLabel = Place(buyButton, MakeNumber("", "14x22.png"), {40, buyButton->height() / 2}, kCentre);
    Place(buyButton, MakeSprite("icon_object_02.png"), {75, buyButton->height() / 2});
    chancesLabel = Place(this, MakeNumber("", "9x14.png"), {325, 324}, kBottomLeft);
    // Needs both labels, so it comes after they are made.
    RefreshContent();
    return true;
}

void CAddPvpTimes::RefreshContent()
{
    const CBaseData& player = BaseData();
    // Kept, so that a tap passes on the very price that was shown, even if the player's data has
    // changed since.
    price = player.buyPvpPrice;
    priceLabel->setString(std::to_string(price));
    chancesLabel->setString(format("%d/%d", player.buyPvpChanceLeft.Get(), player.buyPvpChance.Get()));
}

void CAddPvpTimes::Show()
{
    whileShown.Add({EVENT_PVP_CHANCES_BOUGHT}, this, &CAddPvpTimes::OnEvent);
    IMessageBox::Show();
}

void CAddPvpTimes::OnDiamondClick()
{
    // The limit on attempts is checked first, so its tip also wins when no purchases are left.
    // With 998 attempts a purchase can still go through; with 999 it cannot.
    if (DivisionPvp().pvp_count >= kMostAttempts)
        ShowTip("挑战次数太多了!用一些吧!");
    else if (BaseData().buyPvpChanceLeft.Get() <= 0)
        SendEvent(EVENT_VIP_LEVEL_TOO_LOW);
    else
        DivisionPvp().AddPvpCounts(price);
}
