// The tap-through pages with which the campaign's screens introduce themselves.
#pragma once

#include "ui/animation/AnimaPage.h"

constexpr int kIntroductionZ = 600;
constexpr int kIntroductionTag = 975;

// Without a callback the introduction removes itself at its end.
inline void PlayIntroduction(Node* page, const std::string& file, CAnimaPage::Timelines timelines,
                             CAnimaPage::Callback done = {})
{
    PlaceCentred(page, CAnimaPage::Create(file, std::move(timelines), std::move(done), {}, page->getContentSize()),
                 kIntroductionZ, kIntroductionTag);
}
