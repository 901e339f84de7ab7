/*
 * Builds a row of black dots, none of which is lit until SetIndex is called.
 */
#include "ui/pages/PageIndex.h"

namespace
{
constexpr int kDotSpacing = 18;
constexpr Color kCurrentDot{251, 132, 4};
} // namespace

CPageIndex* CPageIndex::Create(int count)
{
    auto* row = make<CPageIndex>();
    for (int i = 0; i < count; ++i)
    {
        Sprite* dot = Place(row, Tinted(MakeSprite("icon_point.png"), kBlack), {kDotSpacing * i, 0}, kBottomLeft);
        row->dots.emplace_back(dot);
        // The last pass leaves the final width: three dots give 18 * 2 = 36.
        row->setContentSize({kDotSpacing * i, dot->height()});
    }
    return row;
}

void CPageIndex::SetIndex(int index)
{
    for (int i = 0; i < std::ssize(dots); ++i)
        dots[i]->setColor(i == index ? kCurrentDot : kBlack);
}
