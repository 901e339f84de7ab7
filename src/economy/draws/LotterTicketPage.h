// The capsule machine. The player picks one of four draws; a single one is made by holding the lever, ten at once by
// answering a question. The game server alone decides what is free and what can be paid.
#pragma once

#include "economy/draws/DrawPage.h"
#include "ui/overlays/ButtonLayer.h"

#include <array>

class CLotterTicketPage : public CDrawPage, private CButtonLayerDelegate
{
public:
    static CLotterTicketPage* Create() { return CreatePage<CLotterTicketPage>(); }

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

    // "00:59" or "25:02:05".
    static std::string LotterTimeToStringFormate(int seconds);

private:
    // From the top down.
    enum eDrawButton : int
    {
        BUTTON_NONE = -1,
        BUTTON_TICKET,
        BUTTON_GOLD,
        BUTTON_DIAMOND,
        BUTTON_TEN,
        BUTTON_COUNT,
    };

    struct DrawButton
    {
        Ref<Button> button;
        Layout face;
        // Only the gold and the diamond draw use these.
        bool free = false;
        Ref<Node> countdown;
        Ref<NumberLabel> timeLeft;
    };

    // What exists only while the page is shown.
    struct View
    {
        Layout machine;
        std::array<DrawButton, BUTTON_COUNT> drawButtons;
        Ref<NumberLabel> tickets, golds, diamonds;
        int selectedButton = BUTTON_NONE;
        bool blocksTouches = false;
    };

    void AddDrawButton(int index);
    NumberLabel* AddCounter(const char* icon, float y);
    void AddCountdown(int index, float y);
    void ReLoadData();
    void ShowFace(int index, bool selected);
    void RestMachine();
    void BlockTouches(bool blocks);

    void OnSelectedClick(int tapped);
    bool LeverWorks() const { return view.selectedButton != BUTTON_NONE && view.selectedButton != BUTTON_TEN; }
    void OnButtonTouchBegin() override;
    void OnButtonChick() override;
    void OnButtonChickCancel() override;
    void OnFirstButtonClick() override { SwitchWaitForServer(); }
    void OnBackToMainClick() override;
    void SwitchWaitForServer();

    void OnEvent(stEventArg* arg);
    void OnDrawSucceeded(int type);
    void Reward();
    void RefreshFreeDraw(int index, const char* notification);
    void SetFree(int index, bool free);
    void TimeCountDown(int index);
    static int SecondsUntilFree(int index);

    View view;
};
