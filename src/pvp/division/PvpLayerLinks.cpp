// The buttons that lead from the PvP page to other screens.
#include "pvp/division/PvpInfoBoxes.h"
#include "pvp/division/PvpLayer.h"
#include "pvp/division/PvpLinks.h"
#include "pvp/ranking/PvpWorldRankLayer.h"

void CPvpLayer::OnRuleClick()
{
    OpenBox<CPvpRuleBox>();
}

void CPvpLayer::OnPriseClick()
{
    OpenBox<CPvpPriseBox>();
}

void CPvpLayer::OnTopClick()
{
    OpenBox<CPvpWorldRankLayer>();
}

void CPvpLayer::OnMailClick()
{
    VisitPvpReports();
}

void CPvpLayer::OnPvpShopClick()
{
    VisitPvpShop();
}
