// The capsule machine and the wishing pool, by touch from the main page.
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "economy/draws/DrawBoxes.h"
#include "economy/draws/LotterTicketPage.h"
#include "economy/draws/WishingPoolPage.h"
#include "economy/shop/ShopPage.h"
#include "pets/detail/PetDetailBox.h"
#include "platform/host/Clock.h"
#include "platform/host/Random.h"
#include "server/player/Pets.h"
#include "shell/home/UserInfo.h"
#include "support/Customer.h"
#include "support/Timelines.h"
#include "ui/ShellLinks.h"
#include "ui/items/CommonCell.h"
#include "ui/items/ItemDesc.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// The centres of the guide's fingers.
constexpr Vec2 kDiamondButton{110, 264};
constexpr Vec2 kLever{477, 378};
constexpr Vec2 kBackButton{65, 915};
// RigDraw counts down from this uid to get further kinds of potion, so the uids just below it have
// to be potions too.
constexpr int kPotion = 4000003;

// Fixture for the veteran's draws. The tests select a draw by touch, pull the lever with HoldLever
// and then check the request, the reveal and the stock. RigDraw has to come before the lever,
// because it only prepares the answer to the next draw request. The inherited constructors let a
// derived fixture choose another profile.
class DrawJourney : public test::Customer
{
protected:
    using Customer::Customer;

    // The length of the hold decides whether a draw is sent: the tests rely on 0.5 seconds being
    // too short and 0.9 being enough, and on a hold without a selection doing nothing.
    void HoldLever(float seconds)
    {
        driver.Press(kLever);
        driver.Wait(seconds);
        driver.Release();
        game.Settle();
    }

    // Closes each pet's box, up to the confirm button. Returns the number of pets.
    int WatchReveal()
    {
        // The button is looked up afresh on each call, so no node is kept from a box that has been
        // closed.
        const auto confirm = [this] { return driver.Find(kYes); };
        int pets = 0;
        // The loop ends when no confirm button appears within 10 seconds, or when the one that
        // appears does not belong to a pet's box. After a ten-draw that is the button of the
        // closing page, which is left untapped for the caller.
        for (; driver.WaitUntil(confirm, 10) && ShownBox<CLotterReward>(); ++pets)
        {
            game.Settle();
            driver.Tap(confirm());
        }
        return pets;
    }

    // The next draw brings that many kinds of potion, and that pet of the player's once more.
    void RigDraw(int type, int potions, int petUid = 0)
    {
        ISFSArray items, pets;
        // With potions = 3 this adds 4000003, 4000002 and 4000001, two of each.
        for (int i = 0; i < potions; ++i)
            items.Add(ISFSObject{{"item_id", kPotion - i}, {"item_cnt", 2}});
        // The pet is described from the server's own record, so a petUid other than 0 must be one
        // that the player owns; FindPet's result is dereferenced unchecked. With 0 the list of
        // pets stays empty.
        if (petUid)
            game.WithPlayer([&](server::Player& p) { pets.Add(server::DescribePet(*server::FindPet(p, petUid))); });
        game.server.AnswerNext(kCmdDraw, {{"status", 1000},
                                          {"type", type},
                                          {"tick_id", 0},
                                          {"tick_cnt", 0},
                                          {"golds_added", 0},
                                          {"diamonds_added", 0},
                                          {"item_added", items},
                                          {"material_added", ISFSArray()},
                                          {"pet_added", pets}});
    }
};

