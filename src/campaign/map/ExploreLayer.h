// The box with the rules of exploring.
#pragma once

#include "ui/boxes/MessageBox.h"

class CExploreLayer : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_EXPLORE;
    static CExploreLayer* Create() { return CreateBox<CExploreLayer>("base_02.png"); }

    bool init(const char* background) override;
};
