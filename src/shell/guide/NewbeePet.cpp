/*
 * Lets the player try the three pets in a preview, with a marker over the chosen button, then
 * stores the choice and sets the main page's story going. The picture buttons only change the
 * selection; the confirm button commits it.
 */
#include "shell/guide/NewbeePet.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "shell/home/MainPage.h"

namespace
{
constexpr int kChoices = 3;

int ChoiceX(int number)
{
    // Gives 111, 281 and 451, so the second choice sits in the middle of the 562 wide box.
    return 170 * number - 59;
}
} // namespace

bool CNewbeePet::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({562, 767});
    for (int number = 1; number <= kChoices; ++number)
        Place(this, MakeButton("button_room_02.png", [this, number] { OnSelectedClick(number); }),
              {ChoiceX(number), 458}, kBottom, 0, number);
    Place(this, MakeButton("button_normal_l_orange.png", "icon_button_03.png", [this] { OnConfirmClick(); }),
          {width() / 2, 21}, kBottom)
        ->setBackground(Button::State::Disabled, "button_normal_l_grey.png");
    preview = Place(this, CPetEffect::Create("tutorial_choose.ccbi", ""), {width() / 2, 367});
    // Needs the preview made just above, and gives the box a valid choice before any tap.
    OnSelectedClick(selected);
    return true;
}

void CNewbeePet::OnSelectedClick(int number)
{
    selected = number;
    preview->RunAnimaWithName(std::to_string(number));
    Discard(marker);
    marker = playLayout(this, "choose_01.ccbi", "idle", {ChoiceX(number), 505}, 10).root();
}

void CNewbeePet::OnConfirmClick()
{
    BaseData().SetNewbeePetIndex(selected);
    if (mainPage)
        mainPage->ShowBeginStory();
    Close();
}
