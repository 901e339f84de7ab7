// The login data's state and its account file. The portal exchanges are in LoginDataPortal.cpp.
#include "core/net/LoginData.h"

#include "core/BinaryStream.h"
#include "core/PlatformAPI.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/AccountProtocol.h"
#include "core/net/NetworkMgr.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "platform/host/Fresh.h"
#include "platform/host/JavaBridge.h"
#include "platform/host/KeyStore.h"
#include "platform/host/Log.h"
#include "platform/host/Settings.h"
#include "platform/host/Text.h"

#include <algorithm>

namespace
{
// Saving and loading share this width, so changing it makes existing account files unreadable.
constexpr eLengthWidth kTextLength = eLengthWidth::Short;

std::string AccountFilePath()
{
    return engine::files::writableFolder() + CLoginData::AccountFileName();
}

// Without a device key the password is left out of the file, rather than written readable.
std::string SealPassword(const std::string& plain)
{
    // An empty password is stored as an empty field, which ReadPassword turns back into no
    // password.
    return plain.empty() ? "" : host::seal(plain).value_or("");
}

struct StoredPassword
{
    std::string plain;
    std::string sealed; // empty when the file held it readable
};

// Older files hold the password with its bytes reversed, as plain text. Bytes sealed under a key that this device does
// not have give no password, but are kept.
StoredPassword ReadPassword(const std::string& field)
{
    // The sealed bytes are kept beside the password so that the next save can write them back
    // without sealing again.
    if (auto plain = host::unseal(field))
        return {*plain, field};
    // An empty field counts as text too and gives an empty password with nothing sealed.
    const bool isText = std::ranges::all_of(field, [](unsigned char byte) { return byte >= ' ' && byte < 0x7f; });
    return isText ? StoredPassword{CUserData::StringSecretKey(field), ""} : StoredPassword{"", field};
}

float Volume(bool on)
{
    return on ? 1.f : 0.f;
}
} // namespace

CLoginData* CLoginData::ShareLoginData()
{
    static fresh::Renewable<CLoginData> shared([](void* at) { return new (at) CLoginData; });
    return shared.Get();
}

CLoginData::CLoginData()
{
    // Leftovers of interrupted writes go before the file is read, and the registrations come last,
    // when the state is loaded.
    host::removeCutShortWrites(AccountFilePath());
    LoadFromBinary();
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this);
    HttpProcessing::sharedHttpProcessing()->AddMessageDelegate(this);
}

CLoginData::~CLoginData()
{
    SaveToBinary();
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this);
    HttpProcessing::sharedHttpProcessing()->RemoveMessageDelegate(this);
}

void CLoginData::RemoveUserData()
{
    if (HasAccount())
        InitUserData();
}

void CLoginData::InitUserData()
{
    // Only the account is reset. The temporary mark, the reserved texts and the three switches
    // keep their values and are written out again with it.
    userData = {};
    SaveToBinary();
}

bool CLoginData::IsPrisonBreak()
{
    return CPlatformAPI::IsJainbroken();
}

std::string CLoginData::GetDeviceId()
{
    return CPlatformAPI::GetUDID();
}

int CLoginData::GetClientVersion()
{
    return CPlatformAPI::GetVersion();
}

std::string CLoginData::GetOSVersion()
{
    return CPlatformAPI::GetOSVersion();
}

bool CLoginData::IsThirdPlatform()
{
    return host::settings().publisherLogin;
}

void CLoginData::SetIsMusicOn(bool on)
{
    if (ChangeSwitch(musicOn, on))
        engine::audio::setMusicVolume(Volume(on));
}

void CLoginData::SetIsSoundOn(bool on)
{
    if (ChangeSwitch(soundOn, on))
        engine::audio::setEffectsVolume(Volume(on));
}

void CLoginData::SetIsReminderOn(bool on)
{
    ChangeSwitch(isReminderOn, on);
}

// Tells whether the value changed. Setting a switch to the value it has writes no file, and the
// callers then leave the volume alone.
bool CLoginData::ChangeSwitch(bool& stored, bool on)
{
    if (stored == on)
        return false;
    stored = on;
    SaveToBinary();
    return true;
}

const CServerData* CLoginData::GetLoginServerById(int id) const
{
    // The result points into serverList, so it must not be kept beyond the next change to the
    // list, such as ClearServerList.
    const auto found = std::ranges::find(serverList, id, &CServerData::area);
    return found == serverList.end() ? nullptr : &*found;
}

void CLoginData::ClearServerList()
{
    serverList.clear();
    lastArea = 0;
}

bool CLoginData::SortServerListByTime(const CServerData& a, const CServerData& b)
{
    // A higher exist_role goes first, and open_time decides only between equals: (1, 50) comes
    // before (0, 90) but after (1, 60). Equal servers give false, as a sort needs.
    return std::pair(a.exist_role, a.open_time) > std::pair(b.exist_role, b.open_time);
}

std::string CLoginData::AccountFileName()
{
    return host::format("frostmoor_%d.aps", host::kChannel);
}

