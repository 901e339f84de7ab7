/*
 * Runs the resource update as a chain of HTTP answers: a version check, the file list, then one
 * request for each queued file. An accepted list is compared with the local index to fill the
 * queue and the outstanding set. Each stored file enters the index, leaves the outstanding set and
 * has the index written to disk again at once, so an update that was broken off goes on with the
 * files still missing. The login page and the download layer follow the progress through events.
 */
#include "shell/login/DownloadData.h"

#include "core/BinaryStream.h"
#include "core/PlatformAPI.h"
#include "core/Utility.h"
#include "core/net/LoginData.h"
#include "core/net/WaitingLayer.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "platform/host/Fresh.h"
#include "platform/host/Log.h"
#include "shell/login/LoginPage.h"
#include "ui/boxes/SpecialTips.h"

namespace
{
constexpr const char* kLogTag = "update";
constexpr const char* kIndexName = "allFiles.aps";
constexpr std::size_t kSmallestIndexEntry = 6;
constexpr int kUpdateOffered = 1;
constexpr int kUpdateRequired = 2;

// One line of the update list or of the version table: a name, "|" and a number.
struct stLine
{
    std::string name;
    int number;
    // False only for a last line that has no line feed after it, so its number may have been cut
    // short.
    bool isTerminated;
};

// "a|3\nb|4" gives {a, 3, true} and {b, 4, false}. A line without a bar, a blank one included, is
// dropped.
std::vector<stLine> ReadLines(std::string_view text)
{
    std::vector<stLine> lines;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        const bool isTerminated = end != std::string_view::npos;
        const std::string line(text.substr(0, end));
        if (const std::size_t bar = line.find('|'); bar != std::string::npos)
            lines.push_back({line.substr(0, bar), CUtility::ToInt(line.substr(bar + 1)), isTerminated});
        // For an unterminated line, end + 1 would wrap to 0 and the loop would not end, so the
        // whole rest is removed.
        text.remove_prefix(isTerminated ? end + 1 : text.size());
    }
    return lines;
}

// The list comes from outside: it may neither reach out of the writable folder nor replace the player's own files.
bool MayBeWritten(const std::string& name)
{
    if (!host::isSafeRelativePath(name))
        return false;
    // Normalised first, so that "./allFiles.aps" is also recognised as the index. Testing the
    // first component covers paths below that name too.
    const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
    return *path.begin() != kIndexName && *path.begin() != CLoginData::AccountFileName();
}

void StartUpdateWait()
{
    CWaitingLayer::SharedWaitingLayer()->SetDownloading(true);
    CWaitingLayer::SharedWaitingLayer()->StartWaiting();
}

void EndUpdateWait()
{
    CWaitingLayer::SharedWaitingLayer()->SetDownloading(false);
    CWaitingLayer::SharedWaitingLayer()->EndWaiting();
}
} // namespace

CDownloadData* CDownloadData::ShareDownloadData()
{
    static fresh::Renewable<CDownloadData> shared([](void* at) { return new (at) CDownloadData; });
    return shared.Get();
}

// Joins the area's address, the version, a slash and the name. Nothing is put between address and
// version, so client_url has to bring its own separator.
std::string CDownloadData::GetHttpServerPath(const std::string& name)
{
    const CServerData* const area = CLoginData::ShareLoginData()->GetLastLoginServer();
    return (area ? area->client_url : "") + CPlatformAPI::GetTopTwoVersion() + "/" + name;
}

// The wait begun here is ended by whichever answer comes first: the version table's, or the list's
// where the version check is skipped.
void CDownloadData::CheckUpdate()
{
    StartUpdateWait();
    if (CLoginData::IsThirdPlatform())
        RequestUpdateFile();
    else
        http::get(GetHttpServerPath("verControl.txt"), std::bind_front(&CDownloadData::OnCheckVersionCompleted, this));
}

void CDownloadData::OnCheckVersionCompleted(const http::Response& response)
{
    EndUpdateWait();
    Versions flags;
    if (response.succeeded)
        for (const stLine& line : ReadLines(response.body))
            flags[line.name] = line.number;

    // A version missing from the table reads as 0, and after a failed request the table is empty.
    // Both cases match neither flag and go on to the file list.
    const int flag = flags[CPlatformAPI::GetSourVersion()];
    if (flag == kUpdateOffered)
        return CPlatformAPI::ShowUpdateDlg();
    if (flag == kUpdateRequired)
        return CPlatformAPI::ShowUpdateDlgByForce();
    // The wait was ended above so that it would not run behind a dialog. The second request needs
    // a new one.
    StartUpdateWait();
    RequestUpdateFile();
}

void CDownloadData::RequestUpdateFile()
{
    http::get(GetHttpServerPath("updateFileList.txt"), std::bind_front(&CDownloadData::OnCheckUpdateCompleted, this));
}

