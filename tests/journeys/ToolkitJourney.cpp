// The toolkit's boxes, pages and cards on a host page, worked by touch against the veteran's data.
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PageJump.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "pets/cards/PetIcon.h"
#include "platform/engine/files/Files.h"
#include "support/HostPage.h"
#include "support/Session.h"
#include "support/Tables.h"
#include "ui/animation/AnimaPage.h"
#include "ui/animation/CallActions.h"
#include "ui/animation/NumAction.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/boxes/HelpPage.h"
#include "ui/boxes/LabelTips.h"
#include "ui/boxes/SelectBox.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/boxes/UpAnimation.h"
#include "ui/items/CommonCell.h"
#include "ui/overlays/ButtonLayer.h"
#include "ui/overlays/CcbiAnimationLayer.h"
#include "ui/overlays/DragOverlays.h"
#include "ui/overlays/SwallowLayer.h"
#include "ui/pages/Credits.h"
#include "ui/pages/PageIndex.h"
#include "ui/pages/TabPage.h"
#include "ui/pages/TabbarView.h"
#include "ui/story/StoryPage.h"
#include "ui/text/CursorTextField.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
constexpr int kFox = 1600001;
constexpr int kSmallPotion = 4000001;
// The tests tap this spot near the screen's edge when the finger should land on none of a box's
// own buttons.
constexpr Vec2 kCorner{630, 10};

// One object takes the calls of several delegates and of the guide and writes each as a short word
// into a single list. A test can then check with ElementsAre which calls came, in what order, and
// that no others did.
struct Listener : CLabelTipsDelegate, CSelectBoxDelegate, CPetIconDelegate, CButtonLayerDelegate, IGuide
{
    void OnFirstButtonClick() override { heard.push_back("first"); }
    void OnSecondButtonClick() override { heard.push_back("second"); }
    void SelectBoxCellOnChick(unsigned row) override { heard.push_back(format("row %u", row)); }
    void TouchIconFirstTime(CPetIcon*) override { heard.push_back("selected"); }
    void TouchIconSecondTime(CPetIcon*) override { heard.push_back("again"); }
    void TouchIconUnSelected(CPetIcon*) override { heard.push_back("unselected"); }
    void DragIconBegan(CPetIcon*, Vec2) override { heard.push_back("lifted"); }
    void DragIconEnded(CPetIcon*, Vec2 at) override { heard.push_back(format("dropped %.0f %.0f", at.x, at.y)); }
    void OnButtonChick() override { heard.push_back("held"); }
    void OnButtonChickCancel() override { heard.push_back("let go"); }
    eGuidStepType GetCurrentStep() const override { return guideStep; }
    // Steps count as finished up to and including guideStep. With guideStep at 16, step 16 is
    // finished and step 17 is not.
    bool HaveFinishGuidStep(eGuidStepType step) const override { return step <= guideStep; }
    void ShowGuidStep(eGuidStepType step) override { heard.push_back(format("step %d", step)); }

    std::vector<std::string> heard;
    eGuidStepType guideStep = 0;
};

// Its only content is a label made from its own tag, so the text on the screen tells which tab is
// showing.
struct NamedTab : CTabbarLayer
{
    void LoadView(const CPetData*, bool, bool) override
    {
        Place(this, MakeLabel(format("第%d页", getTag()), 40), {320, 400});
    }
};

class ToolkitJourney : public testing::Test
{
protected:
    ToolkitJourney()
    {
        CPlayerData::SharedPlayerData();
        // The pet list has to arrive before a test body runs, since the tests look pets up by uid
        // or position and use the result at once.
        PetList().RequestData(true);
        session.Settle();
    }

    // The wait gives opening animations time to play before the picture is taken. Pass 0 when the
    // test has already waited for the state it wants, as the tap-through page does.
    void Look(const std::string& name, float after = 0.4f)
    {
        driver.Wait(after);
        driver.Screenshot(name);
    }

