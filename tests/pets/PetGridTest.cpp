// The grids of pet cards, over a listener that notes what it is told.
#include "core/config/ConfigDataMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "pets/cards/BigBossTable.h"
#include "pets/list/PetListing.h"
#include "shell/home/MainPage.h"
#include "support/CardMoves.h"
#include "support/Game.h"

#include <gtest/gtest.h>

namespace
{
// Writes each call down in order, so that one comparison of the text shows which calls came, for
// which pet, in what order, and that no others came.
class NotingOwner : public CPetTableDelegate
{
public:
    // Hands out the vector itself, so a test changes the grid's pets by changing uids and calling
    // ReloadData.
    const std::vector<unsigned>& GetPetUidList() override { return uids; }
    void TouchIconByIndex(int uid) override { notes += format("first %d; ", uid); }
    void TouchIconDouble(int uid) override { notes += format("second %d; ", uid); }
    void DragIconBegan(CPetIcon* card, Vec2) override { notes += format("drag %u; ", card->getPetUid()); }
    void DragIconEnded(CPetIcon* card, Vec2) override { notes += format("drop %u; ", card->getPetUid()); }

    std::vector<unsigned> uids;
    std::string notes;
};

class PetGrid : public testing::Test
{
protected:
    // The first `owned` pets of the player, then one that the player lacks.
    std::vector<unsigned> Pets(size_t owned) const
    {
        std::vector<unsigned> uids = OwnedPetUids(CPetList::PICK_ALL);
        // A shortage is only noted and does not stop the test; resize would then fill the list up
        // with zeros.
        EXPECT_GE(uids.size(), owned);
        uids.resize(owned);
        // Large pets are passed over. The pet found goes to the end, at index `owned`: Pets(10)
        // has it at uids[10], and Pets(0) holds it alone.
        for (const CPetDataConfig& row : ConfigRows<CPetDataConfig>())
            if (!PetList().GetPetDataByUid(row.uid) && row.petSize != kPetSizeLarge)
                return uids.push_back(row.uid), uids;
        ADD_FAILURE() << "the player has every pet";
        return uids;
    }

    template <class Grid>
    Grid* Show(Grid* grid, std::vector<unsigned> uids)
    {
        // The list came by value, so the caller's own copy stays whole for its expectations. The
        // pets and the delegate are set before the reload, which asks for them.
        owner.uids = std::move(uids);
        grid->delegate = &owner;
        // Over the main page, as a box would be.
        Place(director().getRunningScene(), grid, {20, 120}, 700);
        grid->ReloadData();
        return grid;
    }

    // By row from the top, each in order from the left; empty places included.
    std::vector<std::vector<unsigned>> Rows(Node* grid) const
    {
        auto rows = driver.FindAll<CPetTableCell>(grid);
        // Height in the world decides, highest first, so the order in which the driver finds the
        // rows does not matter.
        std::ranges::sort(rows, {}, [](const Node* row) { return -row->toWorld({}).y; });
        std::vector<std::vector<unsigned>> uids;
        for (const CPetTableCell* row : rows)
        {
            uids.emplace_back();
            for (const CPetIcon* card : row->cards)
                uids.back().push_back(card->getPetUid());
        }
        return uids;
    }

    // Looks among the cards shown at the moment of the call, so after a reload it must be called
    // again rather than an old pointer kept.
    CPetIcon* CardOf(unsigned uid) const
    {
        for (CPetIcon* card : test::ShownCards(driver))
            if (card->getPetUid() == uid)
                return card;
        ADD_FAILURE() << "no card of " << uid;
        return nullptr;
    }