// A guide in the capsule machine's steps, which writes down what it is told.
class ScriptedGuide : public IGuide
{
public:
    // The guide registers itself for as long as it lives and takes itself out on destruction, so
    // no pointer to a dead guide remains after the test.
    ScriptedGuide() { SetGuide(this); }
    ~ScriptedGuide() override { SetGuide(nullptr); }
    eGuidStepType GetCurrentStep() const override { return current; }
    // Steps are plain consecutive numbers here: from 6 the next is 7.
    eGuidStepType GetNextGuidStepType() const override { return current + 1; }
    bool HaveFinishGuidStep(eGuidStepType step) const override { return step <= stored; }
    // The assignment inside the call both moves the guide on and gives the number to log, so the
    // log shows exactly the steps that were set.
    void ShowGuidStep(eGuidStepType step) override { log += format("show %d, ", current = step); }
    // No step is current after this until ShowGuidStep sets one, while stored keeps its value.
    void OnFinisGuidStep() override { current = 0; }
    void SendNewGuidToServer(eGuidStepType step) override { log += format("store %d, ", stored = step); }

    // Step 6 is current and 5 is the last one stored, so HaveFinishGuidStep is true up to 5 and
    // false for 6.
    eGuidStepType current = 6;
    eGuidStepType stored = 5;
    std::string log;
};

// Tries the two ways in which the lever must not draw, then makes a rigged draw of a pet already
// owned and checks that it turns into fragments. The guide's log is compared at the end, once the
// page has been left.
TEST_F(DrawJourney, TheFreeDrawFollowsTheGuideAndBringsAPet)
{
    game.WithPlayer([](server::Player& player) { player.State("draws")["free ten-draws"] = 0; });
    game.BringIntoView(kRoomLottery);
    // Registered before the room opens, so that the page finds a guide from its first moment.
    ScriptedGuide guide;
    game.OpenRoom(kRoomLottery);
    driver.Wait(0.5f);
    driver.Screenshot("machine");
    // A hold that is long enough, but with nothing selected. The next one has a selection but is
    // too short; neither may send a request.
    HoldLever(1);
    driver.Tap(kDiamondButton);
    HoldLever(0.5f);
    EXPECT_EQ(Sent(kCmdDraw), 0u) << "it takes a selection, and a long hold";
    driver.Screenshot("selected");

    // Counted before the draw, because the reveal is checked against the difference and not
    // against a fixed number of fragments.
    const int fragments = Warehouse().GetItemCountByUid(4500012);
    RigDraw(EGG_DRAW_DIAMOND, 1, 1600012);
    HoldLever(0.9f);
    EXPECT_EQ(game.server.Requests(kCmdDraw).at(0).params.GetInt("type"), EGG_DRAW_DIAMOND);
    Tap(kBack);
    ASSERT_TRUE(driver.Find<CLotterTicketPage>()) << "nothing works while the machine turns";
    driver.WaitFor("兑换成拼图");
    driver.Wait(1);
    driver.Screenshot("duplicate");
    const int gained = Warehouse().GetItemCountByUid(4500012) - fragments;
    EXPECT_GT(gained, 0);
    EXPECT_TRUE(driver.Shows(format(">%d", gained)));
    Tap("icon_info_01.png");
    EXPECT_TRUE(ShownBox<CPetDetailBox>());
    game.CloseBoxes();
    driver.Wait(1);
    driver.Tap(kBackButton);
    EXPECT_FALSE(driver.Find<CLotterTicketPage>());
    // The whole log is compared, so a step shown twice, left out or stored at another point fails
    // here. Of the steps shown only 8 is stored.
    EXPECT_EQ(guide.log, "show 7, show 8, store 8, show 9, show 10, ");
}

// The same machine for a player with the new profile, for whom a drawn pet is a new one and not a
// duplicate.
class NewcomerDrawJourney : public DrawJourney
{
protected:
    NewcomerDrawJourney() : DrawJourney(server::Profile::New) {}
};