void CDownloadData::OnCheckUpdateCompleted(const http::Response& response)
{
    EndUpdateWait();
    if (listAccepted)
    {
        // In mid-download this is the late answer to a repeated request, and the download layer will enter the game.
        if (outstanding.empty())
            SendEvent(EVENT_RESOURCES_READY);
        return;
    }
    // ClearAllFilesData leaves these two alone, so the entries of another area's list may still be
    // here.
    queue.clear();
    outstanding.clear();
    if (!response.succeeded)
        return RequestUpdateFile();

    listAccepted = true;
    QueueChangedFiles(response.body);
    SendEvent(queue.empty() ? EVENT_RESOURCES_READY : EVENT_RESOURCE_UPDATE_NEEDED);
}

// With version 12 stored, a full line "a|3" queues the file again, but the same text at an
// unterminated end does not: it may be the start of a longer number. A file not in the index is
// queued in both cases.
void CDownloadData::QueueChangedFiles(std::string_view list)
{
    for (const auto& [name, version, isTerminated] : ReadLines(list))
    {
        if (!MayBeWritten(name))
        {
            host::logError(kLogTag, "the update list names a file that it may not write");
            continue;
        }
        // Any other version replaces a stored file, but on a last line without its line end only a higher one does.
        const auto stored = localIndex.find(name);
        if (stored == localIndex.end() || (isTerminated ? stored->second != version : stored->second < version))
        {
            queue[name] = version;
            outstanding.insert(name);
        }
    }
}

// Counts in the queue's name order. An index past the end does nothing, which the download layer
// relies on as it counts up each frame.
void CDownloadData::GetDataByIndex(std::size_t index)
{
    if (index < queue.size())
        GetDataByFileName(std::next(queue.begin(), static_cast<std::ptrdiff_t>(index))->first);
}

void CDownloadData::GetDataByFileName(const std::string& name)
{
    http::get(GetHttpServerPath(name), std::bind_front(&CDownloadData::onHttpRequestCompleted, this, name));
}

void CDownloadData::onHttpRequestCompleted(const std::string& name, const http::Response& response)
{
    if (!response.succeeded)
    {
        // Retries end once the name is no longer outstanding, as after AbandonDownload. Otherwise
        // a failing file would be requested for ever.
        if (outstanding.contains(name))
            GetDataByFileName(name);
        return;
    }
    // Checked again here because GetDataByFileName is public and takes names that did not pass
    // through QueueChangedFiles.
    const bool isStored = MayBeWritten(name) && host::writeFile(files::writableFolder() + name, response.body);
    // An answer can arrive after the queue was cleared, and queue.at below would then throw.
    if (!queue.contains(name))
        return;
    if (!isStored)
        return AbandonDownload();

    // Only after the write has succeeded, so the index does not claim a file that is not on disk.
    localIndex[name] = queue.at(name);
    outstanding.erase(name);
    SaveToBinary();
    SendEvent(EVENT_RESOURCE_FILE_DOWNLOADED, stEventArg().With(nullptr, nullptr, &name));
}

// Emptying both containers makes late answers harmless to the state: failures are not retried and
// successes are not recorded. Files stored before this stay in the index, so the next run skips
// them.
void CDownloadData::AbandonDownload()
{
    queue.clear();
    outstanding.clear();
    ForgetList();
    if (CLoginPage* const page = CLoginPage::OnScreen())
        page->RemoveDownloadLayer();
    ShowAlert("资源保存失败，请检查存储空间！");
}

void CDownloadData::ClearAllFilesData()
{
    localIndex.clear();
    ForgetList(); // it was the other area's
}

// LoadFromBinary reads the same order and widths: the count, then a name and a version for each
// entry. Change both together.
void CDownloadData::SaveToBinary() const
{
    CBinaryWriter out;
    out.WriteCount(eLengthWidth::Long, localIndex.size());
    for (const auto& [name, version] : localIndex)
    {
        out.WriteText(eLengthWidth::Short, name);
        out.WriteInt(version);
    }
    if (out.Failed() || !host::writeFile(files::writableFolder() + kIndexName, out.Bytes()))
        host::logError(kLogTag, "the index could not be written");
}

void CDownloadData::LoadFromBinary()
{
    const auto bytes = host::readFile(files::writableFolder() + kIndexName);
    if (!bytes)
        return;
    CBinaryReader in(*bytes);
    localIndex.clear();
    for (std::size_t left = in.ReadCount(eLengthWidth::Long, kSmallestIndexEntry); left > 0; --left)
    {
        const std::string name = in.ReadText(eLengthWidth::Short);
        localIndex[name] = in.ReadInt();
    }
    // A damaged index is dropped whole. The listed files then count as new, which costs a download
    // but keeps no wrong version.
    if (in.Failed() || !in.AtEnd())
        localIndex.clear();
}
