// The commands, refusal codes and fixed values of the shops, the rooms and the missions.
#pragma once

constexpr const char* kCmdGetItemShop = "get_game_product_list";
constexpr const char* kCmdGetPvpShop = "get_purple_product_list";
constexpr const char* kCmdGetGoldTicketShop = "get_golden_product_list";
constexpr const char* kCmdGetBlackMarket = "get_high_game_product_list";
constexpr const char* kCmdGetWorldBossShop = "get_red_product_list";
constexpr const char* kCmdBuyProduct = "buy_game_product";
constexpr const char* kCmdRefreshShop = "buy_refresh_shop";

constexpr const char* kCmdGetRooms = "get_room_list";
constexpr const char* kCmdUpgradeRoom = "upgrade_room";

constexpr const char* kCmdGetAchievements = "get_achieve_fin_list";
constexpr const char* kCmdGetDailyMissions = "get_daily_mission_list";
constexpr const char* kCmdSignIn = "daily_login";
constexpr const char* kCmdGetMissionCounts = "get_mis_comp_cnt";
constexpr const char* kCmdClaimAchievement = "receive_achieve_reward";
constexpr const char* kCmdClaimDailyMission = "receive_daymis_reward";
constexpr const char* kPushMissionsComplete = "on_mission_complete";

constexpr int kStatusSoldOut = 1055;
constexpr int kStatusMissionUnfinished = 1067;
constexpr int kStatusMissionClaimed = 1068;
constexpr int kStatusTooFewTickets = 1070;
constexpr int kStatusOfferGone = 1105;
constexpr int kStatusBlackMarketClosed = 1112;

constexpr int kItemPurpleTicket = 4003002;
constexpr int kItemGoldTicket = 4003003;
constexpr int kItemRedTicket = 4003005;

// The currency of an offer. Diamonds and gold have two numbers each.
enum eShopPriceType : int
{
    PRICE_DIAMONDS = 1,
    PRICE_GOLDS = 2,
    PRICE_PURPLE_TICKETS = 3,
    PRICE_GOLD_TICKETS = 4,
    PRICE_GOLDS_ALT = 5,
    PRICE_DIAMONDS_ALT = 6,
    PRICE_RED_TICKETS = 7,
};

// Prices travel in hundredths.
constexpr int kShopPriceScale = 100;

// The "iType" by which a paid refresh names its shop.
enum eShopRefreshType : int
{
    REFRESH_ITEM_SHOP = 1,
    REFRESH_PVP_SHOP = 2,
    REFRESH_GOLD_TICKET_SHOP = 3,
    REFRESH_BLACK_MARKET = 4,
    REFRESH_WORLD_BOSS_SHOP = 5,
};

// The list that a mission is in, and the "missionType" column.
enum eMissionType : int
{
    MISSION_ACHIEVEMENT = 1,
    MISSION_DAILY = 2,
    MISSION_SIGN_IN = 3,
};

// The "is_received" of a sign-in reply. Anything greater is the mission id of the day that was just granted.
constexpr int kSignInNothingGranted = 0;
constexpr int kSignInDoneToday = 1;
// The "level" of a sign-in day whose reward no VIP level doubles.
constexpr int kSignInNeverDoubled = -1;
