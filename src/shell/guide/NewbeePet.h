// The box in which a new player picks one of three first pets. It cannot be closed without choosing.
#pragma once

#include "ui/animation/PetEffect.h"
#include "ui/boxes/MessageBox.h"

class CMainPage;

class CNewbeePet : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_FIRST_PET;
    static CNewbeePet* Create() { return CreateBox<CNewbeePet>("base_02.png"); }

    bool init(const char* background) override;
    bool IsModelBox() const override { return true; }
    using IMessageBox::RefreshContent; // the overloads below add to it
    // The page whose opening goes on after the choice.
    void RefreshContent(CMainPage* page) { mainPage = page; }

private:
    void OnSelectedClick(int number);
    void OnConfirmClick();

    // 1 to 3.
    int selected = 1;
    Ref<Node> marker;
    Ref<CPetEffect> preview;
    CMainPage* mainPage = nullptr;
};
