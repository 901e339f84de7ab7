// The local server's pets, teams and draws, on the sample tables.
#include "core/player/Protocol.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "server/player/Rewards.h"
#include "server/player/Teams.h"
#include "support/ServerPlayer.h"

using namespace server;
using test::ServerPlayer;

namespace
{
constexpr int kFox = 1600001; // small, one star
constexpr int kFoxFragment = 4500001;
constexpr int kOwl = 1600012; // middle
constexpr int kSmallPotion = 4000001;
constexpr int kLargePotion = 4000003;

void Stock(ServerPlayer& player, int itemUid, int count)
{
    player.Change([&](Player& state) { GrantItem(state, itemUid, count); });
}

// Saves a freshly made fox, so a test can jump to a level and rebirth count without feeding or
// evolving. Counters kept by the player, such as the training chances used below, are not reset by
// it.
void SetFox(ServerPlayer& player, int level, int rebirths)
{
    player.Change([&](Player& state) { SavePet(state, MakePet(state.world, kFox, level, rebirths)); });
}

// A Team written with fewer pets than slots holds 0 in the rest, and those zeros are sent too, so
// the request always names every slot.
Object TeamRequest(int number, const Team& team)
{
    Object request{{"troop_id", number}};
    for (int index = 0; index < kTeamSlots; ++index)
        request.Put(kTeamSlotKeys[index], team[index]);
    return request;
}
} // namespace

TEST(ServerPets, ANewPlayerGetsTheChosenPetOnceAndItFillsSlotTwo)
{
    ServerPlayer player(Profile::New);
    // Slot two starts at 0, and that gap is where the chosen pet lands further down.
    EXPECT_EQ(player.Read(GetTeam, TeamKind::Pve, 1), (Team{kOwl, 0, kFox, 1600002, 1600003}));
    EXPECT_EQ(player.Status(kCmdSetFlags, {{"pet_id", 4}}), 1001);
    player.Do(kCmdSetFlags, {{"pet_id", 2}, {"config_1", -1}});
    // A -1 means "leave as it is": the choice stays 2 and config_1 stays 0, while config_3 is set.
    // The default of -1 in the config_1 check makes a missing key fail instead of passing as 0.
    const Object flags = player.Do(kCmdSetFlags, {{"pet_id", -1}, {"config_1", -1}, {"config_3", 1}});
    EXPECT_EQ(flags.GetInt("pet_id"), 2);
    EXPECT_EQ(flags.GetInt("config_1", -1), 0);
    EXPECT_EQ(flags.GetInt("config_3"), 1);

    // The command succeeds but brings nothing until section 5000010 has a star, so an empty list
    // here is not an error status.
    EXPECT_TRUE(player.Do(kCmdReceiveNewcomerPet).GetSFSArray("pet_added").Empty());
    player.Change([](Player& p) { SetSectionStars(p, 5000010, 1); });
    EXPECT_EQ(player.Do(kCmdReceiveNewcomerPet).GetSFSArray("pet_added").GetSFSObject(0).GetInt("pet_id"), 1600016);
    EXPECT_EQ(player.Read(GetTeam, TeamKind::Pve, 1)[1], 1600016);
    EXPECT_EQ(player.Read(GetTeam, TeamKind::Pvp, 1)[1], 1600016);
    // Choosing another pet after the gift must not earn a second one.
    player.Do(kCmdSetFlags, {{"pet_id", 3}});
    EXPECT_TRUE(player.Do(kCmdReceiveNewcomerPet).GetSFSArray("pet_added").Empty());
}

TEST(ServerPets, EveryOtherPlayerShowsAFullTeam)
{
    // The temporary ServerPlayer lives until the end of the whole statement, so its server is
    // still there while the transaction runs.
    ServerPlayer(Profile::New).server.Transact([](World& world) {
        for (int uid = kFirstOtherUid; uid < kFirstAccountUid; ++uid)
            EXPECT_EQ(DescribePlayer(world.GetPlayer(uid)).GetSFSArray("pet_list").Size(), 5u) << uid;
        EXPECT_FALSE(DescribePlayer(world.GetPlayer(kFirstOtherUid)).Has("boss_pet_info"));
        EXPECT_TRUE(DescribePlayer(world.GetPlayer(kFirstAccountUid - 1)).Has("boss_pet_info"));
    });
}

