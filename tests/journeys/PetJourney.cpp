// Making a pet grow through the tabs and boxes of its detail box.
#include "core/config/ConfigDataMgr.h"
#include "core/config/TipsConfig.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "pets/growth/PetAddExpLayer.h"
#include "pets/growth/PetAddSkillPointLayer.h"
#include "pets/growth/PetEvolveLayer.h"
#include "pets/growth/PetTrainLayer.h"
#include "pets/list/PetView.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "shell/home/UserInfo.h"
#include "support/Game.h"
#include "support/Tables.h"
#include "ui/animation/NumAction.h"

#include <gmock/gmock.h>

namespace
{
constexpr unsigned kChick = 1600004;
constexpr int kSmallPotion = 4000001;

// Each test starts with the chick's detail box open over the pet list. From there it taps a tab or
// button, counts the requests that reached the server, and ends, where a pet has grown, with
// ExpectAllAgree.
class PetJourney : public testing::Test
{
protected:
    PetJourney()
    {
        game.OpenRoom(kRoomPets);
        for (CPetIcon* shown : driver.FindAll<CPetIcon>())
            if (shown->getPetUid() == kChick)
                card = shown;
        // The first tap selects the card, the second opens its detail box.
        driver.Tap(card);
        Tap(card);
    }

    template <class Target>
    void Tap(Target target)
    {
        // Waits until the game is at rest. Tests call driver.Tap directly where they need to see
        // the moment right after a tap.
        driver.Tap(target);
        game.Settle();
    }

    // The button of the leftmost slot that shows one.
    Node* FirstSlotButton() const
    {
        const auto buttons = driver.FindAll("button_normal_s_green.png");
        // FindAll lists the leftmost slot's button last, hence back(). Null means that no slot has
        // a button, which the training test uses as its sign that the chances are spent.
        return buttons.empty() ? nullptr : buttons.back();
    }

    size_t Sent(const char* command) const { return game.server.Requests(command).size(); }

    // The cells of a tab, from the left.
    template <class Cell>
    std::vector<Cell*> Cells() const
    {
        auto cells = driver.FindAll<Cell>();
        // Sorted by world position because the order of FindAll is not that of the slots;
        // afterwards the index of a cell is its slot.
        std::ranges::sort(cells, {}, [](const Node* cell) { return cell->toWorld({}).x; });
        return cells;
    }

    // The floating gains now shown in a node, as the timelines of their glyphs: "plus", "3", "att".
    std::vector<std::string> FloatingGlyphs(Node* within) const
    {
        // Empty while nothing floats, so it can be polled until a gain appears.
        std::vector<std::string> glyphs;
        for (CNumAction* number : driver.FindAll<CNumAction>(within))
            for (Node* glyph : number->getChildren())
                glyphs.emplace_back(engine::Layout::of(glyph).timeline());
        return glyphs;
    }

    // The server, the portrait and the header all have what the client's record has.
    void ExpectAllAgree()
    {
        // Compares the server's stored pet with the client's record, then looks for the client's
        // numbers on the screen. A gain applied on one side alone, or a label not refreshed, fails
        // here.
        game.WithPlayer([this](server::Player& player) {
            const CPetData stored = server::GetPet(player, kChick);
            EXPECT_EQ(stored.level, pet.level);
            EXPECT_EQ(stored.star, pet.star);
            EXPECT_EQ(stored.rebirthCount, pet.rebirthCount);
            EXPECT_EQ(stored.passiveSkills, pet.passiveSkills);
            EXPECT_EQ(stored.equipGrades, pet.equipGrades);
            EXPECT_EQ(stored.equipLevels, pet.equipLevels);
        });
        EXPECT_TRUE(driver.Find(std::to_string(pet.GetCommandValues()), driver.Find<CPetInfoShowPage>()));
        EXPECT_TRUE(driver.Find(std::to_string(BaseData().GetCoins()), driver.Find<CUserInfo>()));
        EXPECT_TRUE(driver.Find(std::to_string(PetList().GetMaxCommand()), driver.Find<CUserInfo>()));
    }

    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
    // Bound to the client's own record after game has been built, so growth shows through it. A
    // test that compares before and after must copy the old value first.
    const CPetData& pet = *PetList().GetPetDataByUid(kChick);
    CPetIcon* card = nullptr;
};
} // namespace

