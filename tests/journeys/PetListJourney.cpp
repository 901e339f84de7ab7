// The pet list and the detail box, without the upgrade tabs.
#include "core/config/ConfigDataMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "pets/detail/PetInfoTipBox.h"
#include "pets/detail/PetStaticDetailBox.h"
#include "pets/list/PetView.h"
#include "shell/home/MainPage.h"
#include "support/CardMoves.h"
#include "support/Game.h"
#include "support/Tables.h"
#include "ui/boxes/UpAnimation.h"

#include <gmock/gmock.h>

namespace
{
class PetListJourney : public testing::Test
{
protected:
    PetListJourney() { game.OpenRoom(kRoomPets); }

    std::vector<CPetIcon*> Cards() const { return test::ShownCards(driver); }

    bool BoxNames(const CPetIcon* card) const
    {
        // For owned pets only: a card of a pet the player lacks has no pet data to take the name
        // from.
        return driver.Find(card->GetPetData()->config->petName, ShownBox<CPetDetailBox>()) != nullptr;
    }

    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
};
} // namespace

TEST_F(PetListJourney, FiltersAndSortsTheOwnedPetsBeforeTheOthers)
{
    driver.Screenshot("list");
    driver.Tap("icon_button_02.png");
    driver.Tap("icon_object_20.png");
    driver.Screenshot("sorted");
    // Starts at the highest star, so the first card passes whatever it has.
    int lastStar = kPetMaxStar;
    for (const CPetIcon* card : Cards())
    {
        // Pets not owned count as 0 and so must come last: 5, 4, 4, 0, 0 passes, while a 4 after a
        // 0 fails. The exchange makes each star the limit for the next card.
        const int star = card->GetPetData() ? card->GetPetData()->star.Get() : 0;
        EXPECT_LE(star, std::exchange(lastStar, star));
    }

    driver.Tap({72 * 8, 543});
    // Without this an empty filter would pass, as the loop below would check nothing.
    ASSERT_FALSE(Cards().empty());
    for (const CPetIcon* card : Cards())
        EXPECT_EQ(CPetList::GetStaticPetDataByUid(card->getPetUid())->petSize, kPetSizeMiddle);
}

TEST_F(PetListJourney, TheArrowsWalkTheOwnedPets)
{
    const auto cards = Cards();
    driver.Tap(cards[0]);
    game.Settle();
    driver.Screenshot("detail");
    CPetDetailBox* box = ShownBox<CPetDetailBox>();
    ASSERT_NE(box, nullptr);
    driver.Tap(box->toWorld({40, 710}));
    // There is no pet before the first, so the left arrow must stay on it rather than wrap round
    // to the end.
    EXPECT_TRUE(BoxNames(cards[0]));
    driver.Tap(box->toWorld({500, 710}));
    EXPECT_TRUE(BoxNames(cards[1]));
    // The list beneath the box has to follow the arrows too.
    EXPECT_TRUE(cards[1]->IsSelected());
    driver.Tap(box->toWorld({400, 420}));
    driver.WaitFor("宠物属性");
}

TEST_F(PetListJourney, APetIsComposedFromItsFragments)
{
    const auto cards = Cards();
    // A card without pet data is a pet the player does not own; the test needs at least one.
    const auto lacking = std::find_if(cards.begin(), cards.end(), [](auto* card) { return !card->GetPetData(); });
    ASSERT_NE(lacking, cards.end());
    const unsigned uid = (*lacking)->getPetUid();
    const CItemNeeded need = *PetList().GetComposePetNeeded(uid);
    // One fragment short. With a need of 10 the card reads 9/10, and after the next delivery
    // 10/10.
    game.SetStock(need.itemUid, need.count - 1, ITEM_FRAGMENT);
    driver.Tap(*lacking);
    EXPECT_TRUE(driver.Shows(format("%d/%d", need.count - 1, need.count)));
    // The warehouse's own replies name no pet, yet the last fragment makes the shown pet composable.
    game.SetStock(need.itemUid, need.count, ITEM_FRAGMENT);
    EXPECT_TRUE(driver.Shows(format("%d/%d", need.count, need.count)));
    driver.Screenshot("not-owned");
    driver.Tap(*lacking);
    game.Settle();
    // A pet not yet owned opens as a preview, without the tabs that would make it grow.
    EXPECT_FALSE(driver.Shows("pettip_title_3.png"));
    // An event about the player's own pets leaves this one as it is.
    SendEvent(EVENT_PET_LEVEL_UP, uid);
    SendEvent(EVENT_PET_EXP_GAINED, uid);
    driver.Screenshot("preview");
    game.CloseBoxes();

    driver.Tap("button_normal_l_green.png");
    game.Settle();
    EXPECT_NE(ShownBox<CUpAnimation>(), nullptr);
    EXPECT_NE(PetList().GetPetDataByUid(uid), nullptr);
    EXPECT_EQ(game.server.Requests(kCmdComposePet).size(), 1u);
}

TEST_F(PetListJourney, AnEmptyGridLeavesThePortraitBlank)
{
    // Every pet is moved to class 1 before the filter for another class is tapped, so that the
    // grid comes out empty.
    for (const CPetDataConfig& row : ConfigRows<CPetDataConfig>())
        const_cast<CPetDataConfig&>(row).petClass = 1;
    driver.Tap({72 * 3, 543});
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(driver.Find<CPetWithAnima>(driver.Find<CPetInfoShowPage>()), nullptr);
    // With nothing selected the info button has no pet to show and must open no box.
    driver.Tap("icon_info_01.png");
    EXPECT_EQ(ShownBox<CPetDetailBox>(), nullptr);
}

TEST_F(PetListJourney, TheSmallBoxesShowOnlyTheirOwnRow)
{
    const CBuffConfig& buff = *ConfigRows<CBuffConfig>().begin();
    OpenBox<CPetInfoTipBox>(buff.uid);
    game.Settle();
    EXPECT_TRUE(driver.Shows(buff.buffName));
    driver.Screenshot("buff");
    game.CloseBoxes();
    // A fresh row without a name: the text of the buff shown before must not be left standing in
    // the new box.
    OpenBox<CPetInfoTipBox>(test::AddRow<CBuffConfig>(7).uid);
    EXPECT_FALSE(driver.Shows(buff.buffName));
    game.CloseBoxes();

    OpenBox<CPetStaticDetailBox>(1600011);
    game.Settle();
    driver.Screenshot("static");
    game.CloseBoxes();
    Place(game.MainPage(), CPetIdentityLayer::Create(), {60, 40}, 500)
        ->OnShow(PetList().ownedPets.front(), false, true);
    EXPECT_TRUE(driver.Shows(PetList().ownedPets.front()->config->petDesc));
    driver.Screenshot("identity");
}
