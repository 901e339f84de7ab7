// The commands and codes of friends and mail, shared with the local server.
#pragma once

// Names the requests, pushes, status codes and mail kinds that both ends must spell alike. A
// request or push is known by its string and a refusal by its number, so a change on one side
// alone breaks the exchange. As constexpr values at namespace scope they can be included in many
// source files without clashing at link time.
constexpr const char* kCmdGetFriends = "get_friend_list";
constexpr const char* kCmdAddFriend = "add_friend";
constexpr const char* kCmdDeleteFriend = "del_friend";
constexpr const char* kCmdAnswerFriendRequest = "deal_friend_request";
// The spelling is part of the protocol and has to stay as it is.
constexpr const char* kCmdGetAssistants = "get_pve_battle_assitant";
constexpr const char* kCmdGiftAllFriends = "send_gift_to_all_friend";
// Pushes end in "_notify" and arrive without a request.
constexpr const char* kPushFriendGained = "on_add_friend_success_notify";
constexpr const char* kPushFriendLost = "on_delete_friend_notify";

constexpr const char* kCmdCountNewMail = "get_new_mail_cnt";
constexpr const char* kCmdGetMail = "get_mail_message";
constexpr const char* kCmdDeleteMail = "delete_mail";
constexpr const char* kCmdClaimMailGift = "receive_mail_gift";
constexpr const char* kCmdClaimAllMailGifts = "receive_all_mail_gift";
constexpr const char* kCmdPrepareRevenge = "prepare_pvp_revenge";
constexpr const char* kPushNewMail = "on_new_mail_notify";

// The codes have gaps between them, so compare them one by one and never as a range.
constexpr int kStatusAlreadyAsked = 1002;
constexpr int kStatusOwnId = 1023;
constexpr int kStatusOwnFriendsFull = 1043;
constexpr int kStatusPeerFriendsFull = 1044;
constexpr int kStatusGiftsSentToday = 1050;
constexpr int kStatusWarehouseFull = 1051;
constexpr int kStatusNoFriends = 1052;
constexpr int kStatusReportOfPastSeason = 1057;
constexpr int kStatusPartlyClaimed = 1060;
constexpr int kStatusPeerShielded = 1061;

// Rows of the tips table.
constexpr int kTipPeerFriendsFull = 16310015;
constexpr int kTipOwnFriendsFull = 16310016;

// The values travel as plain numbers and start at 2. With int as the fixed underlying type, a
// number without a name here can still be cast and held, so a switch has to allow for it.
enum eMailType : int
{
    MAIL_SYSTEM = 2,
    MAIL_FRIEND_REQUEST = 3,
    MAIL_GIFT = 4,
    MAIL_PVP_REPORT = 5,
};

// Each kind of mail, with the key under which its new ones are counted.
struct stMailKind
{
    eMailType type;
    const char* countKey;
};

// A new kind of mail needs a row here as well as its enum value, or code that walks this table
// will pass it over.
constexpr stMailKind kMailKinds[] = {{MAIL_SYSTEM, "sys_msg_cnt"},
                                     {MAIL_FRIEND_REQUEST, "fri_msg_cnt"},
                                     {MAIL_GIFT, "gift_msg_cnt"},
                                     {MAIL_PVP_REPORT, "pvp_msg_cnt"}};

constexpr unsigned kMaxPvpReports = 10;
