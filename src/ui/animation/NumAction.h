// A number as a row of animated glyphs: each is one instance of a layout, playing the timeline named after it.
#pragma once

#include "ui/Widgets.h"

class CNumAction : public Layer
{
public:
    // The word after the digits.
    enum eAttribute : int
    {
        TAG_POWER = 0,
        TAG_ATTACK = 1,
        TAG_STRONG = 2,
        TAG_DEFEND = 3,
        TAG_LIVES = 4,
    };

    static CNumAction* Create(int value, const std::string& file, bool sign);
    // The attribute's word lies just outside the content size; an unknown attribute adds none.
    static CNumAction* CreateExtensive(int value, const std::string& file, bool sign, int attribute);

private:
    void Init(int value, const std::string& file, bool sign);
    void InitExtensive(int value, const std::string& file, bool sign, int attribute);
};
