// The player's way through the campaign: stars and attempts by section, the star chests, the enemy team about to be
// fought, and what the last battle brought. The records are laid out from the tables and filled by the game server.
// A record keeps its address until ClearData. What is absent reads as null, 0, false or empty.
#pragma once

#include "campaign/progress/SectionRules.h"
#include "campaign/progress/TeamExperience.h"
#include "core/Masked.h"
#include "core/player/ClientDataInterface.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSectionData
{
public:
    // The stars as every rule counts them: at most three.
    int GetStars() const;
    // 0 is no limit.
    int GetTodayMaxTimes() const;
    int GetTimesLeft() const;

    MaskedByte stars; // 0 until cleared
    MaskedInt usedToday;
    MaskedInt extraTimes; // attempts bought today
    unsigned sectionUid = 0;
    bool hasData = false;                   // the server has listed it
    const CChapterConfig* config = nullptr; // never null in a record of the list
    MaskedInt purchasesLeft;
    MaskedInt price; // of the next purchase; 0 means the VIP record's
};

class CChapterData
{
public:
    // The row that speaks for the chapter.
    const CChapterConfig& FirstSection() const { return *sections.begin()->second.config; }

    unsigned chapterUid = 0;
    std::map<unsigned, CSectionData> sections; // never empty
};

class CChestData
{
public:
    int chestUid = 0;
    bool taken = false;
    const CChestConfig* config = nullptr;
};

// The outcome of a section's battle, as it is uploaded.
struct stPveResult
{
    int sectionUid = 0;
    bool isWin = false;
    bool starChallengeOn = false;
    int assistantUid = 0;
    std::int64_t startMicros = 0; // when the battle began, by the device clock
};

class CChapterList : public IClientDataInterface
{
public:
    using Chapters = std::map<unsigned, CChapterData>;
    using StarConditions = std::vector<const CStarConditionConfig*>;
    using Fills = std::vector<const CRefreshPetConfig*>;

    CChapterList();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    // The enemy team, the explore counts and the last result stay.
    void ClearData() override;

    // Adds the records that are missing; an explore chapter only on its weekdays.
    void InitChapterData();
    void InitChestDataByConfig();
    void AddOrModifyChapterData(unsigned sectionUid, unsigned char stars, int usedToday, bool notify);
    void SetAllSectionsBuyPrice(unsigned sectionUid, int extraTimes, int purchasesLeft, int price);
    void SaveChestDataIntoChapterData(int chestUid, bool taken);

    // Chapters and sections. An index counts a type's chapters by ascending uid.
    const Chapters& GetChapters(eSectionType type) const;
    const CSectionData* GetSectionDataByUid(unsigned sectionUid) const;
    const CSectionData* GetSectionDataByUid(unsigned chapterUid, unsigned sectionUid) const;
    const CChapterData* GetChapterDataByUid(int chapterUid) const;
    const CChapterData* GetChapterDataByChapterUid(int chapterUid, eSectionType type) const;
    static const CChapterConfig* GetChapterConfigBySectionUid(int sectionUid);
    unsigned GetChapterUidByIdx(eSectionType type, int index) const;
    int GetIdxBySectionUid(unsigned sectionUid) const;
    std::string GetChapterBackByIdx(eSectionType type, int index) const;
    std::string GetSectionLayerBackByIdx(eSectionType type, int index) const;
    std::string GetChapterBack(unsigned chapterUid) const;
    int GetAllStarOfChapter(unsigned chapterUid, eSectionType type) const;
    int GetFinishedStarOfChapter(unsigned chapterUid, eSectionType type) const;

    bool IsChapterUnlocked(unsigned chapterUid, eSectionType type) const;
    // Of the single-player chapters.
    int GetUnLockChapterListCount() const;
    bool IsSectionUnlocked(unsigned chapterUid, unsigned sectionUid, eSectionType type) const;
    bool IsSectionUnlocked(unsigned sectionUid) const;

