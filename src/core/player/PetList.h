// The player's pets and teams, the results of the last draw, and the rules by which a pet's values follow from the
// tables. Pets grow only when the game server says so: the checks here just tell whether it is worth asking.
#pragma once

#include "core/config/PetTables.h"
#include "core/player/ClientDataInterface.h"
#include "core/player/PetData.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Results of CheckPetIntoTeam and CheckPvpPetIntoTeam.
enum eTeamFit
{
    TEAM_FITS = 0,
    TEAM_PET_NOT_OWNED = 2,
    TEAM_NEEDS_MIDDLE_PET = 3,
    TEAM_NEEDS_SMALL_PET = 4,
};

struct stBattleValues
{
    int attack = 0;
    int defend = 0;
    int lives = 0;
    int strongValue = 0;
};

class CPetList : public IClientDataInterface
{
public:
    // 1 to 5 pick the pets of that class.
    enum ePickType : int
    {
        PICK_ALL = 0,
        PICK_FIRST_CLASS = 1,
        PICK_LAST_CLASS = 5,
        PICK_SMALL = 6,
        PICK_MIDDLE = 7,
        PICK_LARGE = 8,
    };

    enum eSortType : int
    {
        SORT_BY_LEVEL = 1,
        SORT_BY_STAR = 2,
        SORT_BY_POWER = 3,
        SORT_BY_REBIRTH = 4,
        SORT_BY_SIZE = 5,
    };

    CPetList();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() override;

    // The collection. An owned record keeps its address until ClearData.
    CPetData* GetPetDataByUid(unsigned uid) const;
    static const CPetDataConfig* GetStaticPetDataByUid(unsigned uid);
    // A filtered list is overwritten by the next call.
    const std::vector<CPetData*>& GetPetListByType(ePickType type);
    void SortPetList(eSortType type, bool reverse);
    // Stores a new pet, or copies its values over the owned one. Gives the owned record; null without a table row.
    CPetData* AddOrModifyPetData(std::shared_ptr<CPetData> pet, bool notify);

    // Teams count from 1. Any other number gives an empty map whose changes are lost.
    PetTeam& GetPVEPetDataByIndex(int number);
    PetTeam& GetPVPPetDataByIndex(int number);
    PetTeam& GetPVEPetData();
    PetTeam& GetPVPPetData();
    int GetPVEAllCommand();
    // The power of the strongest team that the collection allows, big boss included.
    int GetMaxCommand() const;
    static int ReturnPetIndexInTeam(int uid, const PetTeam& team);
    eTeamFit CheckPetIntoTeam(unsigned uid, unsigned char slot) const;
    eTeamFit CheckPvpPetIntoTeam(unsigned uid, unsigned char slot, int teamNumber = 0) const;
    bool GroupSkillsEffect(int uid);
    static int GetGroupSkillPetUid(int skillUid);
    void ClearTeamData();

    // The scripted team of a guided battle. It is built once and stays until ClearTutorialData.
    PetTeam& GetTutorialPVEPetData(int sectionUid);
    void ClearTutorialData();

    // Values from the tables (PetStats.cpp).
    static float GetCurValue(int base, int level, int rebirthCount, int star);
    static std::vector<CPropertyPromotion> GetAllPropertyPromotion(const CPetData* pet);
    static std::vector<CPropertyPromotion> GetNextRelivePropertyPromotion(const CPetData* pet);
    static std::vector<CAttributeVector> GetAllEquipUpAttribute(const CPetData* pet);
    // Attaches the pet's row and fills its battle values and speed; without a row they are left alone.
    static CPetData* CalculatePetData(CPetData* pet);
    // A pet as a table describes it: the star of its kind, untrained skills, values calculated. Null without a row.
    static std::unique_ptr<CPetData> MakePet(unsigned uid, int level, int rebirthCount);
    // Both write nextValues.
    void GetNextRarityData(int uid);
    void GetNextReliveData(int uid);

    // The next step of an owned pet (PetGrowth.cpp); null where there is none. Equipment indices run from 0 to 3.
    const CRebornConfig* GetRebornConfigByUid(int uid) const;
    const CRebornConfig* GetRebornConfigByUidAndEquipLv(int uid, int grade) const;
    const std::vector<CPropertyPromotion>* GetNextLevelPropertyPromotion(int uid, int index) const;
    const CItemNeeded* GetNextEquipLevelItemNeeded(int uid, int index) const;
    static const CPetEquipUpConfig* GetPetEquipUpConfigBySizeAndEquipLv(int size, int level);
    const std::vector<CAttributeVector>* GetNextEquipUpAtrribute(int uid, int index) const;
    // The next star of an owned pet, or the composing of one that is not owned.
    static const CComposeConfig* GetComposeConfigByPetUid(int uid);
    const CItemNeeded* GetComposePetNeeded(int uid) const;
    int GetCoinCountByPetUid(int uid) const;
    bool IsCanUpByPetUid(int uid) const;
    // Looks only at the big bosses, or only at the other pets.
    bool FindAllPetStatus(bool bigBosses) const;