    // Gives null when no box is open, which the tests use to check that everything has closed.
    static IMessageBox* NewestBox() { return CMessageBoxLayer::ShareMessageBoxLayer()->GetNewestBox(); }

    // Must stay the first member: driver refers into it and page is added to its scene, and
    // members are initialised in the order they are declared.
    test::Session session{server::Profile::Veteran};
    Driver& driver = session.driver;
    test::HostPage* page = test::HostPage::AddTo(session.scene);
    Listener listener;
};
} // namespace

TEST_F(ToolkitJourney, BoxesStackAndOnlyTheNewestHearsAnOutsideTap)
{
    CLabelTips* question = ShowQuestion("要花费10颗钻石刷新商店吗？这句话比较长，会换行。", &listener);
    question->Show();
    Look("question");
    ShowTip("第二个提示");
    driver.Wait(0.4f);
    EXPECT_NE(NewestBox(), question);
    EXPECT_EQ(NewestBox()->getContentSize(), Size(420, 136));

    // The tip is the newest box, so this tap removes it and leaves the question below untouched.
    driver.Tap(kCorner);
    EXPECT_EQ(NewestBox(), question);
    // The question is the newest box now, yet an outside tap does not remove it: its button can
    // still be pressed on the next line. The tap itself reports nothing to the listener.
    driver.Tap(kCorner);
    driver.Tap("icon_button_04.png");
    question->Close();
    EXPECT_EQ(NewestBox(), nullptr);

    // The answer may take every box away, and the finger may lift after the last one has gone.
    ShowQuestion("确定吗？", page, [] { CMessageBoxLayer::ShareMessageBoxLayer()->ClearAllBoxes(); });
    driver.Wait(0.4f);
    driver.Tap("icon_button_03.png");
    ShowTip("马上消失");
    // Press and Release are separate calls so that the tip can be closed while the finger is still
    // down.
    driver.Press(kCorner);
    CloseShownBox(BOX_LABEL_TIPS);
    driver.Release();
    // Only the first question reports to the listener; the second one answers through a lambda, so
    // its button adds no entry here.
    EXPECT_THAT(listener.heard, ElementsAre("second"));
}

TEST_F(ToolkitJourney, TabsShowOnePageAndLeadTheGuideOn)
{
    SetGuide(&listener);
    // ShowGuidStep in the listener only records the call, so guideStep stays 16 for the whole
    // test.
    listener.guideStep = 16;
    auto* tabs = Place(page, CTabbarView::Create(nullptr), {});
    for (int i = 0; i < 4; ++i)
    {
        auto* tab = Place(page, make<NamedTab>(), {}, 0, i);
        tab->init();
        // The buttons stand 120 apart from x = 140, which puts tab 1 at 260 and tab 2 at 380, the
        // two points tapped below.
        tabs->AddLayer(tab, Place(page, CCRadioButton::Create("button_normal_m_grey.png", "button_normal_m_orange.png"),
                                  {140 + 120 * i, 600}));
    }
    Place(page, CPageIndex::Create(4), {290, 300})->SetIndex(2);
    tabs->ReloadTabbarView(nullptr, false, false);
    EXPECT_TRUE(driver.Shows("第0页"));
    driver.Tap({260, 600});
    driver.Tap({380, 600});
    // The whole text of the screen is compared, so this also proves that tabs 0 and 1 have stopped
    // showing.
    EXPECT_EQ(driver.Texts(), "第2页\n");
    EXPECT_EQ(driver.FindAll("button_normal_m_orange.png").size(), 1u);
    // Two tabs were tapped, but the guide is led on just once, to the step after 16.
    EXPECT_THAT(listener.heard, ElementsAre("step 17"));
    Look("tabs");
}