TEST_F(NewcomerDrawJourney, TheFirstDiamondDrawIsFreeAndGivesANewPet)
{
    // The change is made to the server's player, so the login that follows is needed for the
    // client to start from it.
    game.WithPlayer([](server::Player& player) { player.SetVar("nbstep", std::string(40, '1')); });
    game.LogInAgain();
    game.CloseBoxes();
    // Read after the second login and before the draw, so that the differences below come from the
    // draw alone.
    const size_t pets = PetList().ownedPets.size();
    const int diamonds = BaseData().GetDiamond();
    game.OpenRoom(kRoomLottery);
    driver.Tap(kDiamondButton);
    HoldLever(0.9f);
    driver.WaitFor("新宠物！");
    driver.Wait(1);
    driver.Screenshot("pet");
    EXPECT_EQ(PetList().ownedPets.size(), pets + 1);
    EXPECT_EQ(BaseData().GetDiamond(), diamonds);
    Tap(kYes);
    // Only the start of the text is fixed: anything from 23:59:50 to 23:59:59 passes, which leaves
    // some seconds for the reveal since the draw.
    EXPECT_TRUE(driver.Shows("23:59:5"));
}

// Back from the machine, the header shows the power of the best team that the player's pets can make.
TEST_F(NewcomerDrawJourney, APetDrawnJoinsThePowerInTheHeader)
{
    game.WithPlayer([](server::Player& player) { player.SetVar("nbstep", std::string(40, '1')); });
    game.LogInAgain();
    game.CloseBoxes();
    const int before = PetList().GetMaxCommand();
    game.OpenRoom(kRoomLottery);
    driver.Tap(kDiamondButton);
    HoldLever(0.9f);
    driver.WaitFor("新宠物！");
    driver.Wait(1);
    Tap(kYes);
    game.CloseBoxes();
    driver.Tap(kBackButton);
    game.Settle();
    driver.Screenshot("power");
    const int power = PetList().GetMaxCommand();
    // If the power had not risen, the old number in the header would pass the check below as well.
    ASSERT_GT(power, before);
    // The search is limited to the header, and the text is then compared in full, since a longer
    // number could contain the same digits.
    const Node* shown = driver.Find(std::to_string(power), driver.Find<CUserInfo>());
    EXPECT_TRUE(shown && shown->shownText() == std::to_string(power)) << driver.Texts(driver.Find<CUserInfo>());
}

TEST_F(DrawJourney, AFreeDrawCountsDownAndARefusalFreesTheScreen)
{
    game.OpenRoom(kRoomLottery);
    Tap("金币扭蛋");
    HoldLever(0.9f);
    driver.Wait(2.5f);
    game.CloseBoxes();
    // A text from 09:50 to 09:59 shows that the wait is ten minutes, and the price stands beside
    // it while the free draw is away.
    EXPECT_TRUE(driver.Shows("09:5") && driver.Shows("1000"));
    driver.Screenshot("countdown");
    // 600 seconds are the full ten minutes. The wait after it gives the countdown, which runs in
    // seconds, time to notice.
    host::advanceClock(600);
    driver.Wait(1.1f);
    EXPECT_FALSE(driver.Shows("gravelbloomeggs_mc_14.png") || driver.Shows("1000"));
    std::string goldFace;
    // Several buttons share this layout, so the gold one is told apart by the tag of its
    // grandparent, and its state is read from the timeline it plays.
    for (const Node* face : driver.FindAll("gashapon_button.ccbi"))
        if (face->getParent()->getParent()->getTag() == 1)
            goldFace = test::TimelineOf(face);
    EXPECT_EQ(goldFace, "button_02_on_free") << "still chosen";

    Tap("扭蛋券");
    for (const int status : {kStatusNoTicket, 1000}) // a success without its keys is none
    {
        // A refusal covers one request only, so it is set anew for each status.
        game.server.RefuseNext(kCmdDraw, status);
        HoldLever(0.9f);
        // A swallow layer left visible would go on taking the touches, so it must be gone after a
        // refusal and after an incomplete success alike.
        EXPECT_FALSE(CSwallowLayer::ShareSwallowLayer()->isVisible());
        game.CloseBoxes();
    }
    EXPECT_EQ(game.server.Requests(kCmdDraw).back().params.GetInt("tick_id"), kItemDrawTicket);
    // After two failed draws a proper answer must still lead to the prize, which shows that the
    // machine was freed.
    RigDraw(EGG_DRAW_TICKET, 1);
    HoldLever(0.9f);
    driver.Wait(3);
    ASSERT_TRUE(ShownBox<CLotterItemPage>());
    EXPECT_EQ(driver.Find<CCommonCell>()->getPosition(), Vec2(199, 173));
    // 3725 seconds are 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(CLotterTicketPage::LotterTimeToStringFormate(3725), "01:02:05");
}

