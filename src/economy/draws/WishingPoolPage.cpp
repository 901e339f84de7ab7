/*
 * Takes one wish from the question to the prize. A tap on an altar notes the currency and asks;
 * the player's yes checks the balance, clears the stage, plays the altar and sends the request two
 * seconds later. The answer comes back through OnEvent: a granted wish swaps the background for
 * falling stars and then starts the reveal, while a refusal or a shortage puts the page back at
 * rest through ReloadData. The nodes are held in view, which is emptied when the page hides.
 */
#include "economy/draws/WishingPoolPage.h"

#include "core/config/EconomyTables.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "pets/detail/PetDetailBox.h"
#include "platform/host/Random.h"
#include "ui/animation/AnimationsLayer.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
using SeerNodeLoader = CLayerLoader<SeerNode>;

constexpr int kBackgroundZ = 10;
constexpr int kControlsZ = 20;
constexpr float kOfferingSeconds = 2;
constexpr float kFallSeconds = 3.5f;
constexpr int kPlainFalls = 3;

int DiamondCost()
{
    return GlobalInt("iGlobalSpecialToyCost");
}

int WishCoinCost()
{
    return GlobalInt("iGlobalSpecialToyItemCost");
}

int WishCoinsOwned()
{
    return Warehouse().GetItemCountByUid(kItemWishCoin, ITEM_TICKET);
}

// The stars that fall tell how good the prizes are.
std::string FallTimeline()
{
    // The pet of the week outranks the fragments of the day, so a draw with both flags set shows
    // the big fall.
    if (BaseData().drawnWeekHot)
        return "fall_big";
    // With randomBelow giving 0 to 2, a plain draw picks one of fall_01, fall_02 and fall_03.
    return BaseData().drawnDayHot ? "fall_small" : format("fall_0%d", 1 + host::randomBelow(kPlainFalls));
}
} // namespace

bool WishingPoolPage::init()
{
    // The layout reader has to know the class by its name before it meets a seer's node, so this
    // precedes AddSeer.
    registerLayoutClass("SeerNode", SeerNodeLoader::loader());
    return CDrawPage::init();
}

void WishingPoolPage::OnShow()
{
    // The refusal and the two shortages have no case of their own in OnEvent; its default resets
    // the page for them.
    whileShown.Add({EVENT_DRAW_SUCCEEDED, EVENT_HOT_PETS_ARRIVED, EVENT_DRAW_REFUSED, EVENT_NOT_ENOUGH_DIAMONDS,
                    EVENT_NOT_ENOUGH_GOLD, EVENT_DRAW_REWARD_CLOSED, EVENT_TEN_DRAW_PAGE_CLOSED},
                   this, &WishingPoolPage::OnEvent);
    CDrawPage::OnShow();
}

void WishingPoolPage::OnHide()
{
    // Dropping the references here keeps the page from holding on to old nodes. With the type back
    // at 0, an answer to a question asked earlier does nothing in OnFirstButtonClick.
    view = {};
    pendingWishType = 0;
    CDrawPage::OnHide();
}

void WishingPoolPage::LoadView()
{
    AddBackground("");
    view.backButton = AddBackButton(kControlsZ);
    view.pokedexButton = AddPokedexButton(kControlsZ);
    AddSeer();
    view.diamondAltar = AddAltar(width() / 2 - 150, "diamond", "temple_diamond.ccbi", {250, 330},
                                 &WishingPoolPage::OnDiamondButtonClick);
    view.coinAltar =
        AddAltar(width() / 2 + 150, "coin", "temple_coin.ccbi", {-100, 330}, &WishingPoolPage::OnCoinButtonClick);
    view.wishCoins = AddCounter("icon_object_25.png", 80);
    view.diamonds = AddCounter("icon_object_02.png", 50);
    // The answer arrives as an event, and RefreshFeatured then hangs its buttons on seerAni, so
    // the seer has to be built before this.
    BaseData().RequestHotPet();
    // Stays last, because it writes to both altars, the seer and the two counters.
    ReloadData();
}

void WishingPoolPage::AddBackground(const std::string& timeline)
{
    // The old layout goes first, since each wish brings in a new one and they would pile up. The
    // new one is added after the controls but lies beneath them, at 10 against 20.
    removeChild(view.background.root());
    view.background = playLayout(this, "temple_bg.ccbi", timeline, centre(), kBackgroundZ);
}