TEST_F(PetJourney, TenPotionsRaiseTheLevel)
{
    const int level = pet.level;
    const int potions = Warehouse().GetItemCountByUid(kSmallPotion);
    // This point of the detail box opens the feeding box.
    Tap(driver.Find<CPetInfoLayer>()->toWorld({230, 370}));
    // No potion has been picked yet, so the box must answer with the notice that there are not
    // enough. The single feeding request counted below shows that this attempt sent nothing.
    Tap("text_zh_usexp.png");
    EXPECT_TRUE(driver.Shows("经验药数量不够"));
    driver.Tap({5, 5});

    driver.Tap("item_4000001.png");
    Tap("text_zh_usexp.png");
    driver.Screenshot("feed");
    EXPECT_EQ(Sent(kCmdFeedPet), 1u);
    EXPECT_GT(pet.level, level);
    // One tap on the picture picks ten potions: a stock of 60 would now read 50.
    EXPECT_TRUE(driver.Find(std::to_string(potions - 10), driver.Find<CAddExpItemTable>()));
    EXPECT_TRUE(driver.Find(std::to_string(pet.level.Get()), card));
    ExpectAllAgree();
}

TEST_F(PetJourney, FragmentsAddTheStarThatWasPreviewed)
{
    const int star = pet.star;
    Tap("pettip_title_4.png");
    driver.Screenshot("advance");
    // Read before the button is pressed, so that the promise shown to the player is what the real
    // gain is measured against.
    const int previewedAttack = PetList().nextValues.attack;
    Tap("button_normal_l_orange.png");
    EXPECT_TRUE(driver.Shows("升星成功！"));
    EXPECT_EQ(pet.star, star + 1);
    EXPECT_EQ(pet.attack, previewedAttack);
    EXPECT_TRUE(driver.Find(pet.GetPetrarityPNG(), card));
    EXPECT_EQ(Sent(kCmdComposePet), 1u);
    ExpectAllAgree();
}

TEST_F(PetJourney, FourSlotsLeadToTheRebirthEvenWhenOneGainsNothing)
{
    const int rebirths = pet.rebirthCount;
    // Index 3 is the fourth slot. Its reward is emptied in all rows before the tab opens, whatever
    // row the chick uses, and fitting it must still count towards the rebirth.
    for (const CRebornConfig& row : ConfigRows<CRebornConfig>())
        const_cast<CRebornConfig&>(row).equipReward[3].clear();
    Tap("pettip_title_3.png");
    for (int slot = 0; slot < kPetEquipSlots; ++slot)
    {
        // Tapped in each round while a slot is still unfitted. Of five taps in all, only the one
        // after the loop may send kCmdEvolvePet, as the count of 1 below checks.
        Tap("text_zh_reborn.png");
        // A fitted slot loses its button, so the leftmost one left is the next slot.
        Tap(FirstSlotButton());
        if (slot == 1)
            driver.Screenshot("evolve");
        driver.Wait(3);
    }
    driver.Screenshot("rebirth");
    Tap("text_zh_reborn.png");
    EXPECT_TRUE(driver.Shows("进化成功！"));
    EXPECT_EQ(pet.rebirthCount, rebirths + 1);
    EXPECT_EQ(Sent(kCmdFitEquip), 4u);
    EXPECT_EQ(Sent(kCmdEvolvePet), 1u);
    EXPECT_TRUE(driver.Find(pet.GetPetBack(), card));
    ExpectAllAgree();
}

TEST_F(PetJourney, ASlotsSecondStepAsksForItsOwnMaterial)
{
    for (const int grade : {2, 3})
    {
        auto* row = const_cast<CRebornConfig*>(PetList().GetRebornConfigByUidAndEquipLv(kChick, grade));
        // A grade without a row gets a new one; the lines below then fill either kind so that the
        // lookup by pet, rebirths and grade finds it.
        row = row ? row : &test::AddRow<CRebornConfig>(grade);
        row->petUid = kChick;
        row->curRebornCount = pet.rebirthCount;
        row->equipLv = grade;
        row->equipNeed[0] = {kSmallPotion, 7777};
    }
    Tap("pettip_title_3.png");
    Tap(FirstSlotButton());
    // After the first fitting the slot must show the need of its next grade. 7777 was written just
    // for this, so it cannot be mistaken for the material already used.
    EXPECT_TRUE(driver.Shows("/7777"));
}

