// A kind of pet, by its uid alone, in the looks of the detail box's upper half.
#pragma once

#include "ui/boxes/MessageBox.h"

class CPetStaticDetailBox : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_PET_STATIC_DETAIL;
    static CPetStaticDetailBox* Create() { return CreateBox<CPetStaticDetailBox>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(int uid);

private:
    Ref<NumberLabel> number;
    Ref<Node> portrait;
};
