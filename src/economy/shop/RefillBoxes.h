// The boxes that refill gold, for diamonds, and stamina ("sweet"), for diamonds or candy.
#pragma once

#include "economy/shop/AddSweetCell.h"
#include "platform/engine/widgets/ScrollView.h"
#include "ui/boxes/MessageBox.h"

// A purchase for diamonds that the VIP level allows so often a day.
class CRefillBox : public IMessageBox
{
protected:
    void AddOffer(Vec2 buttonAt, Vec2 chancesAt);
    void ShowOffer(int price, int chancesLeft, int chancesPerDay);
    virtual void OnDiamondClick() = 0;

private:
    Ref<NumberLabel> priceLabel;
    Ref<NumberLabel> chancesLabel;
};

class CAddCoinPage : public CRefillBox
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_COIN;
    static CAddCoinPage* Create() { return CreateBox<CAddCoinPage>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    void SetTitle(const std::string& text) override { title->setString(text); }
    void RefreshContent() override;

private:
    void RefreshLabels();
    void OnEvent(stEventArg*) { RefreshLabels(); }
    void OnDiamondClick() override;

    Ref<Label> title;
    Ref<NumberLabel> amount;
};

class CAddSweetPage : public CRefillBox, private CAddSweetCellDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_SWEET;
    static CAddSweetPage* Create() { return CreateBox<CAddSweetPage>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    void RefreshContent() override;

private:
    static constexpr int kNoCandy = -1;

    void RefreshStock();
    void LayOutCandies();
    void MarkSelection();
    void OnAddSweetCellChick(CAddSweetCell* cell) override;
    void OnDiamondClick() override;
    void OnUseBtnClick();
    void OnEvent(stEventArg* arg);
    void ShowGain(int amount);
    void RemoveCandyAnima() { Discard(gainAnimation); }

    std::vector<Ref<CAddSweetCell>> cells;
    // It survives refreshes and reopening, also once that candy is used up.
    int selectedIndex = kNoCandy;
    Ref<ScrollView> grid;
    Ref<Node> gainAnimation;
};
