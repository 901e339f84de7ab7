// The opponent's troop on the cup page: level, name, pets, big boss and totals.
#pragma once

#include "pets/cards/PetIcon.h"
#include "pets/team/TeamTotals.h"
#include "ui/text/TextNode.h"

#include <list>
#include <optional>

class CTeamCard : public Node, private CPetIconDelegate
{
public:
    static CTeamCard* Create();

    // The pets are copied, because a reply can free the opponent at any time. The big boss may be null.
    void LoadData(int level, const std::string& nick, const PetTeam& team, const CPetData* bigBoss);
    // Takes the pets and the big boss away.
    void ClearData();

private:
    void Init();
    void AddBigBoss(const CPetData& pet);
    void OnBigBossClick();
    void TouchIconFirstTime(CPetIcon* card) override;

    Ref<Node> base;
    Ref<NumberLabel> levelLabel;
    Ref<TextNode> nickText;
    CTeamTotalsView totals;
    std::list<CPetData> pets;
    std::vector<Ref<CPetIcon>> cards;
    Ref<Node> bigBossFigure;
    std::optional<CPetData> bigBossPet;
};