TEST_F(DrawJourney, ATenDrawRevealsEveryPrize)
{
    game.OpenRoom(kRoomLottery);
    Tap("十连抽");
    EXPECT_TRUE(driver.Shows("免费的十连抽"));
    // Saying no must also drop the selection, so the long hold that follows sends nothing.
    Tap(kNo);
    HoldLever(1);
    EXPECT_EQ(Sent(kCmdDraw), 0u);
    Tap("十连抽");
    Tap(kYes);
    driver.Wait(2);
    driver.Screenshot("hammer");
    // One box is expected for each pet drawn; the items get no box of their own and appear as
    // cells on the closing page.
    EXPECT_EQ(WatchReveal(), std::ssize(PetList().drawnPets));
    EXPECT_EQ(driver.FindAll<CCommonCell>().size(), PetList().drawRewards.size());
    driver.Screenshot("ten");
    // The draw counts as in progress until the closing page is confirmed, not just until the last
    // pet has been shown.
    EXPECT_TRUE(BaseData().drawInProgress);
    Tap(kYes);
    EXPECT_FALSE(driver.Find<TenRewardPage>() || BaseData().drawInProgress);
    for (int fragment = 4500001; fragment <= 4500020; ++fragment)
        EXPECT_EQ(Warehouse().GetItemCountByUid(fragment), Owned(fragment)) << fragment;
    // The free ten-draw has been used, so the same button now asks for diamonds.
    Tap("十连抽");
    EXPECT_TRUE(driver.Shows("花费钻石进行十连抽"));
}

// The first duplicate asks for the unlisted fragments, and the answer already holds the whole draw's.
TEST_F(DrawJourney, UnlistedFragmentsAreCountedOnceInATenDraw)
{
    // The two ends of a range, both included, and not a list of two: the loops below go through 20
    // uids.
    constexpr int kFragments[] = {4500001, 4500020};
    game.OpenRoom(kRoomLottery);
    // Erased on the client only, so that it has no entry for these fragments when the first
    // duplicate turns up.
    for (int fragment = kFragments[0]; fragment <= kFragments[1]; ++fragment)
        Warehouse().EraseItemByUid(fragment, ITEM_FRAGMENT);
    Tap("十连抽");
    Tap(kYes);
    driver.Wait(2);
    WatchReveal();
    const auto duplicates = std::ranges::count(PetList().drawnPets, kPetFlagAlreadyOwned, &CPetData::otherFlag);
    // With a single duplicate there would be no second addition, and counting twice could not
    // show.
    ASSERT_GE(duplicates, 2) << "the veteran owns most pets";
    for (int fragment = kFragments[0]; fragment <= kFragments[1]; ++fragment)
        EXPECT_EQ(Warehouse().GetItemCountByUid(fragment), Owned(fragment)) << fragment;
}

TEST_F(DrawJourney, LeavingInTheMiddleOfARevealEndsItAndLosesNothing)
{
    const int fragments = Warehouse().GetItemCountByUid(4500012);
    game.OpenRoom(kRoomLottery);
    // Three potions and a pet already owned: with the items first, the player leaves before the
    // pet's turn.
    RigDraw(EGG_DRAW_TEN, 3, 1600012);
    host::setRandomSource([] { return host::kRandomMax; }); // items first
    Tap("十连抽");
    Tap(kYes);
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find<CCommonCell>(); }));
    driver.Tap(driver.Find<CCommonCell>());
    driver.Wait(0.25f);
    // The button in the item's description leads to the shop, and so out of the reveal while
    // prizes are still to come.
    Tap(driver.Find("button_close_02.png", ShownBox<CItemDesc>()));
    driver.Wait(3);
    EXPECT_TRUE(driver.Find<CShopPage>());
    EXPECT_FALSE(ShownBox<CLotterReward>() || BaseData().drawInProgress);
    // The pet was never shown, yet its fragments must have been added.
    EXPECT_GT(Warehouse().GetItemCountByUid(4500012), fragments);
}