TEST_F(PetJourney, SkillPointsAreSpentAndResetOnce)
{
    // The row is changed so that the tip asks for confirmation, which the steps below refuse once
    // and accept once.
    const_cast<CTipsConfig*>(FindConfig<CTipsConfig>(16310049))->tipsType = CTipsList::TIPS_CONFIRM;
    const int points = pet.GetSkillPointsLeft();
    Tap("text_ui_19.png");
    const Vec2 plus = ShownBox<CPetAddSkillPointLayer>()->toWorld({40, 485});
    driver.Tap(plus);
    driver.Screenshot("skills");
    Tap("text_zh_yes.png");
    Tap("icon_button_04.png");
    Tap("text_zh_yes.png");
    // The refusal took the added point back, so confirming again finds nothing to confirm and the
    // question must stay away.
    EXPECT_FALSE(driver.Shows("确认当前加点？"));

    driver.Tap(plus);
    Tap("text_zh_yes.png");
    Tap("icon_button_03.png");
    driver.Screenshot("skill-up");
    Tap("icon_button_03.png");
    EXPECT_EQ(pet.GetSkillLevelByNo(1), 1);
    // Only the accepted point was paid for; the refused one left the balance alone.
    EXPECT_EQ(pet.GetSkillPointsLeft(), points - pet.GetSkillPointCost(1));
    ExpectAllAgree();

    Tap("text_zh_reset.png");
    driver.Screenshot("reset");
    Tap("icon_button_03.png");
    Tap("icon_button_03.png");
    EXPECT_EQ(pet.GetSkillPointsLeft(), points);
    EXPECT_EQ(Sent(kCmdRaiseSkills), 1u);
    EXPECT_EQ(Sent(kCmdResetSkills), 1u);
    ExpectAllAgree();
}

TEST_F(PetJourney, TrainingUsesUpTheChancesAndMoreCanBeBought)
{
    Tap("pettip_title_5.png");
    // Copied, since the count falls with each training and the number of requests is compared with
    // it afterwards.
    const int chances = BaseData().equipChanceLeft;
    for (int left = chances; left > 0; --left)
        Tap(FirstSlotButton());
    EXPECT_EQ(FirstSlotButton(), nullptr);
    EXPECT_EQ(Sent(kCmdEquipLevelUp), static_cast<size_t>(chances));
    driver.Wait(1);
    driver.Screenshot("train");
    ExpectAllAgree();

    // Exactly enough gold is enough.
    game.WithPlayer([this](server::Player& player) { player.SetVar("golds", pet.GetPetRankNeedCoinsByIndex(3)); });
    Tap(driver.Find<CPetTrainLayer>()->toWorld({440, 407}));
    driver.Screenshot("buy-chances");
    Tap("button_normal_m_green.png");
    Tap("button_close_01.png");
    Tap(driver.Find<CPetTrainCell>()->toWorld({45, 10}));
    EXPECT_EQ(Sent(kCmdBuyEquipChances), 1u);
    // The price was the whole purse, so buying leaves exactly nothing.
    EXPECT_EQ(BaseData().GetCoins(), 0);
}

TEST_F(PetJourney, TheFeedingBoxClosesFromAnywhereOnItsTitleStrip)
{
    Tap(driver.Find<CPetInfoLayer>()->toWorld({230, 370}));
    const CPetAddExpLayer* box = ShownBox<CPetAddExpLayer>();
    ASSERT_NE(box, nullptr);
    driver.Screenshot("feed-box");
    // The left end of the strip, far from the cross.
    Tap(box->toWorld({40, 500}));
    // Looked up afresh, as the old pointer may lead to a box that is gone.
    EXPECT_EQ(ShownBox<CPetAddExpLayer>(), nullptr);
}