    // Requests (PetCommands.cpp). RequestData answers whether it sent one.
    bool RequestData(bool force);
    void RequestSetBigBossUid(int petUid, int troopId);
    void RequestGetBigBossUid();
    void RequestEquipLevelUp(int petUid, int slot);
    static void RequestTeams();
    static void RequestFreeDrawTimes();
    // The keys of a request that changes a team.
    static ISFSObject DescribeTeam(int number, const PetTeam& team);

    // Reads one of the player's pets. For an owned pet the result shares the list's own record, already updated;
    // otherwise it is a new record, kept only if handed to AddOrModifyPetData. Null without a uid or a table row.
    std::shared_ptr<CPetData> GetPetDataFromMsg(const ISFSObject& object);
    // Reads another player's pet. Null when a key or the table row is missing.
    static std::unique_ptr<CPetData> GetOtherPetDataFromMsg(const ISFSObject& object);
    // Reads and stores a pet, or every pet of an array, without an event.
    CPetData* StorePet(const ISFSObject& object);
    void StorePets(const ISFSArray& objects);

    // In the order of arrival until sorted. Only AddOrModifyPetData adds to it.
    std::vector<CPetData*> ownedPets;
    int bigBossUid = 0;
    int pvpAttackBigBossUid = 0;
    int pvpDefenceBigBossUid = 0;
    stBattleValues nextValues;

    // When the next free draws are due, by the device clock, and the free ten-draws left.
    long goldFreeDrawTime = 0;
    long diamondFreeDrawTime = 0;
    int freeEggCount = 0;

    // The last draw, and how far the draw pages have revealed it. The pets are copies, each with its own otherFlag,
    // because one draw can bring the same pet first as new and then as already owned.
    std::vector<CItemNeeded> drawRewards;
    std::vector<CPetData> drawnPets;
    std::size_t drawRewardCursor = 0;
    std::size_t drawnPetCursor = 0;
    // The warehouse's list count at the draw: a list asked for later holds the duplicates' fragments already.
    // None when the draw needs no crediting.
    std::optional<unsigned> drawnBeforeList;

    // A friend's pet chosen for the next PvE battle, borrowed from the friend list.
    const CPetData* assistantPet = nullptr;

private:
    PetTeam& TeamOrNone(std::map<int, PetTeam>& teams, int number);
    void FillTeam(PetTeam& team, const ISFSObject& object, std::span<const char* const> slotKeys);
    void FillTeams(std::map<int, PetTeam>& teams, const ISFSArray& objects);
    const CRebornConfig* NextGradeRow(int uid, int index) const;
    CPetData* OwnedPetOf(const ISFSObject& object, std::initializer_list<std::string_view> requiredKeys) const;
    void TakeDrawnItems(const ISFSObject& reply);
    void TakeDrawnPets(const ISFSObject& reply);

    void OnPetList(const ISFSObject& reply);
    void OnTeams(const ISFSObject& reply);
    void OnPveTeamModified(const ISFSObject& reply);
    void OnPvpTeamModified(const ISFSObject& reply);
    void OnBigBossSet(const ISFSObject& reply);
    void OnBigBosses(const ISFSObject& reply);
    void OnFed(const ISFSObject& reply);
    void OnComposed(const ISFSObject& reply);
    void OnEquipFitted(const ISFSObject& reply);
    void OnEvolved(const ISFSObject& reply);
    void OnSkillsRaised(const ISFSObject& reply);
    void OnSkillsReset(const ISFSObject& reply);
    void OnEquipLevelUp(const ISFSObject& reply);
    void OnFreeDrawTimes(const ISFSObject& reply);
    void OnDraw(const ISFSObject& reply);
    void OnNewcomerPet(const ISFSObject& reply);

    std::map<unsigned, std::shared_ptr<CPetData>> records; // the storage behind ownedPets, by uid
    std::vector<CPetData*> pickedPets;
    std::vector<std::unique_ptr<CPetData>> tutorialPets;
    PetTeam tutorialTeam;
    std::map<int, PetTeam> pveTeams;
    std::map<int, PetTeam> pvpTeams;
    PetTeam noTeam;
};
