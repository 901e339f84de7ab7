// The resource update: fetches the chosen area's file list, compares it with the index of the files already here, and
// stores what is new or changed in the writable folder. The download layer asks for the queued files.
#pragma once

#include "platform/engine/http/Http.h"

#include <map>
#include <set>
#include <string>

class CDownloadData
{
public:
    using Versions = std::map<std::string, int>;

    static CDownloadData* ShareDownloadData();
    CDownloadData() { LoadFromBinary(); }

    // Ends in EVENT_RESOURCE_UPDATE_NEEDED or EVENT_RESOURCES_READY, unless the version check asks for a newer game.
    void CheckUpdate();
    void RequestUpdateFile();

    // The files to fetch in this run. Each one stored sends EVENT_RESOURCE_FILE_DOWNLOADED with its name in word 7.
    const Versions& GetQueue() const { return queue; }
    void GetDataByIndex(std::size_t index);
    void GetDataByFileName(const std::string& name);

    bool IsListAccepted() const { return listAccepted; }
    // The next list is read again, rather than taken as done.
    void ForgetList() { listAccepted = false; }
    // For another area: every listed file counts as new.
    void ClearAllFilesData();

    void SaveToBinary() const;
    void LoadFromBinary();
    static std::string GetHttpServerPath(const std::string& name);

    void OnCheckVersionCompleted(const engine::http::Response& response);
    void OnCheckUpdateCompleted(const engine::http::Response& response);
    void onHttpRequestCompleted(const std::string& name, const engine::http::Response& response);

private:
    void QueueChangedFiles(std::string_view list);
    void AbandonDownload();

    Versions queue;
    std::set<std::string> outstanding; // of the queue, and not stored yet
    Versions localIndex;
    bool listAccepted = false;
};
