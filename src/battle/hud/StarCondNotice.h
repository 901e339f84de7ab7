// The notice before a section's battle that lists the first three of its star conditions.
#pragma once

#include "ui/animation/AnimationsLayer.h"
#include "ui/text/TextNode.h"

class CStarConditionConfig;

// The custom class that the notice's layout names.
class AccountNode : public Layer
{
};

using AccountNodeLoader = CLayerLoader<AccountNode>;

class CStarCondNotice : public Node
{
public:
    using Conditions = std::vector<const CStarConditionConfig*>;

    static CStarCondNotice* Create(const Conditions& conditions);

    void ReloadData(const Conditions& conditions);

private:
    void Init(const Conditions& conditions);

    Layout noticeAnimation;
    Ref<Node> accountAni;
    std::vector<Ref<Sprite>> conditionIcons;
    std::vector<Ref<TextNode>> conditionTexts;
};
