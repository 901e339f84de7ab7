// The coin factory's page: the gold in store, to collect, and the workshop, whose level sets the hourly output.
#pragma once

#include "ui/pages/FramedPage.h"

class CCoinFactory : public CFramedPage
{
public:
    static CCoinFactory* Create() { return CreatePage<CCoinFactory>(); }

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

    // Doubles the output for a while, for diamonds. No control of the page offers it.
    static void OnCoinAccelerationButtonClick();

private:
    // What exists only while the page is shown.
    struct View
    {
        Ref<Node> panel;
        Ref<Progress> storedBar, nextOutputBar, outputBar;
        Ref<NumberLabel> storedLabel;
        Ref<Label> outputLabel;
        // Holds the materials of the next upgrade, or the reason why there is none.
        Ref<Node> requirements;
        Ref<Button> upgradeButton;
    };

    void AddStore();
    void AddWorkshop();
    void ShowIntro();
    void RefreshStore();
    void RefreshOutput();
    void ReloadCoinFarmData();
    void OnEvent(stEventArg* arg);
    static void OnCollectCoinsButtonClick();
    static void OnFarmUpgradeButtonClick();

    View view;
};
