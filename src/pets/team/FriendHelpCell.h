// One candidate for assistant: the pet on offer, its owner's nick and, while chosen, the reward for taking it along.
#pragma once

#include "pets/cards/PetIcon.h"
#include "platform/engine/widgets/TableView.h"
#include "ui/text/TextNode.h"

class COtherPlayerData;

class CFriendHelpCell : public TableViewCell, private CPetIconDelegate
{
public:
    static constexpr Size kSize{120, 135};

    static CFriendHelpCell* Create(unsigned index);
    // Leaves the row unselected. An index past the end leaves it empty.
    void ReloadData(unsigned index);
    void SetSelected(bool value);

private:
    void AddRewardBadge(const COtherPlayerData& candidate);
    void TouchIconSecondTime(CPetIcon* touched) override;

    Ref<CPetIcon> card;
    Layout marker;
    Ref<TextNode> nick;
    Ref<Node> rewardBadge;
    bool selected = false;
};

// Null for a candidate without one.
const CPetData* PetOnOffer(const COtherPlayerData& candidate);
