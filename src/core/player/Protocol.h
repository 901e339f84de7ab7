// The commands, refusal codes and fixed values by which the core lists talk to the game server.
#pragma once

#include "core/net/Status.h"

#include <array>

// Warehouse and activities.
constexpr const char* kCmdGetWarehouse = "get_warehouse_list";
// Dispatch compares a command with the whole incoming string, so each constant here must match the
// server's spelling to the letter.
constexpr const char* kPushResourcesDeleted = "on_resource_delete_notify";
constexpr const char* kCmdGetActivities = "get_activities";
constexpr const char* kCmdReceiveActivity = "receive_activity";

// Pets, teams and draws.
constexpr const char* kCmdGetPets = "get_pet_list";
// The server says "troop" where the code says team, and "egg_mach" where it says draw.
constexpr const char* kCmdGetTeams = "get_troops_info";
constexpr const char* kCmdModifyPveTeam = "modify_pve_troop";
constexpr const char* kCmdModifyPvpTeam = "modify_pvp_troop";
constexpr const char* kCmdSetPveTeam = "set_pve_troop_id";
constexpr const char* kCmdSetBigBoss = "set_boss";
constexpr const char* kCmdGetBigBoss = "get_boss";
// On the wire this is the general "use_item"; feeding is only what the code calls it.
constexpr const char* kCmdFeedPet = "use_item";
constexpr const char* kCmdComposePet = "compose_pet";
// "rebirth" alone is the evolving of a pet, while the longer names built on it are other commands.
// As whole strings are compared, a handler for "rebirth" does not catch "rebirth_little".
constexpr const char* kCmdFitEquip = "rebirth_little";
constexpr const char* kCmdEvolvePet = "rebirth";
constexpr const char* kCmdRaiseSkills = "rebirth_passive_skill_up";
constexpr const char* kCmdResetSkills = "reset_pet_skill";
constexpr const char* kCmdEquipLevelUp = "rebirth_equip_levelup";
constexpr const char* kCmdGetFreeDrawTimes = "get_egg_mach_free_time";
constexpr const char* kCmdDraw = "egg_mach_draw_v2";
// The server writes "new_bee" here but "newbee" in kCmdSetGuideStep; both spellings have to stay.
constexpr const char* kCmdReceiveNewcomerPet = "receive_new_bee_pet";

// Base data.
constexpr const char* kCmdGetFlags = "get_new_config_20150324";
// The number at the end is part of the command and is the same in the get and the set.
constexpr const char* kCmdSetFlags = "set_new_config_20150324";
constexpr const char* kCmdSetGuideStep = "set_newbee_procedure_step";
constexpr const char* kCmdGiftCode = "receive_package";
// Phone credit is "fee" on the wire.
constexpr const char* kCmdReceivePhoneCredit = "receive_fee";
constexpr const char* kCmdGetPhoneActivity = "get_fee_info";
// The black market is "high_shop" on the wire.
constexpr const char* kCmdGetBlackMarketTime = "get_high_shop_time_left";
constexpr const char* kCmdGetHotPets = "get_hot_pet";
constexpr const char* kCmdFriendBattle = "friend_battle";
constexpr const char* kPushClientUpdate = "on_client_update_notify";
// "sweet" is the server's word for the stamina that eSweetSource refills.
constexpr const char* kCmdGetSweet = "get_sweet_info";
constexpr const char* kCmdAddSweet = "add_sweet";
constexpr const char* kCmdReceiveSweetGift = "receive_sweet_gift";
// The factory and its workshop are "golds_tree" on the wire.
constexpr const char* kCmdGetFactory = "golds_tree_get_info";
constexpr const char* kCmdCollectFactory = "golds_tree_gain";
constexpr const char* kCmdSpeedUpFactory = "golds_tree_speed_up";
constexpr const char* kCmdWorkshopLevelUp = "golds_tree_workshop_level_up";
constexpr const char* kCmdGetVip = "get_vip_info";
constexpr const char* kPushVipLevelUp = "on_vip_levelup_notify";
constexpr const char* kCmdBuyGold = "vip_buy_gold";
constexpr const char* kCmdBuyPvpChances = "buy_pvp_count";
constexpr const char* kCmdGetEquipChances = "get_equip_levelup_info";
constexpr const char* kCmdBuyEquipChances = "buy_equip_levelup_count";
constexpr const char* kCmdBuyChallenges = "buy_challenge_count";
constexpr const char* kCmdBattleRollback = "battle_rollback";
constexpr const char* kCmdBattleRelive = "battle_relive";

