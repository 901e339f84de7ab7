// The rows of the tips table, which holds nearly every message that the game shows.
#pragma once

#include "core/config/ConfigDataInterface.h"

// tipsConfig: one message.
class CTipsConfig : public CConfigRow<CONFIG_TIPS>
{
public:
    void Describe(CRowFields& fields) override;

    std::uint8_t tipsType = 0; // 0 a help hint, 2 a question, 4 a notice with one button, else no buttons
    int petUid = 0;            // the pet that says it
    std::string petTimeline;
    std::string tipsDesc;
};