TEST_F(PetJourney, AMaterialThatArrivesWhileTheEvolveTabIsOpenCanBeFitted)
{
    const int owned = Warehouse().GetItemCountByUid(kSmallPotion);
    auto* row = const_cast<CRebornConfig*>(PetList().GetRebornConfigByUidAndEquipLv(kChick, pet.equipGrades[0]));
    ASSERT_NE(row, nullptr);
    // Five more than the player owns: with 60 in stock the slot asks for 65 and must offer the
    // plus, not the fitting button.
    row->equipNeed[0] = {kSmallPotion, owned + 5};
    Tap("pettip_title_3.png");
    CEvolveCell* cell = Cells<CEvolveCell>().at(0);
    EXPECT_TRUE(driver.Find("button_plus_01.png", cell));
    EXPECT_FALSE(driver.Find("button_normal_s_green.png", cell));

    // The stock arrives with the tab open and no tap in between. The cell found earlier is used
    // on, so it has to refresh itself in place.
    game.SetStock(kSmallPotion, owned + 5, ITEM_CONSUMABLE);
    driver.Screenshot("evolve-material-arrived");
    EXPECT_TRUE(driver.Find(format("%d/%d", owned + 5, owned + 5), cell));
    EXPECT_FALSE(driver.Find("button_plus_01.png", cell));
    Tap(driver.Find("button_normal_s_green.png", cell));
    EXPECT_EQ(Sent(kCmdFitEquip), 1u);
}

TEST_F(PetJourney, TrainingFloatsTheGainJustMade)
{
    // The gains grow with the level.
    const auto levels = pet.equipLevels;
    // In each slot the row of the present level gives 3 and the next one 9. The floating text must
    // say 3: reading the row after the level has risen would show 9.
    for (int slot = 0; slot < kPetEquipSlots; ++slot)
        for (const auto& [equipLv, gain] : {std::pair<int, int>(levels[slot], 3), {levels[slot] + 1, 9}})
            const_cast<CPetEquipUpConfig*>(CPetList::GetPetEquipUpConfigBySizeAndEquipLv(pet.config->petSize, equipLv))
                ->equipReward[slot] = {{ATTRIBUTE_ATTACK, gain}};
    Tap("pettip_title_5.png");
    Node* button = FirstSlotButton();
    ASSERT_NE(button, nullptr);
    const auto cells = Cells<CPetTrainCell>();
    // The picture found is the button's background.
    const int slot = static_cast<int>(std::ranges::find(cells, button->getParent()->getParent()) - cells.begin());
    ASSERT_LT(slot, kPetEquipSlots);

    // Not the fixture's Tap, which would wait for rest while the floating text comes and goes. The
    // poll below fills glyphs as it looks, for at most two seconds.
    driver.Tap(button);
    std::vector<std::string> glyphs;
    ASSERT_TRUE(driver.WaitUntil([&] { return !(glyphs = FloatingGlyphs(cells[slot])).empty(); }, 2));
    EXPECT_THAT(glyphs, testing::ElementsAre("plus", "3", "att"));
    EXPECT_EQ(pet.equipLevels[slot], levels[slot] + 1);
}

TEST_F(PetJourney, ASkillLevelWithoutARowPreviewsNoTexts)
{
    auto& skills = const_cast<CPetDataConfig*>(pet.config)->petSecondPassiveSkillConfig;
    const size_t next = pet.GetSkillLevelByNo(1) + 1;
    // Guards the write below: the pet must still have a next level to overwrite.
    ASSERT_LT(next, skills.size());
    // Replaces the next level's skill by an id without a row.
    skills[next] = 1;
    Tap("text_ui_19.png");
    auto* box = ShownBox<CPetAddSkillPointLayer>();
    const std::string& shown = FindConfig<CSkillConfig>(pet.passiveSkills[1])->skillName;
    // Proves that the name is on show beforehand; otherwise its absence at the end would mean
    // nothing.
    EXPECT_TRUE(driver.Find(shown, box));
    driver.Tap(box->toWorld({40, 485}));
    EXPECT_TRUE(driver.Find(format("%zu/", next), box));
    EXPECT_FALSE(driver.Find(shown, box));
}
