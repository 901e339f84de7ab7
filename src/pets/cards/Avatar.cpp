/*
 * Plays a pet's figure on a player's panel, scaled by its size class.
 */
#include "pets/cards/Avatar.h"

#include "core/player/PetList.h"
#include "platform/engine/layout/Layout.h"

namespace
{
float ScaleOfSize(int size)
{
    switch (size)
    {
    case kPetSizeSmall:
        return 0.6f;
    case kPetSizeMiddle:
        return 0.4f;
    case kPetSizeLarge:
        return 0.3f;
    default:
        return 1;
    }
}
} // namespace

void AddAvatar(Node* panel, unsigned petUid)
{
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(petUid);
    // A missing row or a layout that yields no root leaves the panel unchanged; larger pets get
    // smaller factors.
    if (Node* figure = row ? playLayout(panel, row->petIcon2, "", {21, panel->height() - 80}).root() : nullptr)
        figure->setScale(ScaleOfSize(row->petSize));
}
