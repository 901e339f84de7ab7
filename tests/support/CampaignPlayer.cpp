/*
 * Moves about the campaign map by drags and taps, and settles the game after opening a section or
 * tapping a word or picture. Both public scrolls share ScrollTo, which picks a spot among the
 * map's children and drags until it is near the middle of the view. FightAndReturn leaves the
 * battle to a BattlePlayer and goes on once its controls are gone.
 */
#include "support/CampaignPlayer.h"

#include "campaign/map/ChestCell.h"
#include "campaign/map/SectionLayer.h"
#include "support/BattlePlayer.h"
#include "ui/animation/AnimaPage.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
constexpr int kMostTries = 8;
constexpr float kLongestDrag = 300;
} // namespace

template <class Spot, class Predicate>
Spot* CampaignPlayer::ScrollTo(Predicate isWanted)
{
    const CSectionLayer* map = driver.Find<CSectionLayer>();
    if (!map)
        return nullptr;
    for (Node* child : map->getChildren())
    {
        auto* spot = dynamic_cast<Spot*>(child);
        if (!spot || !isWanted(*spot))
            continue;
        const Vec2 middle = Driver::CentreOf(map->getParent());
        // The distance is measured anew on each try. If the map follows the finger, a spot 700
        // above the middle takes two drags of 300 down; the 100 left is within the limit, and the
        // other tries do nothing. After the last try the spot is returned wherever it is.
        for (int tries = 0; tries < kMostTries; ++tries)
            if (const float off = middle.y - Driver::CentreOf(spot).y; std::abs(off) > kLongestDrag)
                driver.Drag(middle, middle + Vec2{0, std::copysign(kLongestDrag, off)}, 0.1f);
        return spot;
    }
    return nullptr;
}

CSectionCell* CampaignPlayer::ScrollToSection(unsigned sectionUid)
{
    return ScrollTo<CSectionCell>([=](const CSectionCell& cell) { return cell.getSectionUid() == sectionUid; });
}

CChestCell* CampaignPlayer::ScrollToChest(int chestUid)
{
    return ScrollTo<CChestCell>([=](const CChestCell& cell) { return cell.GetChestUid() == chestUid; });
}

void CampaignPlayer::OpenSection(unsigned sectionUid)
{
    // A spot that is not on the map arrives as null, which fails the test in Driver::Tap.
    driver.Tap(ScrollToSection(sectionUid));
    game.Settle();
}

void CampaignPlayer::Tap(std::string_view textOrPicture)
{
    driver.Tap(textOrPicture);
    game.Settle();
}

void CampaignPlayer::SkipIntroduction()
{
    for (int tries = 0; tries < kMostTries && driver.Find<CAnimaPage>(); ++tries)
    {
        driver.Wait(0.7f);
        driver.Tap(driver.Find<CAnimaPage>());
    }
}

void CampaignPlayer::FightAndReturn()
{
    BattlePlayer battle(driver);
    ASSERT_TRUE(battle.PlayToResult());
    battle.CloseResult();
    ASSERT_TRUE(driver.WaitUntil([&] { return !battle.Controls(); }));
    driver.Wait(2);
}

} // namespace test
