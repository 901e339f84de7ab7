// The game's own tables, read from the caches in the writable folder, and the typed lookups into them.
// The row classes are in PetTables.h, CampaignTables.h, EconomyTables.h, PvpTables.h and TipsConfig.h.
#pragma once

#include "core/config/ConfigTables.h"

class CConfigDataMgr : public CConfigTables
{
public:
    static CConfigDataMgr* SharedPetDataConfigMgr();

    // Reads every cache. A missing, altered or malformed file sends EVENT_CONFIG_CHECK_FAILED and gives false.
    bool LoadFromBinary();
    bool IsLoaded() const { return loaded; }
    // For tables that were filled in another way.
    void MarkLoaded() { loaded = true; }

    bool LoadFileMD5();
    bool SaveFileMD5() const;

    // The cache builder's two steps: add the rows of the text tables on the search paths, and write the caches.
    void LoadConfig();
    bool SaveToBinary();

    // The cache's bare name, or the text table's full path.
    static std::string GetFilePathByType(eConfigDataType table, bool cache);
    // The path of that name in the writable folder.
    static std::string getFilePath(const std::string& name);
    // Empty when the file cannot be opened.
    static std::string getFileMD5(const std::string& path);

private:
    CConfigDataMgr();

    bool loaded = false;
};

// FindConfig<CPetDataConfig>(uid): the row, or null.
template <typename Row>
const Row* FindConfig(unsigned uid)
{
    return CConfigDataMgr::SharedPetDataConfigMgr()->Find<Row>(uid);
}

// The matching row with the smallest uid, or null.
template <typename Row, typename Predicate>
const Row* FindConfigIf(Predicate matches)
{
    return CConfigDataMgr::SharedPetDataConfigMgr()->FindIf<Row>(matches);
}

// for (const CItemConfig& item : ConfigRows<CItemConfig>())
template <typename Row>
CRowRange<Row> ConfigRows()
{
    return CConfigDataMgr::SharedPetDataConfigMgr()->Rows<Row>();
}
