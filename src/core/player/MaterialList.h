// The warehouse: how many of each item the player owns, in ten categories.
#pragma once

#include "core/Masked.h"
#include "core/player/ClientDataInterface.h"

#include <array>
#include <memory>
#include <vector>

class CItemConfig;

// The "itemPriceType" column. Categories 1 and 6 to 9 are kept too, though no screen reads them.
enum eItemDataType : int
{
    ITEM_CONSUMABLE = 0, // experience potions and candies
    ITEM_STORAGE = 2,
    ITEM_TICKET = 3, // tickets and shop currencies
    ITEM_MATERIAL = 4,
    ITEM_FRAGMENT = 5,
    ITEM_ALL = 10,
};

class CItem
{
public:
    virtual ~CItem() = default;

    MaskedInt count;
    eItemDataType category = ITEM_CONSUMABLE;
    unsigned itemUid = 0;
    const CItemConfig* config = nullptr;
};

class CMaterialList : public IClientDataInterface
{
public:
    using Items = std::vector<std::unique_ptr<CItem>>;

    CMaterialList();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() override;

    // An item is destroyed when its count reaches 0, so keep its uid rather than the pointer.
    CItem* GetItemByUid(unsigned uid, eItemDataType type = ITEM_ALL) const;
    int GetItemCountByUid(unsigned uid, eItemDataType type = ITEM_ALL) const;
    // One category, in the order in which its items came; empty for ITEM_ALL.
    const Items& GetItemsByType(eItemDataType type) const;
    static const CItemConfig* GetItemConfigByUid(unsigned uid);
    // The pet that a fragment composes; 0 when none.
    static int GetPetUidByItemUid(int itemUid);

    // False when the category is loaded already and nothing was sent.
    bool RequestData(eItemDataType type, bool force);
    // How many lists have been asked for: an answer holds whatever the server credited before its request.
    unsigned ListsAsked() const { return listsAsked; }

    // Sets the count.
    void AddMaterialToList(unsigned uid, unsigned count, bool notify);
    // Adds to the count. An empty category counts as not loaded: it is requested instead.
    void ChangeMaterialCountFromList(unsigned uid, int delta, bool notify);
    // Subtracts from the count.
    void EraseItemFromList(unsigned uid, int amount, bool notify);
    void EraseItemByUid(unsigned uid, eItemDataType type);

private:
    void SetCount(const CItemConfig& config, long long count);
    void OnWarehouseList(const ISFSObject& reply);
    void OnResourcesDeleted(const ISFSObject& push);

    std::array<Items, ITEM_ALL> categories;
    unsigned listsAsked = 0;
};
