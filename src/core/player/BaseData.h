// The player's own values: the user variables that the game server keeps, stamina ("sweet"), the coin factory, the
// VIP allowances, and a few pieces of screen state that must outlive a page.
#pragma once

#include "core/Masked.h"
#include "core/player/ClientDataInterface.h"

#include <map>
#include <string>
#include <vector>

class CDivisionConfig;
class CLevelConfig;
class CPvpRewardConfig;
class CSweetGiftConfig;

// One of today's timed stamina gifts.
struct SweetGift
{
    int id = 0;
    int received = 0;
};

class CBaseData : public IClientDataInterface
{
public:
    CBaseData();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() override;

    // User variables, read from the session on every call.
    int GetUserId() const;
    std::string GetAccount() const;
    std::string GetUserName() const;
    int GetDiamond() const;
    int GetCoins() const;
    int GetUserCurExp() const;
    int GetUserLevel() const;
    int GetCurStar() const;
    int GetAllStar() const;
    int GetHonour() const;
    int GetDanHonor() const;
    int GetCurPVETeam() const;
    int GetCurPVPTeam() const;
    std::string GetNewGuidFlag() const;

    // Table lookups.
    static const CLevelConfig* GetLevelDataByLevel(unsigned char level);
    const CLevelConfig* GetLevelDataByLevel() const;
    static const CDivisionConfig* GetDivisionConfigByLv(int level);
    static int GetDivisionMaxLv();
    static std::vector<const CPvpRewardConfig*> GetPvpRewardByType(int type);

    // The server clock, and the device's calendar applied to it.
    long GetSystemTime() const;
    void SetSystemTime(long seconds);
    long GetTodayInHour(int hour, int dayOffset) const;
    bool IsBlackMarketOpen() const;
    bool IsWishingPoolOpen() const;

    // Feature intros, gift codes and small activities (BaseDataCommands.cpp).
    void GetAllFlagFromServer();
    void SetNewbeePetIndex(int pet);
    void OpenChallengeFlag();
    void OpenBigBossFlag();
    void OpenFactoryFlag();
    void OpenActivityFlag();
    void OpenPreBattleFlag();
    void OpenPvpFlag();
    void ExchangeGiftByCode(const std::string& code);
    void RequestPhone(const std::string& number);
    void RequestPhoneActivityTime();
    void RequestBlackMarketInfo();
    void RequestHotPet();
    void SendFreindPK();

    // Stamina (BaseDataStamina.cpp).
    void RequestSweetData();
    void RequestReceiveSweetGift(int id);
    // Takes the stamina object under a reply's "sweet"; without one both values become -1 and the answer is false.
    bool ReadSweet(const ISFSObject& reply);
    // Also tells the player so.
    bool SweetIsFull() const;
    SweetGift* GetSweetGiftByID(int id);
    const CSweetGiftConfig* FindSweetGiftUidCanGet() const;
    void PushSweetGift() const;

    // The coin factory (BaseDataFactory.cpp).
    void RequestCoinFactoryData();
    void RequestCanGetCoinCounts();
    void RequestCoinFactoryAcc();
    void RequestCoinFarmLevelUp();
    int GetCoinFactoryCapacity() const;
    static int GetCoinFarmOutput(int level);
    static int GetCoinFarmSize();
    int GetCoinFarmBaseOutput() const;
    int GetCoinFarmMaxOutput() const;
    int GetCoinFarmNextOutput() const;

    // VIP allowances and purchases (BaseDataVip.cpp).
    void RequestVIPData(bool force);
    void RequestEquipUpInfo();
    void RequestEquipBuyCount(int price);
    void RequestAddSectionChallengeTimes(int chapterUid, int sectionUid);
    void RequestBuyRollBack(int stageId);
    int GetVipExploreCount(int chapterUid) const;
    // The attempts bought today at a section that has so many purchases left.
    int GetAttemptsBought(int purchasesLeft) const;
    // Takes "chance_left" and "recover_time" from the "info" of an equipment reply; false when one is missing.
    bool ReadEquipChances(const ISFSObject& reply, bool keepChanceLeft = false);

    // The first pet chosen in the tutorial, and whether each feature's intro is still to be shown.
    int newbeePetId = 0;
    bool challengeFlag = false;
    bool bigBossFlag = false;
    bool factoryFlag = false;
    bool activityFlag = false;
    bool preBattleFlag = false;
    bool pvpFlag = false;

