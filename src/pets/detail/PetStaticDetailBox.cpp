/*
 * Shows a kind of pet from its config row, with no record behind it. init builds the frame, the
 * number plate and an empty portrait; RefreshContent then empties and refills the portrait for the
 * given uid, so the box can be reused. What would depend on a record, such as power and level,
 * gets fixed starting values.
 */
#include "pets/detail/PetStaticDetailBox.h"

#include "core/player/PetList.h"
#include "pets/detail/PetDetailBox.h"
#include "ui/animation/PetWithAnima.h"

bool CPetStaticDetailBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    // The size goes first, because the positions below are taken from it.
    setContentSize(CPetDetailBox::kSize);
    AddCloseButton({width(), height()});
    number = AddNumberPlate(this);
    portrait =
        Place(this, make<ColorLayer>(kRed, 100, CPetInfoShowPage::kSize), {width() / 2, height() - 160}, kCentre);
    Place(this, Tinted(MakePanel("base_01_inside.png", {488, 485}), {96, 121, 152}), {width() / 2, height() - 362},
          kTop);
    return true;
}

void CPetStaticDetailBox::RefreshContent(int uid)
{
    portrait->removeAllChildren();
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(uid);
    // Written before the test, since the label lies outside the portrait: an unknown uid has to
    // blank the former number too.
    number->setString(row ? DisplayNumberOf(*row) : "");
    if (!row)
        return;

    Node* back = Place(portrait, CPetEffect::Create("pet_bg.ccbi", "type_1"), portrait->centre());
    Place(back, CPetEffect::Create("pet_light.ccbi", "d"), {}, 2);
    Place(back, CPetEffect::Create("pet_star.ccbi", format("star_%d", row->petStar)), {}, 3);

    // These count from the portrait's corner; the background's origin is its centre, and from there the pet would
    // stand half out of the portrait.
    Place(portrait, CPetWithAnima::Create(uid, true),
          {portrait->width() / 2 - (row->petSize == kPetSizeLarge ? 85 : 45), row->petSize == kPetSizeMiddle ? 0 : 5});
    Place(portrait, MakeLabel(row->petName, 24), {374, 25}, kRight);
    Place(portrait, MakeNumber("0", "9x14_white.png"), {100, 220}, kBottomRight);
    Place(portrait, MakeSprite("icon_lv.png"), {25, 0}, kBottomLeft);
    Place(portrait, MakeNumber("1", "11x15.png"), {40, 0}, kBottomLeft);
    AddKindIcons(portrait, *row);
}
