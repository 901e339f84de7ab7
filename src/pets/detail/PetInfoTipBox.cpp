/*
 * Fills a small box with one buff's icon, name, duration and description, replacing what an
 * earlier call put there.
 */
#include "pets/detail/PetInfoTipBox.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/PetTables.h"

bool CPetInfoTipBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    // RefreshContent measures its rows down from this height.
    setContentSize({376, 230});
    return true;
}

void CPetInfoTipBox::RefreshContent(int buffUid)
{
    RemoveContent();
    const float top = height();
    // Both captions are placed before the lookup, so an unknown uid leaves them standing without
    // values.
    Place(this, MakeSprite("text_ui_21.png"), {50, top - 85}, kLeft);
    Place(this, MakeSprite("text_ui_22.png"), {50, top - 115}, kLeft);
    const auto* buff = FindConfig<CBuffConfig>(buffUid);
    if (!buff)
        return;
    Place(this, MakeSprite(buff->buffIcon), {50, top - 45}, kLeft);
    Place(this, MakeLabel(buff->buffName, 20, kBlack), {100, top - 45}, kLeft);
    // The table counts the bout in which the buff is cast too.
    Place(this, MakeNumber(buff->buffDuration - 1LL, "9x14.png"), {130, top - 85}, kLeft);
    Place(this, MakeLabel(buff->buffDesc, 20, kBlack, {300, 75}), {50, top - 130}, kTopLeft);
}