TEST(ServerPets, ATeamTakesOnlyOwnedPetsOfTheRightSizeOnce)
{
    ServerPlayer player(Profile::New);
    // The four cases are a small pet in slot one, a middle one in slot three, the same pet twice,
    // and a pet that the player lacks. The owl itself fits slot two, as the accepted team below
    // shows, so the third case fails for the repetition alone.
    for (const Team& bad : {Team{kFox}, Team{0, 0, kOwl}, Team{kOwl, kOwl}, Team{1600011}})
        EXPECT_EQ(player.Status(kCmdModifyPveTeam, TeamRequest(2, bad)), 1003);
    EXPECT_EQ(player.Status(kCmdModifyPvpTeam, TeamRequest(3, {kOwl})), 1003);
    // Team 2 is still empty and cannot become the current one. The same request goes through once
    // the team has been filled.
    EXPECT_EQ(player.Status(kCmdSetPveTeam, {{"troop_id", 2}}), 1003);
    EXPECT_EQ(player.Status(kCmdSetBigBoss, {{"troop_id", 1}, {"pet_id", kOwl}}), 1001);

    player.Do(kCmdModifyPveTeam, TeamRequest(2, {0, kOwl, kFox}));
    player.Do(kCmdSetPveTeam, {{"troop_id", 2}});
    EXPECT_EQ(player.Read(CurrentTeam, TeamKind::Pve), (Team{0, kOwl, kFox}));
}

TEST(ServerPets, FeedingCarriesExperienceOverAndUsesNoItemBeyondTheTopLevel)
{
    ServerPlayer player(Profile::New);
    const auto feed = [](int item, int count) { return Object{{"pet_id", kFox}, {"item_id", item}, {"count", count}}; };
    EXPECT_EQ(player.Status(kCmdFeedPet, feed(kSmallPotion, 6)), 1040);
    EXPECT_EQ(player.Status(kCmdFeedPet, feed(kSmallPotion, -1)), 1003);

    // 100 points: 30 for level 1, 50 for level 2, 20 left.
    const Object info = player.Do(kCmdFeedPet, feed(kSmallPotion, 2)).GetSFSObject("pet_info");
    EXPECT_EQ(info.GetInt("level"), 3);
    EXPECT_EQ(info.GetInt("cl_exp"), 20);
    EXPECT_EQ(info.GetInt("cl_exp_to_up"), 70);

    // From level 29 one large potion reaches the top level, so of the five offered the reply
    // reports 1 used and 4 remain.
    SetFox(player, 29, 0);
    Stock(player, kLargePotion, 5);
    EXPECT_EQ(player.Do(kCmdFeedPet, feed(kLargePotion, 5)).GetInt("count"), 1);
    EXPECT_EQ(player.Read(ItemCount, kLargePotion), 4);
    // Execute gives the whole reply, which shows that a refusal still names the pet next to its
    // status.
    EXPECT_EQ(player.server.Execute(player.uid, kCmdFeedPet, feed(kLargePotion, 1)),
              (Object{{"status", 1049}, {"pet_id", kFox}}));
}

TEST(ServerPets, ARefusedStarKeepsTheFragments)
{
    ServerPlayer player(Profile::New);
    const Object fox{{"pet_id", kFox}};
    EXPECT_EQ(player.Status(kCmdComposePet, fox), 1036);
    // The first star takes 10 of the 30 fragments and 1000 of the 2000 golds a new player has. The
    // second is refused, and the 20 fragments and 1000 golds left must both survive it.
    Stock(player, kFoxFragment, 30);
    EXPECT_EQ(player.Do(kCmdComposePet, fox).GetSFSObject("pet_info").GetInt("star"), 2);
    EXPECT_EQ(player.Status(kCmdComposePet, fox), 1005);
    EXPECT_EQ(player.Read(ItemCount, kFoxFragment), 20);
    EXPECT_EQ(player.Var("golds"), 1000);
}

