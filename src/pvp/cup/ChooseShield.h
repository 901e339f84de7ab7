// The box that sells hours of shield, during which no search of the cup mode finds the player.
#pragma once

#include "pvp/cup/Protocol.h"
#include "ui/boxes/LabelTips.h"

class CChooseShield : public IMessageBox, public CLabelTipsDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_CHOOSE_SHIELD;
    static CChooseShield* Create() { return CreateBox<CChooseShield>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;

private:
    Node* AddOffer(const stShieldOffer& offer, const char* title, float y);
    void OnOfferClick(const stShieldOffer& offer);
    void OnEvent(stEventArg*) { RefreshContent(); }
    void OnFirstButtonClick() override;
    void OnSecondButtonClick() override { chosenHours = 0; }

    Ref<Label> shieldTimeText;
    Ref<Label> seasonTimeText;
    int chosenHours = 0;
};
