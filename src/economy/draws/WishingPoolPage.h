// The wishing pool: a draw for diamonds or wish coins that favours the pet of the week and the fragments of the day,
// which its seer presents. And the box with its rules.
#pragma once

#include "core/player/Protocol.h"
#include "economy/draws/DrawPage.h"

// The class of the seer's layout node.
class SeerNode : public Layer
{
};

class WishingPoolPage : public CDrawPage
{
public:
    static WishingPoolPage* Create() { return CreatePage<WishingPoolPage>(); }

    bool init() override;
    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

private:
    // Both buttons make the same wish.
    struct Altar
    {
        Ref<Button> wishButton;
        Ref<Button> templeButton;
        Layout temple;
    };

    // What exists only while the page is shown.
    struct View
    {
        Layout background;
        Ref<Node> seer;
        Ref<Node> seerAni;
        Ref<Button> backButton, pokedexButton;
        Altar diamondAltar, coinAltar;
        std::vector<Ref<Button>> featuredButtons;
        Ref<NumberLabel> wishCoins, diamonds;
    };

    void AddBackground(const std::string& timeline);
    void AddSeer();
    Altar AddAltar(float x, const char* currency, const char* templeFile, Vec2 templeAt,
                   void (WishingPoolPage::*ask)());
    NumberLabel* AddCounter(const char* icon, float y);
    std::vector<Button*> MainButtons() const;
    void SetAllButtonEnabled(bool enabled);
    void SetAllButtonVisible(bool visible);
    void ReloadData();

    void OnDiamondButtonClick();
    void OnCoinButtonClick();
    void OnFirstButtonClick() override;
    void Request() const { RequestDraw(pendingWishType, 0); }
    void OnEvent(stEventArg* arg);
    void OnWishGranted();
    void Reward();

    void RefreshFeatured();
    Button* AddFeatured(const std::string& picture, Vec2 fromMiddle, int petUid);
    static void ShowPetDetailByPetUid(int uid);

    View view;
    // 0 until a wish has been asked about.
    int pendingWishType = 0;
};

class WishingPoolRuleBox : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_WISHING_POOL_RULES;
    static WishingPoolRuleBox* Create() { return CreateBox<WishingPoolRuleBox>("base_02.png"); }

    bool init(const char* background) override;
};