TEST(ServerPets, EvolutionNeedsFourFittedSlotsAndTheLevel)
{
    ServerPlayer player(Profile::New);
    const Object fox{{"pet_id", kFox}};
    const auto slot = [](int number) { return Object{{"pet_id", kFox}, {"pet_equip_id", number}}; };
    EXPECT_EQ(player.Status(kCmdFitEquip, slot(5)), 1001);
    // Evolution is tried with 0, 1, 2 and 3 slots fitted and must fail each time with the status
    // for missing equipment. Only after the fourth fitting does the level become the reason.
    for (int number = 1; number <= 4; ++number)
    {
        EXPECT_EQ(player.Status(kCmdEvolvePet, fox), 1085);
        player.Do(kCmdFitEquip, slot(number));
    }
    EXPECT_EQ(player.Status(kCmdFitEquip, slot(1)), 1086);
    EXPECT_EQ(player.Status(kCmdEvolvePet, fox), 1108);
    // One small potion is worth 50 points: 30 lift the fox from level 1 to 2, which is enough for
    // this evolution.
    player.Do(kCmdFeedPet, {{"pet_id", kFox}, {"item_id", kSmallPotion}, {"count", 1}});
    player.Do(kCmdEvolvePet, fox);
    // The status is no longer 1086, so evolving has emptied the slot. It is now the lack of
    // materials that stops the fitting, as with the fragments in the star test.
    EXPECT_EQ(player.Status(kCmdFitEquip, slot(1)), 1036);

    SetFox(player, 30, 9);
    EXPECT_EQ(player.Status(kCmdEvolvePet, fox), 1054);
}

TEST(ServerPets, SkillPointsAndTrainingHaveTheirLimits)
{
    ServerPlayer player(Profile::Veteran);
    SetFox(player, 2, 3);
    const auto raise = [&](int first, int second, int third) {
        return player.Status(kCmdRaiseSkills, {{"pet_id", kFox},
                                               {"passive_skill_up1", first},
                                               {"passive_skill_up2", second},
                                               {"passive_skill_up3", third}});
    };
    // This fox has 3 points to spend. Four in one skill breaks the limit of a single skill, which
    // is reported ahead of the total; 2 + 2 breaks the total; the third skill is closed to it even
    // with points left.
    EXPECT_EQ(raise(4, 0, 0), 1087);
    EXPECT_EQ(raise(2, 2, 0), 1088);
    EXPECT_EQ(raise(0, 0, 1), 1089);
    EXPECT_EQ(raise(-1, 0, 0), 1001);
    EXPECT_EQ(raise(2, 1, 0), 1000);
    // The numbers are added to what is already there: 2 + 1 used up all 3 points, so one more
    // fails until the reset gives them back.
    EXPECT_EQ(raise(1, 0, 0), 1088);
    player.Do(kCmdResetSkills, {{"pet_id", kFox}});
    EXPECT_EQ(raise(3, 0, 0), 1000);

    const Object firstSlot{{"pet_id", kFox}, {"pet_equip_id", 1}};
    player.Do(kCmdEquipLevelUp, firstSlot);
    EXPECT_EQ(player.Status(kCmdEquipLevelUp, firstSlot), 1093);
    // Level 2 allows a single step of training; the higher level opens more. The chance already
    // used still counts, so nine more make ten and the next is refused.
    SetFox(player, 30, 3);
    for (int chance = 0; chance < 9; ++chance)
        player.Do(kCmdEquipLevelUp, firstSlot);
    EXPECT_EQ(player.Status(kCmdEquipLevelUp, firstSlot), 1094);
    EXPECT_EQ(player.Do(kCmdBuyEquipChances, {{"price", 20}}).GetSFSObject("info"),
              (Object{{"chance_left", 10}, {"recover_time", 0}}));
}