    // The driver is a reference into the game, so the game must be declared first.
    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
    NotingOwner owner;
};

TEST_F(PetGrid, FillsRowsSelectsTheFirstQuietlyAndPassesTapsAndDrags)
{
    const std::vector<unsigned> uids = Pets(10);
    CPetTable* grid = Show(CPetTable::Create(5, {573, 400}, {}, true), uids);
    const auto rows = Rows(grid);
    // Eleven pets at five to a row make 5 + 5 + 1, so the third row has one card and four empty
    // places, which count as uid 0.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (std::vector<unsigned>{uids[10], 0, 0, 0, 0}));
    EXPECT_EQ(CardOf(uids[1])->getPosition(), Vec2(121, 0));
    EXPECT_TRUE(CardOf(uids[0])->IsSelected());
    EXPECT_EQ(owner.notes, "");

    // The first card was selected by the reload, so a tap on it is a second one.
    driver.Tap(CardOf(uids[0]));
    // The selection moves on to this card, and the first one loses it.
    driver.Tap(CardOf(uids[1]));
    EXPECT_FALSE(CardOf(uids[0])->IsSelected());
    test::DragCard(driver, CardOf(uids[2]), {300, 800});
    // A pet that the player lacks can be tapped but not dragged.
    test::DragCard(driver, CardOf(uids[10]), {300, 800});
    // The list, pulled along, has come back.
    driver.Wait(1);
    driver.Tap(CardOf(uids[10]));
    // The pet that the player lacks appears only once, for its tap; its drag left no note.
    EXPECT_EQ(owner.notes, format("second %u; first %u; drag %u; drop %u; first %u; ", uids[0], uids[1], uids[2],
                                  uids[2], uids[10]));

    owner.uids.clear();
    grid->ReloadData();
    // An empty list leaves no rows, yet the uid last selected is kept.
    EXPECT_TRUE(Rows(grid).empty());
    EXPECT_EQ(grid->GetSelectedUid(), static_cast<int>(uids[10]));
}

TEST_F(PetGrid, StandsStillWhileACardIsDragged)
{
    const std::vector<unsigned> uids = Pets(10);
    // Half as high as the grid of the test before, so that the three rows do not fit and the list
    // has somewhere to scroll.
    CPetTable* grid = Show(CPetTable::Create(5, {573, 200}, {}, true), uids);
    auto* table = driver.Find<CPetTableView>(grid);
    const Vec2 offset = table->getContentOffset();
    const Vec2 start = Driver::CentreOf(CardOf(uids[0]));
    // Pressed, held for a moment and then moved by separate steps, so that the offset can be read
    // while the card is still in hand.
    driver.Press(start);
    driver.Wait(0.3f);
    driver.MoveTo(start + Vec2{0, 150});
    EXPECT_EQ(table->getContentOffset(), offset);
    driver.Release();
    EXPECT_EQ(owner.notes, format("drag %u; drop %u; ", uids[0], uids[0]));

    // Without a card in hand the same movement scrolls.
    driver.Drag(start + Vec2{-40, 0}, start + Vec2{-40, 150});
    // This also shows that the list was able to move, without which the unchanged offset above
    // would prove nothing.
    EXPECT_NE(table->getContentOffset(), offset);
}

TEST_F(PetGrid, BigBossesComeFourEnlargedOrFiveDraggable)
{
    const std::vector<unsigned> uids = Pets(8);
    CBigBossTable* room = Show(CBigBossTable::Create({580, 500}, {}, false), uids);
    auto rows = Rows(room);
    // Nine pets at four to a row make 4 + 4 + 1. Here a last row holds just its own cards, with no
    // zeros for empty places.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], std::vector{uids[8]});
    EXPECT_EQ(CardOf(uids[8])->getPosition(), Vec2(10, 0));
    EXPECT_EQ(CardOf(uids[1])->getPosition(), Vec2(150, 0));
    EXPECT_FLOAT_EQ(CardOf(uids[1])->getScaleX(), 1.23f);
    // In the room no card is dragged.
    test::DragCard(driver, CardOf(uids[1]), {300, 800});
    // The drag may have pulled the list along, so it gets time to come back before the tap.
    driver.Wait(1);
    driver.Tap(CardOf(uids[1]));
    EXPECT_EQ(owner.notes, format("first %u; ", uids[1]));
    // The first grid has to go, or the searches below could find it or its cards instead of the
    // second one's.
    room->removeFromParent();

    owner.notes.clear();
    Show(CBigBossTable::Create({560, 500}, {}, true), uids);
    rows = Rows(driver.Find<CBigBossTable>());
    // The draggable grid is narrower but takes five to a row, 5 + 4, with the cards 120 wide
    // places apart at full count instead of 140.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].size(), 4u);
    EXPECT_EQ(CardOf(uids[1])->getPosition(), Vec2(120, 0));
    test::DragCard(driver, CardOf(uids[1]), {300, 800});
    test::DragCard(driver, CardOf(uids[8]), {300, 800});
    EXPECT_EQ(owner.notes, format("drag %u; drop %u; ", uids[1], uids[1]));
}

// The warehouse's own replies name no pet.
TEST_F(PetGrid, FragmentsThatArriveLaterFillTheRingAndMarkThePetComposable)
{
    const std::vector<unsigned> uids = Pets(0);
    // Stops the test here if the pet has no such need, since the next line reads through the
    // pointer.
    ASSERT_NE(PetList().GetComposePetNeeded(uids[0]), nullptr);
    const CItemNeeded need = *PetList().GetComposePetNeeded(uids[0]);
    // One fragment short: with a need of 20, the stock is 19 here and 40 further down.
    game.SetStock(need.itemUid, need.count - 1, ITEM_FRAGMENT);
    Show(CPetTable::Create(5, {573, 200}, {}, true), uids);
    CPetIcon* card = CardOf(uids[0]);
    EXPECT_FALSE(driver.Find("choose_01.ccbi", card));

    game.SetStock(need.itemUid, 2 * need.count, ITEM_FRAGMENT);
    driver.Screenshot("composable");
    // Twice the need still shows as 100 percent, not 200. The card is the one found before the
    // stock changed, so it must have been brought up to date without a reload by the test.
    EXPECT_FLOAT_EQ(driver.Find<Progress>(card)->getPercentage(), 100);
    EXPECT_TRUE(driver.Find("choose_01.ccbi", card));
}
} // namespace