void CLoginData::SaveToBinary() const
{
    // The fields carry no names and no version, so this order must match LoadFromBinary step by
    // step. A new field belongs at the end, where an older file merely runs short and the field
    // keeps its initial value.
    CBinaryWriter out;
    out.WriteByte(isTemporary);
    out.WriteInt(userData.userId.Stored());
    out.WriteInt(userData.serverPort.Stored());
    out.WriteText(kTextLength, userData.reversedName);
    const std::string& sealed = userData.sealedPassword;
    // Sealed bytes from the file go back unchanged, even when they gave no password. The password
    // is sealed only if there are none, so a new one reaches the file only if sealedPassword is
    // empty by then.
    out.WriteText(kTextLength, sealed.empty() ? SealPassword(userData.GetPasswd()) : sealed);
    out.WriteText(kTextLength, userData.reversedAddress);
    out.WriteCount(eLengthWidth::Long, reservedList.size());
    for (const std::string& text : reservedList)
        out.WriteText(kTextLength, text);
    out.WriteByte(musicOn);
    out.WriteByte(soundOn);
    out.WriteByte(isReminderOn);
    if (out.Failed() || !host::writeFile(AccountFilePath(), out.Bytes(), host::Durability::Synced))
        host::logError("login", "the account file could not be written");
}

void CLoginData::LoadFromBinary()
{
    const auto bytes = host::readFile(AccountFilePath());
    // Without a file the fields keep their initial values, and the volumes are not set here.
    if (!bytes)
        return;
    CBinaryReader in(*bytes);
    // Of a short file, the fields that are complete count.
    const auto take = [&in](auto& field, const auto& value) {
        // The value was read before this call, so if the file ended within this very field, the
        // reader has failed already and the field keeps what it had.
        if (!in.Failed())
            field = value;
    };
    take(isTemporary, in.ReadByte() != 0);
    take(userData.userId, MaskedInt::FromStored(in.ReadInt()));
    take(userData.serverPort, MaskedInt::FromStored(in.ReadInt()));
    take(userData.reversedName, in.ReadText(kTextLength));
    // Read once into a local, because the one stored field fills two members.
    const StoredPassword password = ReadPassword(in.ReadText(kTextLength));
    take(userData.reversedPassword, CUserData::StringSecretKey(password.plain));
    take(userData.sealedPassword, password.sealed);
    take(userData.reversedAddress, in.ReadText(kTextLength));
    // Each text takes at least its two-byte length, hence the element size. The local list keeps
    // reservedList untouched if the file ends within it.
    std::vector<std::string> reserved(in.ReadCount(eLengthWidth::Long, sizeof(std::uint16_t)));
    for (std::string& text : reserved)
        text = in.ReadText(kTextLength);
    take(reservedList, reserved);
    take(musicOn, in.ReadByte() != 0);
    take(soundOn, in.ReadByte() != 0);
    take(isReminderOn, in.ReadByte() != 0);
    if (in.Failed())
        host::logError("login", "the account file is cut short");

    // Reached for a short file too, with the switches as far as they were read.
    engine::audio::setEffectsVolume(Volume(soundOn));
    engine::audio::setMusicVolume(Volume(musicOn));
}

bool CLoginData::OnMessage(const std::string& cmd, const ISFSObject& reply)
{
    if (cmd == kCmdSetNickname)
        OnNicknameReply(reply);
    else if (cmd == kCmdChangePassword)
        OnPasswordReply(reply);
    // The answer is false even for the two replies handled above, so this class does not claim
    // them.
    return false;
}

void CLoginData::OnNicknameReply(const ISFSObject& reply)
{
    // Cleared for every reply and before the event, so its handlers no longer see a request
    // pending.
    nicknamePending = false;
    const int status = reply.GetInt("status");
    const bool namesCharacters = status == kStatusInvalidNickname;
    // Status 1053 counts only together with the rejected characters: without invalid_str no event
    // is sent. Status 1084 needs no such text and goes out with an empty one.
    if (reply.Has("status") && (!namesCharacters || reply.Has("invalid_str")))
    {
        const std::string rejected = namesCharacters ? reply.GetUtfString("invalid_str") : "";
        // The event carries the address of a local text. This works because the handlers run
        // before SendEvent returns; one that needs the text later must copy it.
        SendEvent(EVENT_NICKNAME_ANSWERED, stEventArg(status).With(&rejected));
    }
}

void CLoginData::OnPasswordReply(const ISFSObject& reply)
{
    const int status = reply.GetInt("status");
    // Taken out whatever the status is, so the password of a refused change cannot be stored by a
    // later reply. It is empty if no change was requested, and then nothing is saved.
    const std::string password = std::exchange(requestedPassword, "");
    if (status == kStatusOk && !password.empty())
    {
        userData.SetPasswd(password);
        SaveToBinary();
    }
    // Sent after the save, so a handler finds the new password in place.
    SendEvent(EVENT_PASSWORD_CHANGE_ANSWERED, status);
}