TEST(ServerDraws, TheFirstDiamondDrawIsFreeAndBringsANewPet)
{
    ServerPlayer player(Profile::New);
    const Object draw{{"type", int{EGG_DRAW_DIAMOND}}};
    // other_flag is 1 for a pet that is new to the player and 0 for a duplicate.
    EXPECT_EQ(player.Do(kCmdDraw, draw).GetSFSArray("pet_added").GetSFSObject(0).GetInt("other_flag"), 1);
    EXPECT_EQ(player.Var("diamonds"), 100);
    EXPECT_EQ(player.Do(kCmdGetFreeDrawTimes).GetInt("diamond_ts"), 86400);
    player.Do(kCmdDraw, draw);
    EXPECT_EQ(player.Var("diamonds"), 0);
    EXPECT_EQ(player.Status(kCmdDraw, draw), 1042);
    // With no diamonds left, this draw can succeed only as the next free one, a full day after the
    // first.
    host::advanceClock(86400);
    player.Do(kCmdDraw, draw);
}

TEST(ServerDraws, EachKindHasItsOwnCost)
{
    ServerPlayer player(Profile::Veteran);
    const auto draw = [&](int type) { return player.Status(kCmdDraw, {{"type", type}}); };
    // Only the totals are checked: the five draws together take 1000 diamonds and 1000 golds, so
    // the rest must have been free or paid in items.
    for (const int type : {EGG_DRAW_TEN, EGG_DRAW_TEN, EGG_DRAW_GOLD, EGG_DRAW_GOLD, EGG_DRAW_WISH_DIAMOND})
        EXPECT_EQ(draw(type), 1000);
    EXPECT_EQ(player.Var("diamonds"), 20000 - 900 - 100);
    EXPECT_EQ(player.Var("golds"), 500000 - 1000);

    // Leaves no tickets and exactly 9 wish coins, which is still too few for a coin draw. The
    // veteran must hold at least 9 for this subtraction to work.
    player.Change([](Player& state) {
        SpendItems(state, {{kItemDrawTicket, ItemCount(state, kItemDrawTicket)}}, 0);
        SpendItems(state, {{kItemWishCoin, ItemCount(state, kItemWishCoin) - 9}}, 0);
    });
    EXPECT_EQ(draw(EGG_DRAW_TICKET), 1041);
    EXPECT_EQ(draw(EGG_DRAW_WISH_COIN), 1041);
    EXPECT_EQ(draw(7), 1001);
    // The same draw succeeded above and there are diamonds left, so it is the hour alone that
    // closes it.
    host::advanceClock(12 * 3600);
    EXPECT_EQ(draw(EGG_DRAW_WISH_DIAMOND), 1113);
}

TEST(ServerRewards, ADuplicatesFragmentsAreListedExceptInADraw)
{
    ServerPlayer(Profile::New).Change([](Player& player) {
        // The owned fox turns into 10 fragments, the gold item adds 7 to the golds, and 1600015 is
        // the one new pet. The unknown 42 leaves no trace in the gift.
        const Object gift = Rewards(player).Grant({{kFox, 1}, {kGoldItemUid, 7}, {1600015, 1}, {42, 1}}).Describe();
        EXPECT_EQ(gift.GetSFSArray("material_added"), DescribeMaterials({{kFoxFragment, 10}}));
        EXPECT_EQ(gift.GetSFSArray("pet_added").Size(), 1u);
        EXPECT_EQ(gift.GetInt("golds_added"), 7);
        EXPECT_EQ(player.Var("golds"), 2007);

        // A drawn duplicate appears as a pet with other_flag 0 instead of as material, yet its 10
        // fragments are still added, making 20.
        const Object drawn = Rewards(player).GrantDrawnPet(kFox).Describe();
        EXPECT_TRUE(drawn.GetSFSArray("material_added").Empty());
        EXPECT_EQ(drawn.GetSFSArray("pet_added").GetSFSObject(0).GetInt("other_flag", -1), 0);
        EXPECT_EQ(ItemCount(player, kFoxFragment), 20);
    });
}
