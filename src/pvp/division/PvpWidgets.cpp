/*
 * Builds small composite nodes from config rows and picture names; the caller places them and
 * keeps any reference it needs.
 */
#include "pvp/division/PvpWidgets.h"

#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"

Node* MakeDivisionBadge(int level, float characterShift)
{
    auto* badge = make<Node>();
    const CDivisionConfig* row = CBaseData::GetDivisionConfigByLv(level);
    // A picture name of "0" in the config means no picture, so a badge may show one part, both or
    // neither.
    if (row && row->DivisionBack != "0")
        Place(badge, MakeSprite(row->DivisionBack), {});
    if (row && row->DivisionCharacter != "0")
        Place(badge, MakeSprite(row->DivisionCharacter), {characterShift, 0});
    return badge;
}

Button* MakeBarButton(std::string_view icon, std::string_view caption, std::function<void()> onClick)
{
    Button* button = MakeButton("button_normal_s_orange.png", std::move(onClick));
    Place(button, MakeSprite(icon), button->centre() + Vec2{0, 12});
    Place(button, MakeSprite(caption), {button->width() / 2, 20}, kTop);
    return button;
}
