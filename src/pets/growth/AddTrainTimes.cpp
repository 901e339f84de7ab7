/*
 * Sells training chances: the box shows the price and the purchases left, and a tap on the button
 * can send a request with that price. The figures come from the shared BaseData on each refresh;
 * Show subscribes to the purchase event, which refreshes them again.
 */
#include "pets/growth/AddTrainTimes.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"

bool CAddTrainTimes::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({400, 540});
    Node* strip = AddTitleStrip({365, 40}, {200, 485});
    AddCloseButton({315, strip->height() / 2}, kLeft, strip);
    playLayout(this, "account_09.ccbi", "idle", {20, 470});

    Button* buy = Place(this, MakeButton("button_normal_m_green.png", [this] { OnDiamondClick(); }), {282, 400});
    buy->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    priceLabel = Place(buy, MakeNumber("", "14x22.png"), {40, buy->height() / 2});
    Place(buy, MakeSprite("icon_object_02.png"), {75, buy->height() / 2});
    purchasesLabel = Place(this, MakeNumber("", "9x14.png"), {325, 324}, kBottomLeft);
    return true;
}

void CAddTrainTimes::RefreshContent()
{
    const CBaseData& base = BaseData();
    price = base.buyEquipPrice;
    priceLabel->setString(std::to_string(price));
    // With 2 of 5 purchases left this reads "2/5".
    purchasesLabel->setString(format("%d/%d", base.buyEquipChanceLeft.Get(), base.buyEquipChance.Get()));
}

void CAddTrainTimes::Show()
{
    whileShown.Add({EVENT_EQUIP_LEVELUP_CHANCES_BOUGHT}, this, &CAddTrainTimes::OnEvent);
    IMessageBox::Show();
}

void CAddTrainTimes::OnDiamondClick()
{
    CBaseData& base = BaseData();
    // The first obstacle found gives the answer: the VIP level, then chances that are already
    // full. A request goes out only with purchases left; with none, an event is sent instead.
    if (base.vipLevel.Get() < GlobalValue("iGlobalBuyEquipVIPLv"))
        ShowTip("VIP等级不足!");
    else if (base.equipChanceLeft.Get() == GlobalValue("iGlobalEquipLvChance"))
        ShowTip("训练次数已满!无法购买!");
    else if (base.buyEquipChanceLeft > 0)
        base.RequestEquipBuyCount(price);
    else
        SendEvent(EVENT_VIP_LEVEL_TOO_LOW);
}
