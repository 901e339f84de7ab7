// Finds the way on the campaign page by touches, as a player would.
#pragma once

#include "support/Game.h"

class CChestCell;
class CSectionCell;

namespace test
{

class CampaignPlayer
{
public:
    explicit CampaignPlayer(Game& running) : game(running), driver(running.driver) {}

    // Each drags the map until the spot is in the clear; null when the shown map has no such spot.
    CSectionCell* ScrollToSection(unsigned sectionUid);
    CChestCell* ScrollToChest(int chestUid);
    // Taps it on the shown map, and settles.
    void OpenSection(unsigned sectionUid);
    // Taps a word or picture, and settles.
    void Tap(std::string_view textOrPicture);
    // Taps through an introduction, if one shows.
    void SkipIntroduction();
    // From the battle's start to the map, with the run-out over.
    void FightAndReturn();

private:
    template <class Spot, class Predicate>
    Spot* ScrollTo(Predicate isWanted);

    Game& game;
    Driver& driver;
};

} // namespace test