TEST_F(ToolkitJourney, AHiddenPageReturnsToThePageThatOpenedIt)
{
    page->AddRoomPage(kRoomPvp, CreatePage<CCTabPage>());
    page->AddRoomPage(kRoomShop, CreatePage<CCTabPage>());
    page->OnMainButtonClick(kRoomShop);
    // The return is set up by hand here: the flag says that one is due and the kind says which
    // page it leads to.
    page->returnPending = true;
    page->returnKind = IMainPage::RETURN_TO_PVP;
    page->GetRoomPage(kRoomShop)->OnHide();
    EXPECT_TRUE(page->GetRoomPage(kRoomPvp)->isVisible());
    // The return works once. Hiding the shop brought up the PvP page, but hiding the PvP page must
    // not bring it up again.
    page->GetRoomPage(kRoomPvp)->OnHide();
    EXPECT_FALSE(page->GetRoomPage(kRoomPvp)->isVisible());
}

TEST_F(ToolkitJourney, ThePickListIgnoresLockedTeams)
{
    CRoomConfig oneTeam;
    oneTeam.roomInfluenceValues = "1";
    // Every room gets the same row, whose value leaves "PVP 1" open and "PVE 2" locked. The lambda
    // hands out the address of a local, so oneTeam has to outlive every lookup made through it.
    CPlayerData::SharedPlayerData()->links.getRoomConfig = [&](unsigned) { return &oneTeam; };
    OpenSelectBox(SELECT_ANY_TEAM, &listener);
    Look("teams");
    // A locked row reports nothing and leaves the list open, so the next tap can still reach "PVP
    // 1". The two "row 3" entries below come from "PVP 1" and from the sort list.
    driver.Tap("PVE 2");
    driver.Tap("PVP 1");
    OpenSelectBox(SELECT_PET_SORT, &listener);
    Look("sort");
    driver.Tap("按等级");
    EXPECT_THAT(listener.heard, ElementsAre("row 3", "row 3"));
    EXPECT_EQ(NewestBox(), nullptr);
}

TEST_F(ToolkitJourney, AnItemTileDescribesItsItemAndLeadsToItsSource)
{
    // Every source except the item shop is locked, which gives the item's box a locked row to tap
    // as well as an open one.
    CPlayerData::SharedPlayerData()->links.jumpNeedShowLock = [](int pageId) { return pageId != JUMP_ITEM_SHOP; };
    test::AddRow<CItemConfig>(77).coin = 100;
    Place(page, CCommonCell::Create(77, 3), {20, 20});
    // The tile shows a product: 100 coin from the row times the 3 passed to Create makes 300.
    EXPECT_TRUE(driver.Shows("300"));

    Node* tile = Place(page, CCommonCell::Create(kSmallPotion, 2), {120, 20});
    // A finger that slides 25 points is a drag, even though it starts on the tile, so no
    // description may open.
    driver.Drag(Driver::CentreOf(tile), Driver::CentreOf(tile) + Vec2{25, 0});
    EXPECT_EQ(NewestBox(), nullptr);
    driver.Tap(tile);
    Look("item");
    // Tapping the lock leads nowhere: the list of jumps below holds only the shop, which comes
    // from the next tap.
    driver.Tap("icon_lock_03.png");
    // The spot to tap is found from the label of its row, 140 points to the right of the word's
    // centre.
    driver.Tap(Driver::CentreOf(driver.Find("商店")) + Vec2{140, 0});
    EXPECT_THAT(page->jumps, ElementsAre(JUMP_ITEM_SHOP));
    EXPECT_EQ(NewestBox(), nullptr);
}

