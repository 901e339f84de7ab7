// What the tabs and boxes that make a pet grow have in common.
#pragma once

#include "core/config/PetTables.h"
#include "core/player/PetData.h"
#include "ui/Widgets.h"

// The captions and panels of a tab: a timeline of "pet_info.ccbi".
void AddTabCaptions(Node* tab, const char* timeline);

// An equipment slot's frame, which grows finer with the rebirth count, around the slot's picture.
Sprite* MakeEquipFrame(const CPetData& pet, int slot, int rebirthCount);

// The small green button with an upward arrow; the arrow's offset is from its centre.
Button* MakeRaiseButton(Vec2 arrowOffset, std::function<void()> onClick);

// Floats the gains up in the parent, one after the other. `done` runs after the last, or at once for none.
void FloatGains(Node* parent, std::vector<CPropertyPromotion> gains, Vec2 from, Vec2 to,
                const std::function<void()>& done = {});

// Describes an item, with the places to get it unless the screen beneath forbids leaving.
void ShowItemSources(int itemUid);

// A button with a price in gold. Without the other things needed it is off. With too little gold it stays on, in red:
// the server's refusal then offers to buy some.
class CGoldPriceButton : public Button
{
public:
    CGoldPriceButton(const char* background, std::function<void()> onClick);
    void ShowPrice(int price, bool hasTheRest);

private:
    Ref<NumberLabel> cost;
};

// "7/10", red while there are too few.
NumberLabel* MakeStockLabel(int owned, int needed);
void ShowStock(NumberLabel* label, int owned, int needed);
