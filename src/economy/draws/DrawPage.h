// What the capsule machine and the wishing pool share: their corner buttons, the request, and the reveal of a draw's
// prizes one after another.
#pragma once

#include "economy/draws/DrawBoxes.h"
#include "ui/boxes/LabelTips.h"
#include "ui/pages/TabPage.h"

class CDrawPage : public CCTabPage, protected CLabelTipsDelegate
{
public:
    bool init() override;
    void OnHide() override;

protected:
    Button* AddBackButton(int z);
    Button* AddPokedexButton(int z);
    virtual void OnBackToMainClick() { OnHide(); }
    static void RequestDraw(int type, int ticketUid);

    // A choice of 0 reveals a pet first, any other an item.
    void StartReveal(int choice, int z);
    // After a short pause, and by a new choice.
    void ContinueReveal();
    void EndReveal();
    // Three times in four it picks an item.
    static int RandomRevealChoice();

private:
    static void OnPokedexClick();
    void ScheduleRevealStep(int choice);
    void ShowRewardsByTime();

    int revealChoice = 0;
    // Null except during a reveal.
    Ref<TenRewardPage> tenRewardPage;
};