TEST_F(ToolkitJourney, CelebrationsShareAndOnlyALevelUpAnnouncesItsEnd)
{
    int closed = 0;
    EventSubscriptions events;
    events.Add({EVENT_LEVEL_UP_ANIMATION_CLOSED}, [&](stEventArg*) { ++closed; });
    // This is a copy, so changing the star and the rebirth count below leaves the player's own pet
    // as it was.
    CPetData pet = *PetList().GetPetDataByUid(kFox);
    pet.star = 3;
    OpenBox<CUpAnimation>(&pet, CUpAnimation::PET_STAR_UP);
    Look("star-up");
    driver.Tap("icon_button_03.png");
    // Closing the star-up box must not send the event. Only the level-up box, opened next without
    // a pet, raises the count to 1.
    EXPECT_EQ(closed, 0);

    OpenBox(BOX_UP_ANIMATION);
    Look("level-up");
    driver.Tap(kCorner);
    EXPECT_EQ(closed, 1);

    pet.rebirthCount = 1;
    OpenBox<CUpAnimation>(&pet, CUpAnimation::PET_EVOLVED);
    driver.Wait(0.4f);
    driver.Tap("text_zh_share.png");
    Look("share");
    driver.Tap("保存为文件");
    // The expected "D+" goes with the rebirth count of 1 set above. If no file was written,
    // value_or supplies an empty string and the check fails in the ordinary way.
    EXPECT_THAT(files::read("shared.txt").value_or(""), testing::HasSubstr("进化到D+啦"));
}

TEST_F(ToolkitJourney, ATapThroughPageWaitsForEachTimeline)
{
    int answer = 0;
    // The answers are added up, so a callback that ran twice would show as 14 instead of 7.
    const auto done = [&](stEventArg* arg) { answer += arg->word1; };
    PlaceCentred(page,
                 CAnimaPage::Create("tutorial_intro_10.ccbi", {"step_1", "step_2"}, done, stEventArg(7), kDesignSize));
    // This tap comes while step_1 is still playing and must not skip it. The picture waited for
    // next appears when a timeline has ended, and only then does a tap lead on.
    driver.Tap(kCorner);
    driver.WaitFor("help_text_02.png");
    EXPECT_TRUE(driver.Shows("许愿池"));
    Look("tap-through", 0);
    driver.Tap(kCorner);
    driver.WaitFor("help_text_02.png");
    driver.Tap(kCorner);
    // One tap more than the page needs, to show that the callback does not run again.
    driver.Tap(kCorner);
    EXPECT_EQ(answer, 7);
}

TEST_F(ToolkitJourney, PagesWithNothingToPlayDoNotBlockTheScreen)
{
    // The gaps are declared before the pages are built, as a page may look for its layout or
    // timeline as early as Create. The name after the colon is a timeline inside the layout.
    driver.ExpectMissing("absent.ccbi");
    driver.ExpectMissing("choose_01.ccbi:absent");
    // These are the different ways to have nothing to play: a missing layout, an empty list of
    // timelines, a timeline the layout lacks and an unknown story id. Ref keeps each page alive
    // after it has left its parent, so getParent can still be asked.
    const std::vector<Ref<Node>> pages = {
        CAnimaPage::Create("absent.ccbi", {"step_1"}, {}, {}, kDesignSize),
        CAnimaPage::Create("choose_01.ccbi", {}, {}, {}, kDesignSize),
        CAnimaPageInGuide::Create("absent.ccbi", {"step_1"}, {}, nullptr, kDesignSize),
        CAnimaDirectlyOver::Create("choose_01.ccbi", {"absent"}, {}, {}, kDesignSize),
        CStoryPage::Create(4242, {}, {}, kDesignSize),
    };
    for (Node* blocker : pages)
    {
        page->addChild(blocker);
        driver.Step(2);
        EXPECT_EQ(blocker->getParent(), nullptr);
    }
    // The story page also tells the player which id was not found, and that message outlives the
    // page.
    EXPECT_TRUE(driver.Shows("剧情id：4242不存在！"));
}

