// How the prizes of a draw are shown: one pet, the items of a single draw, and the panel that collects those of a
// ten-draw or a wish.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "ui/boxes/MessageBox.h"

class CPetData;

// The game server turns a drawn pet that the player had already into fragments without listing them. This adds them
// to the warehouse and returns them; the count is 0 for any other pet.
CItemNeeded CreditDuplicate(const CPetData& pet);

class CLotterReward : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_LOTTERY_REWARD;
    static CLotterReward* Create() { return CreateBox<CLotterReward>("base_02.png"); }

    bool init(const char* background) override;
    void Close() override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    // Showing a duplicate also credits its fragments.
    void RefreshContent(const CPetData* pet);

private:
    void AddFigure(int petSize);
    void AddConversionBubble(const CItemNeeded& fragments);
    void OnDetailButtonClick() const;
    void OnShareButtonClick() const;

    unsigned petUid = 0;
    Ref<Label> name;
    // What is made anew for each pet.
    std::vector<Ref<Node>> parts;
};

class CLotterItemPage : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_LOTTERY_ITEMS;
    static CLotterItemPage* Create() { return CreateBox<CLotterItemPage>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(const std::vector<CItemNeeded>& items);
};

// It swallows every touch that reaches it. Its owner removes it on EVENT_TEN_DRAW_PAGE_CLOSED.
class TenRewardPage : public Layer
{
public:
    static TenRewardPage* Create();

    // Adds the item to those shown.
    void RefreshContent(const CItemNeeded* item);
    // Opens the pet's own box.
    void RefreshContent(const CPetData* pet);
    void AddButton();

private:
    void init(const char* frame);

    int cellCount = 0;
};
