/*
 * Connects the core code to the boxes at start-up and stacks the shared overlays on a page.
 * InstallToolkit hands over functions that the models and the session call later, so the core can
 * raise a box without knowing its class. HostOverlays can serve one page at a time, because the
 * layers it places are shared.
 */
#include "ui/Toolkit.h"

#include "core/net/LoadingSprite.h"
#include "core/net/SessionLinks.h"
#include "core/net/WaitingLayer.h"
#include "ui/animation/AnimationsLayer.h"
#include "ui/boxes/LabelTips.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/overlays/CcbiAnimationLayer.h"
#include "ui/overlays/DragOverlays.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kAbovePagesZ = 300;
constexpr int kBoxesZ = 9999;
constexpr int kDragCopyZ = 10000;
constexpr int kWaitingZ = 10009;
constexpr int kClaimsZ = 10019;

void LinkAlerts(stSessionLinks& links)
{
    links.showNotice = [](const std::string& text) { ShowAlert(text); };
    links.showQuestion = [](const std::string& text, CSpecialTipsDelegate* delegate) {
        // A question that arrives while the box is up takes it over, replacing its text and
        // delegate. If no box can be had, the question is dropped and the delegate is not stored.
        CSpecialTips* box = ShownBox<CSpecialTips>() ? ShownBox<CSpecialTips>() : GetBox<CSpecialTips>();
        if (!box)
            return;
        box->RefreshContent(text, CTipsList::TIPS_QUESTION);
        box->modal = true;
        box->delegate = delegate;
        box->Show();
    };
    links.isAlertShown = [] { return ShownBox<CSpecialTips>() != nullptr; };
    links.closeAlert = [] { CloseShownBox(BOX_SPECIAL_TIPS); };
}
} // namespace

void InstallToolkit()
{
    registerLayoutClass("CAnimationsLayer", CAnimationsLayerLoader::loader());
    registerLayoutClass("HpTopNode", HpTopNodeLoader::loader());
    registerLayoutClass("EnemyHpTopNode", EnemyHpTopNodeLoader::loader());
    SetTipPresenter([](const stTip& tip) { ShowTipBox(tip); });
    LinkAlerts(SessionLinks());
}

void HostOverlays(Node* page)
{
    PlaceCentred(page, CMessageBoxLayer::ShareMessageBoxLayer(), kBoxesZ);
    PlaceCentred(page, CBoxLayer::ShareBoxLayer(), kAbovePagesZ);
    // The layer is hidden before it is added, and DoUpDate runs only once it has its parent.
    Place(page, Hidden(CSwallowLayer::ShareSwallowLayer()), {}, kAbovePagesZ)->DoUpDate();
    PlaceCentred(page, CDisplayLayer::ShareBoxLayer(), kDragCopyZ);
    Place(page, CWaitingLayer::SharedWaitingLayer(), {}, kWaitingZ);
    Place(page, CLoadingSprite::SharedWaitingLayer(), {}, kBoxesZ);
    Place(page, CCcbiAnimationLayer::ShareCcbiAnimationLayer(), {}, kClaimsZ);
}
