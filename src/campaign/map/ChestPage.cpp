/*
 * Builds the chest box once in init and fills it in RefreshContent, which can be repeated for
 * another chest. The reward table sizes itself by its row count and sits in a scroll view.
 * Claiming sends a request with the stored uid and closes the box without waiting for the answer.
 */
#include "campaign/map/ChestPage.h"

#include "campaign/progress/ChapterList.h"
#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"
#include "ui/animation/PetEffect.h"

CChestRewardCell* CChestRewardCell::Create(int itemUid, int count)
{
    auto* cell = make<CChestRewardCell>();
    cell->setContentSize({100, 100});
    if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid))
    {
        Place(cell, MakeSprite(item->icon), {45, 58});
        Place(cell, MakeNumber(count, "14x22.png"), {45, 15}, kCentre);
    }
    return cell;
}

// Replaces all cells, so a second chest does not add to the first one's rewards.
void CChestRewardTable::ReloadData(const CChestData& chest)
{
    constexpr int kColumns = 3;
    constexpr int kRowHeight = 120;
    removeAllChildren();
    const std::vector<CRewardsInChest>& rewards = chest.config->contents;
    const int count = static_cast<int>(rewards.size());
    // The row count is rounded up: 7 rewards give (7 + 2) / 3 = 3 rows and a height of 360.
    setContentSize(Size(350, (count + kColumns - 1) / kColumns * kRowHeight));
    for (int i = 0; i < count; ++i)
    {
        const int row = i / kColumns;
        // Places from the top although y grows upwards. With 7 rewards, number 4 falls in row 1,
        // column 1, at x = 113 + 20 = 133 and y = 360 - 100 - 120 = 140.
        Place(this, CChestRewardCell::Create(rewards[i].itemUid, rewards[i].count),
              Vec2(i % kColumns * 113 + 20, height() - 100 - row * kRowHeight), kBottomLeft);
    }
}

bool CChestPage::init(const char* background)
{
    // If the base box fails to set up, nothing is built and the failure is passed on.
    if (!IMessageBox::init(background))
        return false;
    setContentSize({400, 540});
    Node* strip = AddTitleStrip({365, 40}, {200, height() - 55});
    AddCloseButton({315, strip->height() / 2}, kLeft, strip);
    Place(this, MakeLabel("解锁需要本章节", 28, kBlack), {150, 435}, kLeft);
    neededStars = Place(this, MakeNumber(0, "14x22.png"), {210, 400}, kCentre);
    Place(this, MakeSprite("icon_object_11.png"), {245, 400});

    Node* frame = Place(this, Tinted(MakePanel("base_01_inside.png", {345, 240}), {66, 177, 186}), {200, 215});
    contents = CChestRewardTable::Create();
    contentsView = Place(frame, make<ScrollView>(Size{350, 240}, ScrollView::Direction::Vertical, contents.get()), {});

    claimButton = MakeButton("button_normal_m_green.png", "text_zh_claim.png", [this] { OnConfirmClick(); });
    claimButton->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    claimButton->setContentSize({110, 60});
    Place(this, claimButton.get(), {200, 50});
    return true;
}

void CChestPage::RefreshContent(const CChestData* chest)
{
    if (!chest)
        return;
    chestUid = chest->chestUid;
    // The animation belongs to one chest, so the former one is removed before the next is placed.
    Discard(chestAnimation);
    chestAnimation = Place(this, CPetEffect::Create(chest->config->strCcbi, "idle"), {95, 380});
    neededStars->setString(std::to_string(chest->config->needStarCount));
    contents->ReloadData(*chest);
    // Scrolls to the first row. It has to follow the table's reload, because the lowest offset
    // depends on the new height.
    contentsView->setContentOffset({0, contentsView->minContainerOffset().y});
    // The button works only for a chest that can be claimed now; otherwise it shows its grey
    // plate.
    claimButton->setEnabled(ChapterList().ChestCanGet(chest));
}

void CChestPage::OnConfirmClick()
{
    ChapterList().RequestReceiveChest(chestUid);
    Close();
}
