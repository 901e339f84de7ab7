// The account box: the player's profile, with buttons to change the nickname, log out, enter an exchange code or bind
// a quick-play account.
#pragma once

#include "ui/boxes/MessageBox.h"

class CAccountMsg : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_ACCOUNT;
    static CAccountMsg* Create() { return CreateBox<CAccountMsg>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;

    // The layout has no button for it.
    void OnPwdButtonClick();

private:
    struct Gauge
    {
        Ref<Progress> bar;
        Ref<NumberLabel> text;

        void Set(int value, int whole) const;
    };

    void AddRankPlate();
    Gauge AddGauge(float y, const char* icon, const char* bar, const char* digits);
    void AddButtons();
    void RefreshPet();
    void RefreshExperience();
    void RefreshButtons();

    void OnNickButtonClick();
    void OnExitButtonClick();
    void OnExchangeButtonClick();
    void OnRegisterButtonClick();

    Ref<Label> nameLabel;
    Ref<Node> pet;
    Ref<NumberLabel> levelLabel, vipLabel, honourLabel, userIdLabel;
    Gauge experience, stars;
    Ref<Button> nickButton, exitButton, exchangeButton, registerButton;
};