void WishingPoolPage::AddSeer()
{
    view.seer = Place(this, make<Node>(), {150, height() - 300}, kControlsZ);
    view.seerAni = playLayout(view.seer, "temple_seer.ccbi", "").member("SeerAni");
    // If the layout has no member of that name, the plain node stands in, so the rules button and
    // the featured pets still have a parent.
    if (!view.seerAni)
        view.seerAni = view.seer;
    const auto onRulesButtonClick = [] { OpenBox<WishingPoolRuleBox>(); };
    Place(view.seerAni, MakeButton("button_normal_m_orange.png", "text_zh_rules.png", onRulesButtonClick),
          {view.seerAni->width() / 2, 75});
}

WishingPoolPage::Altar WishingPoolPage::AddAltar(float x, const char* currency, const char* templeFile, Vec2 templeAt,
                                                 void (WishingPoolPage::*ask)())
{
    const auto addButton = [&](float y) {
        // The inner lambda copies ask: the button keeps it long after this call and its parameters
        // are gone.
        return Place(this, MakeButton("button_room_04.png", [this, ask] { (this->*ask)(); }), {x, y}, kControlsZ);
    };
    Button* wish = addButton(height() / 2 - 125);
    playLayout(wish, "temple_button.ccbi", currency, wish->centre());
    Button* temple = addButton(height() / 2 - 245);
    // The temple is a child of its button, so hiding that button takes the picture along.
    return {wish, temple, playLayout(temple, templeFile, "idle", templeAt)};
}

NumberLabel* WishingPoolPage::AddCounter(const char* icon, float y)
{
    Place(this, MakeSprite(icon), {width() - 20, y}, kRight, kControlsZ);
    return Place(this, MakeNumber("", "14x22.png"), {width() - 60, y}, kRight, kControlsZ);
}

std::vector<Button*> WishingPoolPage::MainButtons() const
{
    return {view.backButton,           view.pokedexButton,          view.diamondAltar.wishButton,
            view.coinAltar.wishButton, view.coinAltar.templeButton, view.diamondAltar.templeButton};
}

void WishingPoolPage::SetAllButtonEnabled(bool enabled)
{
    for (Button* button : MainButtons())
        button->setEnabled(enabled);
}

void WishingPoolPage::SetAllButtonVisible(bool visible)
{
    for (Button* button : MainButtons())
        button->setVisible(visible);
}

// Brings the page back to rest, undoing what OnFirstButtonClick disabled and hid.
void WishingPoolPage::ReloadData()
{
    SetAllButtonEnabled(true);
    SetAllButtonVisible(true);
    view.background.run("in");
    view.seer->setVisible(true);
    view.diamondAltar.temple.run("idle");
    view.coinAltar.temple.run("idle");
    // Must follow the two calls that switch everything on, as it takes the diamond altar away
    // again. With a threshold of 5, a player of level 5 sees the altar and one of level 4 does
    // not.
    const bool offersDiamondWish = BaseData().vipLevel >= GlobalInt("iGlobalSpecialToyDiamondShowVIP");
    for (Button* button : {view.diamondAltar.wishButton, view.diamondAltar.templeButton})
    {
        button->setEnabled(offersDiamondWish);
        button->setVisible(offersDiamondWish);
    }
    view.wishCoins->setString(std::to_string(WishCoinsOwned()));
    view.diamonds->setString(std::to_string(BaseData().GetDiamond()));
}

void WishingPoolPage::OnDiamondButtonClick()
{
    // Noted before the question opens, because the answer comes to OnFirstButtonClick without
    // saying what was asked.
    pendingWishType = EGG_DRAW_WISH_DIAMOND;
    ShowQuestion(format("是否花费%d钻石进行祈愿一次?", DiamondCost()), this);
}

void WishingPoolPage::OnCoinButtonClick()
{
    pendingWishType = EGG_DRAW_WISH_COIN;
    ShowQuestion(format("是否花费%d个祈愿币进行祈愿一次?", WishCoinCost()), this);
}

