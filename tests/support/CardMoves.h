// Finding and dragging pet cards.
#pragma once

#include "pets/cards/PetIcon.h"
#include "support/Driver.h"

namespace test
{
// The shown cards that hold a pet, in reading order.
inline std::vector<CPetIcon*> ShownCards(const Driver& driver, Node* within = nullptr)
{
    auto cards = driver.FindAll<CPetIcon>(within);
    std::erase_if(cards, [](const CPetIcon* card) { return card->getPetUid() == 0; });
    std::ranges::sort(cards, {}, [](const Node* card) {
        const Vec2 centre = Driver::CentreOf(card);
        return std::pair(-centre.y, centre.x);
    });
    return cards;
}

// Holds the card until it lifts, and drops it there.
inline void DragCard(Driver& driver, const CPetIcon* card, Vec2 target)
{
    driver.Press(Driver::CentreOf(card));
    driver.Wait(0.3f);
    driver.MoveTo(target);
    driver.Release();
}
} // namespace test
