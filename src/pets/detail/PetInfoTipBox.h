// The small box that describes one buff.
#pragma once

#include "ui/boxes/MessageBox.h"

class CPetInfoTipBox : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_PET_INFO_TIP;
    static CPetInfoTipBox* Create() { return CreateBox<CPetInfoTipBox>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(int buffUid);
};