TEST_F(DrawJourney, WhatHasNoRowIsLeftOutOfTheFragmentsAndTheWeeklyPet)
{
    game.OpenRoom(kRoomWishingPool);
    const auto weeklyPet = [this] { return driver.Find("button_room_05.png", driver.Find<WishingPoolPage>()); };
    // Without this first check, the absence below would prove nothing.
    ASSERT_TRUE(weeklyPet());
    BaseData().weekHotPet = 1699999;
    SendEvent(EVENT_HOT_PETS_ARRIVED);
    game.Settle();
    EXPECT_FALSE(weeklyPet());

    // A copy, so that changing the fragments leaves the row in the shared table as it is.
    CPetDataConfig row = *CPetList::GetStaticPetDataByUid(1600012);
    // Five of a fragment that has no row: the box must still open, but without the callout and the
    // count.
    row.petSweetAddition = "4599999,5";
    CPetData pet(row, 1, 0);
    pet.otherFlag = kPetFlagAlreadyOwned;
    OpenBox<CLotterReward>(&pet);
    game.Settle();
    ASSERT_TRUE(ShownBox<CLotterReward>());
    EXPECT_FALSE(driver.Shows("help_text_01.png"));
    EXPECT_FALSE(driver.Shows(">5"));
}

TEST_F(DrawJourney, AWishCostsItsCoinsAndIsRevealed)
{
    game.OpenRoom(kRoomWishingPool);
    driver.Wait(0.5f);
    driver.Screenshot("pool");
    Tap("text_zh_rules.png");
    driver.Screenshot("rules");
    game.CloseBoxes();
    Tap(format("item_%d.png", BaseData().dayHotPet2.Get()).c_str());
    EXPECT_TRUE(ShownBox<CPetDetailBox>());
    game.CloseBoxes();

    // Exactly the price is enough.
    const int coins = Owned(kItemWishCoin);
    // Sets the client's count to one less than the price of 10. The coins counted by Owned stay as
    // they were, which is why the final sum starts from them.
    Warehouse().AddMaterialToList(kItemWishCoin, 9, false);
    Tap("10");
    Tap(kYes);
    EXPECT_TRUE(driver.Shows("您的祈愿币不够哦!"));
    Tap(kYes);
    Warehouse().AddMaterialToList(kItemWishCoin, 10, false);
    Tap("10");
    EXPECT_TRUE(driver.Shows("是否花费10个祈愿币"));
    Tap(kYes);
    Tap(kBack);
    EXPECT_EQ(Sent(kCmdDraw), 0u) << "the offering flies first";
    driver.Wait(3);
    driver.Screenshot("falling");
    WatchReveal();
    driver.Screenshot("wish");
    Tap(kYes);
    int won = 0;
    // Coins can be among the prizes. With 50 coins before and 5 won, 50 - 10 + 5 = 45 must remain.
    for (const CItemNeeded& prize : PetList().drawRewards)
        won += prize.itemUid == kItemWishCoin ? prize.count : 0;
    EXPECT_EQ(Owned(kItemWishCoin), coins - 10 + won);

    game.server.RefuseNext(kCmdDraw, kStatusDrawClosed);
    Tap("100");
    Tap(kYes);
    driver.WaitFor("高级扭蛋暂未开放!");
    game.CloseBoxes();
    Tap(kBack);
    ASSERT_FALSE(driver.Find<WishingPoolPage>());

    // Set before the room opens, so that the page is built for this level.
    BaseData().vipLevel = 1;
    game.OpenRoom(kRoomWishingPool);
    EXPECT_EQ(driver.FindAll("祈愿一次").size(), 1u) << "the diamond wish is for VIP 2";
}
} // namespace
