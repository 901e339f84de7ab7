/*
 * Ties the table store of CConfigTables to the game's writable folder and keeps the one shared
 * instance. Playing uses LoadFromBinary, which checks the caches against the MD5 list; building
 * them uses LoadConfig and then SaveToBinary, which also writes that list.
 */
#include "core/config/ConfigDataMgr.h"

#include "core/config/ConfigReader.h"
#include "core/events/EventHandleQueue.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "platform/host/Fresh.h"

CConfigDataMgr::CConfigDataMgr()
{
    LoadFileMD5();
    // A fresh game has read no table yet. The rows stay, for whatever still points at them.
    fresh::OnReset([this] {
        ClearData();
        loaded = false;
        LoadFileMD5();
    });
}

CConfigDataMgr* CConfigDataMgr::SharedPetDataConfigMgr()
{
    static CConfigDataMgr manager;
    return &manager;
}

bool CConfigDataMgr::LoadFromBinary()
{
    // LoadCaches drops the rows it held before it reads, so after a failure the tables may be
    // empty or partly filled.
    if (!LoadCaches(engine::files::writableFolder()))
    {
        SendEvent(EVENT_CONFIG_CHECK_FAILED);
        return false;
    }
    loaded = true;
    return true;
}

bool CConfigDataMgr::LoadFileMD5()
{
    return ReadMD5List(engine::files::writableFolder());
}

bool CConfigDataMgr::SaveFileMD5() const
{
    return WriteMD5List(engine::files::writableFolder());
}

void CConfigDataMgr::LoadConfig()
{
    CConfigReader& reader = *CConfigReader::SharedConfigReader();
    for (const eConfigDataType table : AllTables())
    {
        // LoadFile empties the reader first, so a text table that cannot be opened adds no rows.
        // The rows have to be stored before UnLoadFile, which discards them.
        reader.LoadFile(GetFilePathByType(table, false));
        StoreTextRows(table, reader);
        reader.UnLoadFile();
    }
}

bool CConfigDataMgr::SaveToBinary()
{
    return SaveCaches(engine::files::writableFolder());
}

std::string CConfigDataMgr::GetFilePathByType(eConfigDataType table, bool cache)
{
    return cache ? CacheFileName(table) : engine::files::fullPath(TextFileName(table));
}

std::string CConfigDataMgr::getFilePath(const std::string& name)
{
    return engine::files::writableFolder() + name;
}

std::string CConfigDataMgr::getFileMD5(const std::string& path)
{
    const auto bytes = host::readFile(path);
    return bytes ? host::md5Hex(*bytes) : "";
}