TEST_F(ToolkitJourney, TheTextFieldCountsBytesAndHidesAPassword)
{
    auto* field = Place(page, DTCursorTextField::textFieldWithPlaceHolder("请输入密码", "Thonburi", 30), {320, 500});
    field->setIsPsw(true);
    field->setLimitNum(5);
    // A finger that moves 21 points does not open the field, so the "x" is lost. One that moves 20
    // points still counts as a tap and opens it.
    driver.Drag({320, 500}, {341, 500});
    driver.Type("x");
    driver.Drag({320, 500}, {340, 500});
    // In UTF-8 "a" takes 1 byte and "霜" 3, which makes 4. "原" would bring it to 7 and is refused,
    // "b" fits exactly at 5, "c" is refused, and the backspace removes "b". The 4 bytes left show
    // as four stars, not as two.
    driver.Type("a霜原bc\b");
    EXPECT_EQ(field->getText(), "a霜");
    EXPECT_TRUE(driver.Shows("****"));
    driver.Tap(kCorner);
    EXPECT_FALSE(field->isAttached());
}

TEST_F(ToolkitJourney, APetCardTellsTapsFromDragsAndNeverLeavesTheScreenBlocked)
{
    for (int i = 0; i < 5; ++i)
        Place(page, CPetIcon::Create(PetList().ownedPets.at(i * 3)), {30 + 118 * i, 700})->SetHasFlag(true);
    Place(page, CPetIcon::Create(1600020), {148, 500});
    CPetIcon* card = Place(page, CPetIcon::Create(PetList().GetPetDataByUid(kFox)), {30, 500});
    card->delegate = &listener;
    const Vec2 at = Driver::CentreOf(card);
    driver.Tap(at);
    driver.Tap(at);
    // With the second tap switched off, tapping the selected card clears the selection, where the
    // tap before reported "again".
    card->secondTapEnabled = false;
    driver.Tap(at);
    // Moving 40 points within 0.05 seconds is too quick to lift the card, so this drag adds
    // nothing to the list.
    driver.Drag(at, at + Vec2{40, 0}, 0.05f);

    driver.Press(at);
    // The finger has to rest before it moves, or the card is not lifted.
    driver.Wait(0.3f);
    driver.MoveTo({400, 300});
    EXPECT_TRUE(CSwallowLayer::ShareSwallowLayer()->isVisible());
    Look("cards");
    driver.Release();
    EXPECT_THAT(listener.heard, ElementsAre("selected", "again", "unselected", "lifted", "dropped 400 300"));

    driver.Press(at);
    driver.Wait(0.3f);
    // The card goes while it is being dragged and the finger is still down. The layer that blocks
    // touches must hide and the dragged picture must go with it, or the screen would stay blocked.
    card->removeFromParent();
    EXPECT_FALSE(CSwallowLayer::ShareSwallowLayer()->isVisible());
    EXPECT_TRUE(CDisplayLayer::ShareBoxLayer()->getChildren().empty());
}

// A table may name a pet's layout without its extension; the card's small figure is then that name with "_ui.ccbi".
TEST_F(ToolkitJourney, APetCardFindsTheSmallFigureOfALayoutNamedWithoutAnExtension)
{
    // This changes the shared table row itself, so it has to happen before the card is created
    // from it.
    auto& row = const_cast<CPetDataConfig&>(*CPetList::GetStaticPetDataByUid(kFox));
    // Cuts at the last dot, so "a.b.ccbi" gives "a.b". A name without a dot stays whole, because
    // rfind then returns npos.
    const std::string stem = row.petIcon2.substr(0, row.petIcon2.rfind('.'));
    row.petIcon2 = stem;
    CPetIcon* card = Place(page, CPetIcon::Create(PetList().GetPetDataByUid(kFox)), {30, 500});
    driver.Tap(card);
    Look("card-without-extension");
    EXPECT_NE(driver.Find(stem + "_ui.ccbi", card), nullptr);
}

