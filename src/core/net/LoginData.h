// The login and settings state of the process: the saved account and its file, the portal's requests and replies,
// the list of areas, the player's three switches, and what the game server's login reply hands out.
#pragma once

#include "core/Masked.h"
#include "core/events/EventType.h"
#include "core/net/HttpProcessing.h"
#include "core/net/NetworkDelegate.h"

#include <string>
#include <vector>

// The saved account. Its three texts are kept with their bytes reversed.
class CUserData
{
public:
    // Reverses the bytes, so applying it twice gives the text back.
    static std::string StringSecretKey(const std::string& text) { return {text.rbegin(), text.rend()}; }

    void SetAccountName(const std::string& name) { reversedName = StringSecretKey(name); }
    void SetPasswd(const std::string& password)
    {
        reversedPassword = StringSecretKey(password);
        sealedPassword.clear();
    }
    void SetServerIP(const std::string& address) { reversedAddress = StringSecretKey(address); }

    // These give the plain texts.
    std::string GetAccountName() const { return StringSecretKey(reversedName); }
    std::string GetPasswd() const { return StringSecretKey(reversedPassword); }
    std::string GetServerIP() const { return StringSecretKey(reversedAddress); }

    MaskedInt serverPort;
    MaskedInt userId; // the portal's

private:
    friend class CLoginData;

    std::string reversedName;
    std::string reversedPassword;
    std::string reversedAddress;
    // The sealed password as the account file holds it, written back as it is until the password changes. This device
    // may be unable to unseal it only for now, with a damaged key file that can be mended.
    std::string sealedPassword;
};

// One area (game server) of the portal's list.
struct CServerData
{
    std::string area_name;
    int area = 0;
    std::string login_ip;
    int login_port = 0;
    int open_time = 0;
    int is_work = 0;    // 0 closed, 1 open, 2 open with the second badge
    int exist_role = 0; // 1 when the player has a role there
    std::string client_url;
};

class CLoginData : public CNetworkDelegate, public CHTTPDelegate
{
public:
    // The first call reads the account file. The instance lasts to the end of the process; every change that matters
    // is saved when it is made.
    static CLoginData* ShareLoginData();

    CLoginData();
    CLoginData(const CLoginData&) = delete;
    CLoginData& operator=(const CLoginData&) = delete;
    ~CLoginData() override;

    CUserData* GetUserData() { return &userData; }
    bool HasAccount() const { return !userData.reversedName.empty(); }
    bool HasServerName() const { return !userData.reversedAddress.empty(); }
    void RemoveUserData();
    void InitUserData();

    static bool IsPrisonBreak();
    static std::string GetDeviceId();
    static int GetClientVersion();
    static std::string GetOSVersion();
    // Whether the player logs in through the publisher's SDK rather than with a portal account.
    static bool IsThirdPlatform();

    bool IsMusicOn() const { return musicOn; }
    bool IsSoundOn() const { return soundOn; }
    bool IsReminderOn() const { return isReminderOn; }
    void SetIsMusicOn(bool on);
    void SetIsSoundOn(bool on);
    void SetIsReminderOn(bool on);

    // Pointers to areas last until the next server list arrives.
    const std::vector<CServerData>& GetServerList() const { return serverList; }
    const CServerData* GetLoginServerById(int id) const;
    const CServerData* GetLastLoginServer() const { return GetLoginServerById(lastArea); }
    void ClearServerList();
    // Areas with a role come first, and the newest first within each group.
    static bool SortServerListByTime(const CServerData& a, const CServerData& b);

    void SendLoginHTTPRequest(const std::string& account, const std::string& password);
    void SendRegisterHTTPRequest(const std::string& account, const std::string& password);
    void SendTestPlayHTTPRequest();
    void SendPendingRegisterHTTPRequest(int uid, const std::string& account, const std::string& password);
    void SendGetServerListHTTPRequest(int uid, const std::string& token, const std::string& uidText);

    // In the writable folder.
    static std::string AccountFileName();
    void SaveToBinary() const;
    void LoadFromBinary();

    bool OnHTTPMessage(int type, const Json::Value& reply) override;
    bool OnMessage(const std::string& cmd, const ISFSObject& reply) override;

    // Typed on an account page. They become the saved account once the portal accepts them.
    std::string typedAccount;
    std::string typedPassword;
    // Sent from the password box. It becomes the saved password once the game server accepts it.
    std::string requestedPassword;
    int lastArea = 0;
    bool isTemporary = false; // a quick-play account that has not been bound yet
    std::vector<std::string> reservedList;

    // From the game server's login reply.
    int serverClock = 0;
    int dailyResetHour = 0;
    int registrationCountdown = 0;
    std::string chatAccount;
    std::string chatPassword;
    int chatWorldRoomId = 0;
    int nextFriendGiftTime = 0; // device time

    std::string thirdPlatformToken;
    int thirdPlatformId = 0;
    bool nicknamePending = false;
    bool enteredGame = false;

private:
    void OnNicknameReply(const ISFSObject& reply);
    void OnPasswordReply(const ISFSObject& reply);
    void OnLoginReply(const Json::Value& reply);
    void OnRegisterReply(const Json::Value& reply);
    void OnTestPlayReply(const Json::Value& reply);
    void OnBindReply(const Json::Value& reply);
    void OnServerListReply(const Json::Value& reply);
    void OnRefusal(eEventType event, const Json::Value& reply);

    bool HasTypedAccount() const { return !typedAccount.empty() && !typedPassword.empty(); }
    void CommitTypedAccount();
    void ForgetTypedAccount();
    bool ChangeSwitch(bool& stored, bool on);

    CUserData userData;
    std::vector<CServerData> serverList;
    bool musicOn = true;
    bool soundOn = true;
    bool isReminderOn = false;
};