void WishingPoolPage::OnFirstButtonClick()
{
    if (pendingWishType == 0)
        return;
    // The balance is read when the player agrees, not when the altar is tapped. Having exactly the
    // cost is enough: with a cost of 50, 50 passes and 49 brings the tip.
    const bool byDiamonds = pendingWishType == EGG_DRAW_WISH_DIAMOND;
    if (byDiamonds && BaseData().GetDiamond() < DiamondCost())
    {
        ShowOneButtonTip("您的钻石不够哦!");
        return;
    }
    if (!byDiamonds && WishCoinsOwned() < WishCoinCost())
    {
        ShowOneButtonTip("您的祈愿币不够哦!");
        return;
    }

    const Altar& chosen = byDiamonds ? view.diamondAltar : view.coinAltar;
    const Altar& other = byDiamonds ? view.coinAltar : view.diamondAltar;
    // Disabled before the wait, so that no second wish can be started from these buttons while the
    // first is under way. The chosen temple button is disabled too but stays visible, since its
    // picture is about to play.
    SetAllButtonEnabled(false);
    for (Node* node : std::initializer_list<Node*>{view.seer, chosen.wishButton, other.wishButton, other.templeButton})
        node->setVisible(false);
    chosen.temple.run("play");
    // The request waits for the offering to play. It reads pendingWishType when it is sent, so the
    // type must keep its value until then.
    RunAfter(this, kOfferingSeconds, [this] { Request(); });
}

void WishingPoolPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_DRAW_SUCCEEDED:
        return OnWishGranted();
    case EVENT_HOT_PETS_ARRIVED:
        return RefreshFeatured();
    case EVENT_DRAW_REWARD_CLOSED:
        return ContinueReveal();
    case EVENT_TEN_DRAW_PAGE_CLOSED:
        EndReveal();
        return ReloadData();
    default:
        return ReloadData();
    }
}

void WishingPoolPage::OnWishGranted()
{
    AddBackground(FallTimeline());
    // The stars get 3.5 seconds before the reveal begins.
    RunAfter(this, kFallSeconds, [this] { Reward(); });
}

void WishingPoolPage::Reward()
{
    StartReveal(RandomRevealChoice(), kControlsZ);
}

void WishingPoolPage::RefreshFeatured()
{
    // The exchange empties the list first, and the loop works on the old one, whose references
    // keep the buttons alive while they are removed. A repeated event therefore replaces the
    // buttons instead of stacking them.
    for (Button* button : std::exchange(view.featuredButtons, {}))
        button->removeFromParent();
    const CBaseData& base = BaseData();
    // A pet without a row would leave an empty frame.
    if (const int petUid = base.weekHotPet; petUid > 0 && CPetList::GetStaticPetDataByUid(petUid))
        Place(AddFeatured("button_room_05.png", {0, 250}, petUid), Scaled(CPetWithAnima::Create(petUid, true), 0.6f),
              {});

    // Fragment items with their distance from the middle of the seer, 65 apart.
    const std::pair<int, float> daily[] = {{base.dayHotPet1, -60}, {base.dayHotPet2, 5}, {base.dayHotPet3, 70}};
    // A uid without an item row is skipped and its place stays empty. The button shows the
    // fragment, but a tap opens the pet that the fragment belongs to.
    for (const auto& [itemUid, x] : daily)
        if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid))
            AddFeatured(item->icon, {x, 140}, CMaterialList::GetPetUidByItemUid(itemUid));
}

// The offset counts from the middle of the seer's bottom edge. If seerAni is 200 wide, {-60, 140}
// lands at {40, 140}.
Button* WishingPoolPage::AddFeatured(const std::string& picture, Vec2 fromMiddle, int petUid)
{
    Button* button = MakeButton(picture, [petUid] { ShowPetDetailByPetUid(petUid); });
    view.featuredButtons.emplace_back(button);
    return Place(view.seerAni, button, Vec2{view.seerAni->width() / 2, 0} + fromMiddle);
}

// The detail box keeps its own copy of a pet that the player lacks.
void WishingPoolPage::ShowPetDetailByPetUid(int uid)
{
    // A uid of 0 or less stands for no pet, and the tap then opens nothing.
    if (uid > 0)
        ShowPetDetailByUid(uid, nullptr);
}

bool WishingPoolRuleBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    // The size has to be set before width() and height() are used: at 400 by 500 the title strip
    // lands at {200, 445}.
    setContentSize({400, 500});
    Node* strip = AddTitleStrip({350, 40}, {width() / 2, height() - 55});
    PlaceCentred(strip, MakeSprite("text_zh_rules.png"));
    // The position is in the strip's own coordinates, {350, 20}, the middle of its right edge.
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    playLayout(this, "rules_02.ccbi", "idle", centre());
    return true;
}