// These codes are outside the generic errors, so a command must list the ones it wants to react
// to. An unlisted 1036 makes Succeeded return false without a word, while SucceededTellingAll
// shows the system-error tip for it.
constexpr int kStatusNotEnoughItems = 1036;
constexpr int kStatusItemNotUsable = 1040;
constexpr int kStatusNoTicket = 1041;
constexpr int kStatusItemStarMismatch = 1048;
constexpr int kStatusPetAtMaximum = 1049;
constexpr int kStatusTopRebirth = 1054;
constexpr int kStatusGiftAlreadyTaken = 1068;
constexpr int kStatusNoneLeftToday = 1071;
constexpr int kStatusConditionNotMet = 1073;
constexpr int kStatusAlreadyReceived = 1074;
constexpr int kStatusActivityOver = 1075;
constexpr int kStatusNoSuchActivity = 1076;
constexpr int kStatusEquipNotFitted = 1085;
constexpr int kStatusTopEquipGrade = 1086;
constexpr int kStatusTopSkillLevel = 1087;
constexpr int kStatusNotEnoughSkillPoints = 1088;
constexpr int kStatusSkillLocked = 1089;
constexpr int kStatusWorkshopLocked = 1090;
constexpr int kStatusNoPurchaseLeft = 1091;
constexpr int kStatusWrongPrice = 1092;
constexpr int kStatusEquipAbovePet = 1093;
constexpr int kStatusNoEquipChance = 1094;
constexpr int kStatusGiftOutOfHours = 1096;
constexpr int kStatusCodeUsed = 1101;
constexpr int kStatusPackageReceived = 1102;
constexpr int kStatusCodeExpired = 1103;
constexpr int kStatusNumberUsed = 1106;
constexpr int kStatusCreditGone = 1107;
constexpr int kStatusLevelTooLow = 1108;
constexpr int kStatusSweetFull = 1110;
constexpr int kStatusDrawClosed = 1113;

// The numbered keys of a pet object and of a team, by slot.
inline constexpr std::array kPetSkillKeys{"passive_skill_1", "passive_skill_2", "passive_skill_3", "passive_skill_4"};
// The index counts from 0 and the key from 1: slot 2 of the array is "pet_equip_3". The grade and
// the level of one piece of equipment share an index in this array and the next.
inline constexpr std::array kPetEquipGradeKeys{"pet_equip_1", "pet_equip_2", "pet_equip_3", "pet_equip_4"};
inline constexpr std::array kPetEquipLevelKeys{"pet_equip_level_1", "pet_equip_level_2", "pet_equip_level_3",
                                               "pet_equip_level_4"};
// Three keys against four in kPetSkillKeys, so an index that runs over all the skills would pass
// the end here. These keys also have no underscore before the number.
inline constexpr std::array kSkillRaiseKeys{"passive_skill_up1", "passive_skill_up2", "passive_skill_up3"};
// Both team arrays go by the same slot: index 0 is "pet1" here and "pet1_id" in the next one.
inline constexpr std::array kTeamSlotKeys{"pet1", "pet2", "pet3", "pet4", "pet5"};
inline constexpr std::array kTeamObjectKeys{"pet1_id", "pet2_id", "pet3_id", "pet4_id", "pet5_id"};

// The "type" of a draw.
enum eEggDrawType
{
    // The values go over the wire, so they must not be renumbered. They start at 1, so a missing
    // "type", which reads as 0, matches no draw.
    EGG_DRAW_TICKET = 1,
    EGG_DRAW_DIAMOND = 2,
    EGG_DRAW_GOLD = 3,
    EGG_DRAW_TEN = 4,
    EGG_DRAW_WISH_DIAMOND = 5,
    EGG_DRAW_WISH_COIN = 6,
};

// Item uids, not draw types: the ticket draw is type 1, the ticket itself is item 4003001.
constexpr int kItemDrawTicket = 4003001;
constexpr int kItemWishCoin = 4003004;

// The "troop_id" of a big boss.
enum eBigBossTroop
{
    BIG_BOSS_PVE = 1,
    BIG_BOSS_PVP_ATTACK = 2,
    BIG_BOSS_PVP_DEFENCE = 3,
};

// The "type" of a stamina refill; its "para" is then the item's uid or the price.
enum eSweetSource
{
    // Here 0 is a real value, so a missing "type" reads the same as a refill from an item. With
    // "type" 1 a "para" of 20 is a price of 20; with "type" 0 it is the item with uid 20.
    SWEET_FROM_ITEM = 0,
    SWEET_FROM_DIAMONDS = 1,
};

// Whether each feature's intro has been seen. A request leaves those alone that it sends as -1.
inline constexpr std::array kFeatureFlagKeys{"config_1", "config_2", "config_3", "config_4", "config_5", "config_6"};
// To set the third flag alone, a request sends its value as "config_3" and -1 for the other five.
constexpr int kFlagUnchanged = -1;

// One purchase of attempts at a section gives this many.
constexpr int kAttemptsPerPurchase = 3;