    // Attempts: used today in the whole chapter, the table's limit, and that limit with the VIP bonus.
    int GetChapterHasTimesByChapterUid(int chapterUid, eSectionType type) const;
    int GetChapterLimitTimeByChapterUid(int chapterUid, eSectionType type) const;
    int GetChapterMaxTimesByChapterUid(int chapterUid, eSectionType type) const;
    int GetBuyTimeOfSectionBySectionUid(int sectionUid) const;
    int GetExplorExtraCount(int chapterUid) const;

    // Chests.
    const CChestData* GetChestDataByChestUid(int chestUid) const;
    std::vector<const CChestData*> GetChestDataByChapterUid(int chapterUid) const;
    static const CChestConfig* GetChestConfigByUid(int chestUid);
    bool ChestCanGet(const CChestData* chest) const;

    // What a battle needs (ChapterBattle.cpp). The conditions of the next star, and those of the stars already won.
    StarConditions GetStarCondConfigByUid(unsigned sectionUid, unsigned char stars) const;
    StarConditions GetStarCondConfigByFinishStar(unsigned sectionUid, unsigned char stars) const;
    static const char* GetStarCondIconByType(int conditionType);
    // How hard the current section is for the current team, from 0 to 1.
    float GetSectionDifficultyFactor() const;
    // Makes the section the current one. The pets last until the next call.
    PetTeam& InitArmyTeamByUid(unsigned sectionUid);
    static Fills GetFirstFillWhenBattleBegin(int sectionUid, bool isEnemy);
    static Fills GetFillWithBout(int sectionUid, int bout, bool isEnemy);
    static const CRefreshPetConfig* GetFillWithRefreshUid(int refreshUid);
    static const CSpecialCellConfig* GetSpecialCellConfigByUid(int specialUid);
    static int GetNextBoutSet(const CRefreshPetConfig* fill, int bout);

    // Requests (ChapterCommands.cpp). RequestData answers whether it sent one.
    bool RequestData(eSectionType type, bool force);
    void RequestExplorExtraCount();
    void RequestBeginBattle(int sectionUid);
    // Ends in EVENT_BATTLE_RESULT_SYNCED or in EVENT_SERVER_REQUEST_FAILED.
    void RequestBattleResult(const stPveResult& result);
    // Ends in EVENT_INDUCE_DONE or in EVENT_SERVER_REQUEST_FAILED.
    void RequestInduceBattle(int sectionUid, int count);
    void RequestChestData();
    void RequestReceiveChest(int chestUid);
    // Makes the rewards of any kind of battle result the last rewards, and adds their items to the warehouse.
    void TakeBattleRewards(const ISFSObject& reply);

    PetTeam armyTeam;
    unsigned currentSectionUid = 0;
    // Whether the stories around the next battle play. The section box sets it for the battle that it starts; the
    // pages that start a battle without one clear it.
    bool storyOn = false;

    // The last result or quick-clear.
    int lastStage = 0;
    int lastIsWin = 0;
    int lastAssistantUid = 0;
    TeamExperience expAdded{};
    std::vector<CItemNeeded> lastRewards;

private:
    const CChapterData* ChapterAt(eSectionType type, int index) const;
    CSectionData* SectionToChange(unsigned sectionUid);
    bool IsClearedOrAbsent(unsigned sectionUid) const;

    void TakeGains(const ISFSObject& reply);
    void RecordClear(const ISFSObject& reply, bool gainsStar);
    void OnStageList(const ISFSObject& reply);
    void OnExploreExtraCount(const ISFSObject& reply);
    void OnBattleEntry(const ISFSObject& reply);
    void OnBattleResult(const ISFSObject& reply);
    void OnQuickClear(const ISFSObject& reply);
    void OnChests(const ISFSObject& reply);
    void OnChestReceived(const ISFSObject& reply);

    std::array<Chapters, kSectionTypes> chapters;
    std::array<bool, kSectionTypes> loaded{};
    std::map<int, CChestData> chests;
    std::map<int, int> exploreExtraCounts;
    std::vector<std::unique_ptr<CPetData>> armyPets; // the storage behind armyTeam
};

// The player's list.
CChapterList& ChapterList();
