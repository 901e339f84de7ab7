// The board patterns that guard the branches of the move tree. They read the own board through its links, and one
// that holds writes the move choice of CGameData. In their names a run "lacks" units that must be brought to it,
// "leaks" when strangers stand inside it, and the "appointed" pet is the one that the chosen run needs.
#pragma once

#include "battle/ai/BevNode.h"

// Large units (MoveConditionsLarge.cpp).
struct CLargeLackTwo final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CLargeLackTwoWithTwoInPetBox final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CLargeSizeLeakOne4Attack final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CLargeSizeLeakTwo4Attack final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CDeleteAnyLargeCell final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};

// Lane runs and walls (MoveConditionsRuns.cpp).
struct CAnySizeLackOne final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeLackOneWithOneInPetBox final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeExceptLargeLackTwo final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeExceptLargeLackTwoWithTwoInPetBox final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeExceptLargeLeakOne4Attack final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeExceptLargeLeakTwo4Attack final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeExceptLargeBlockByOne final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CAnySizeLeakOne4Defend final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};

// Where the appointed pet can be fetched from, and the last resorts (MoveConditionsSearch.cpp).
struct CMoreThanTwoAppointedPetInBox final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct COneAppointedPetInBox final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CNoneAppointedPetInBox final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct COneAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CBlockedOneAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct COneAndOneAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CTwoAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CBlockedOneAndOneAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CBlockedTwoAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CBlockedOneAndBlockedOneAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CBlockedBlockedTwoAppointedPetInMatrix final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CCellCanFillMoreThan10 final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CCellCanFillMoreThan1 final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
struct CSkipAtLastTree final : CBevNodePrecondition
{
    bool ExternalCondition(CGameData* game) const override;
};