    // The main page counts both times down, in seconds.
    MaskedInt feeReceived;
    int feeTimeLeft = 0;
    int highShopTimeLeft = 0;

    // The wishing pool's featured pet of the week and its three featured items of the day.
    MaskedInt weekHotPet;
    MaskedInt dayHotPet1;
    MaskedInt dayHotPet2;
    MaskedInt dayHotPet3;

    // Screen state.
    int battleRelivesUsed = 0;
    bool autoBattleOn = false;
    MaskedInt curBattleSpeed;
    bool starChallengeOn = false;
    bool showItemJumps = false;
    int goldsBeforePurchase = 0;
    bool battleShown = false;
    bool blackMarketIntroDeferred = false;
    bool drawInProgress = false;
    bool drawnWeekHot = false;
    bool drawnDayHot = false;

    // Stamina, and when its next point arrives by the device clock; -1 when the last reply did not say.
    MaskedInt sweet;
    long sweetRecoverTime = 0;
    std::vector<SweetGift> sweetGifts;

    MaskedInt workshopLevel;
    MaskedInt factoryGolds;
    MaskedInt speedTime;
    MaskedInt goldsGained;

    // The VIP record. "Chance" is purchases per day, "ChanceLeft" those left today; prices are in diamonds.
    MaskedInt vipLevel;
    MaskedInt battleRollback;
    MaskedInt battleReliveCount;
    MaskedInt autoBattle;
    MaskedInt induceBattle;
    MaskedInt chapterCount;
    MaskedInt challengeCount;
    std::map<int, int> vipExploreCounts;
    MaskedInt battleSpeed;
    int rankToNext = 0;
    int rmbToNext = 0;
    MaskedInt buySweetChance;
    MaskedInt buySweetChanceLeft;
    MaskedInt buySweetPrice;
    MaskedInt buyGoldPrice;
    MaskedInt buyGoldChance;
    MaskedInt buyGoldChanceLeft;
    MaskedInt buyGoldBase;
    double buyGoldRate = 0; // the lucky multiplier of the last gold purchase
    MaskedInt buyEquipPrice;
    MaskedInt buyEquipChance;
    MaskedInt buyEquipChanceLeft;
    MaskedInt equipChanceLeft;
    MaskedInt equipRecoverTime; // by the device clock
    MaskedInt buyPvpPrice;
    MaskedInt buyPvpChance;
    MaskedInt buyPvpChanceLeft;
    MaskedInt buyChallengePriceOne;
    int monthCardDays = 0;
    MaskedInt buyRollbackPrice;
    MaskedInt buyGoldShopCost; // item shop
    MaskedInt buyZipShopCost;  // PvP shop
    MaskedInt buyJinpShopCost; // gold shop
    MaskedInt buyHighShopCost; // black market
    MaskedInt buyRedShopCost;  // world-boss shop
    MaskedInt friendPkChance;
    long vipInfoTime = 0;

private:
    void ClearVipData();
    void ScheduleFullStaminaReminder() const;
    void ReadBattleSpeed(const ISFSObject& reply);
    bool ReadEquipPurchase(const ISFSObject& reply, bool keepChanceLeft);

    void OnFlags(const ISFSObject& reply);
    void OnGiftCode(const ISFSObject& reply);
    void OnPhoneCredit(const ISFSObject& reply);
    void OnPhoneActivity(const ISFSObject& reply);
    void OnBlackMarketTime(const ISFSObject& reply);
    void OnHotPets(const ISFSObject& reply);
    void OnClientUpdate(const ISFSObject& push);
    void OnSweetInfo(const ISFSObject& reply);
    void OnSweetAdded(const ISFSObject& reply);
    void OnSweetGift(const ISFSObject& reply);
    void OnFactoryInfo(const ISFSObject& reply);
    void OnFactoryCollected(const ISFSObject& reply);
    void OnFactorySpedUp(const ISFSObject& reply);
    void OnWorkshopLevelUp(const ISFSObject& reply);
    void OnVipInfo(const ISFSObject& reply);
    void OnVipLevelUp(const ISFSObject& push);
    void OnGoldBought(const ISFSObject& reply);
    void OnPvpChancesBought(const ISFSObject& reply);
    void OnEquipInfo(const ISFSObject& reply);
    void OnEquipChancesBought(const ISFSObject& reply);
    void OnChallengesBought(const ISFSObject& reply);
    void OnRollback(const ISFSObject& reply);
    void OnRelive(const ISFSObject& reply);
};