TEST_F(ToolkitJourney, OnlyThePlayersOwnCardFollowsThePlayersPet)
{
    // The same uid as the player's fox but a separate pet at level 3. The card gets a plain
    // pointer to it, so it must live as long as the card is in use.
    const auto strangers = CPetList::MakePet(kFox, 3, 0);
    CPetIcon* own = Place(page, CPetIcon::Create(PetList().GetPetDataByUid(kFox)), {30, 500});
    CPetIcon* other = Place(page, CPetIcon::Create(strangers.get()), {200, 500});
    PetList().GetPetDataByUid(kFox)->level = 29;
    // The event carries just the uid, which fits both cards. The other card must still read 3, so
    // a matching uid alone is not enough for a card to refresh.
    SendEvent(EVENT_PET_LEVEL_UP, kFox);
    SendEvent(EVENT_PET_COMPOSED, kFox);
    EXPECT_TRUE(driver.Find("29", own));
    EXPECT_EQ(driver.Texts(other), "3\n");
}

TEST_F(ToolkitJourney, AHoldClicksAndAnEarlyLiftCancels)
{
    Place(page, CButtonLayer::Create({100, 100}), {100, 100})->delegate = &listener;
    driver.Tap({150, 150});
    driver.Drag({150, 150}, {300, 150});
    // After a second the hold has counted as a click, and lifting the finger then adds no "let
    // go".
    driver.Press({150, 150});
    driver.Wait(1);
    driver.Release();
    EXPECT_THAT(listener.heard, ElementsAre("let go", "let go", "held"));
}

TEST_F(ToolkitJourney, NumbersAndClaimsPlayAndGo)
{
    EXPECT_EQ(
        Place(page, CNumAction::CreateExtensive(-305, "number_count.ccbi", true, CNumAction::TAG_LIVES), {100, 700})
            ->getContentSize(),
        Size(80, 40));
    // The clone is run rather than the action itself, so a copy has to carry the target, the
    // method and the argument along.
    page->runAction(CCallBoolFun::create(page, &Node::setOpacityReachesChildren, false)->clone());
    auto* claims = CCcbiAnimationLayer::ShareCcbiAnimationLayer();
    claims->ReloadAnima({kGoldItemUid, 123, kSmallPotion});
    Look("claim");
    // The text is still up about 1.4 seconds after the reload, counting the 0.4 in Look, and the
    // layer has to be gone by about 2.4.
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("获得物品"));
    driver.Wait(1);
    EXPECT_FALSE(claims->isVisible());
}

TEST_F(ToolkitJourney, SheetsLessonsAndCreditsOpenAndClose)
{
    Place(page, CTipsLayer::Create("base_01_inside.png", "rules_05.ccbi"), {20, 20});
    driver.Tap({30, 30});
    EXPECT_EQ(NewestBox()->getContentSize(), Size(490, 360));
    Look("sheet");
    driver.Tap("button_close_01.png");

    OpenBox(BOX_HELP);
    for (int lesson = 0; lesson < 17; ++lesson)
    {
        // Even lessons get 2 seconds before their picture and odd ones 1. The files are numbered
        // from lesson-00 to lesson-16.
        Look(format("lesson-%02d", lesson), lesson % 2 ? 1 : 2);
        driver.Tap("下一课");
    }
    EXPECT_TRUE(driver.Shows("sir_09_2.ccbi"));
    driver.Tap("button_close_01.png");

    page->addChild(CCredits::Create());
    Look("credits");
    driver.Tap("icon_button_back.png");
    EXPECT_EQ(driver.Find<CCredits>(), nullptr);
}

TEST_F(ToolkitJourney, ASilentServerShowsTheSpinnerAndThenOffersTheLoginPage)
{
    session.server.SetSilent(true);
    BaseData().RequestSweetData();
    driver.WaitFor("effect_loading.png", 2);
    Look("spinner");
    // The silence shows in two stages: first the spinner, within 2 seconds, and much later the
    // question.
    driver.WaitFor("网速不给力啊！是否返回登陆界面?", 60);
    Look("prompt");
    // A tap beside the question does not answer it, so "否" is still there to be pressed.
    driver.Tap(kCorner);
    driver.Tap("否");
    EXPECT_EQ(ShownBox<CSpecialTips>(), nullptr);
}
