// The one file of the player's data that reaches up into the features: it creates every list, defines its getter,
// and ties the core lists to the features' models.
#include "core/player/PlayerData.h"

#include "battle/BattleLinks.h"
#include "campaign/progress/ChapterList.h"
#include "core/PlatformAPI.h"
#include "core/net/SessionLinks.h"
#include "core/player/ActivityList.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/StoryList.h"
#include "core/player/TipsList.h"
#include "economy/base/RoomList.h"
#include "economy/missions/MissionList.h"
#include "economy/shop/ShopDataList.h"
#include "pvp/division/PvpDataInfo.h"
#include "social/friends/FriendList.h"
#include "social/mail/MailList.h"

// In the order of their kinds. The root is still being built here, so no constructor may ask for it.
void CPlayerData::CreateLists()
{
    // AddList files each list under the kind it reports itself, so the order of these calls
    // decides only the order of construction; ClearData and the registration follow the map's
    // keys. A new kind needs a line here and a getter below.
    AddList(std::make_unique<CBaseData>());
    AddList(std::make_unique<CPetList>());
    AddList(std::make_unique<CMaterialList>());
    AddList(std::make_unique<CFriendList>());
    AddList(std::make_unique<CRoomList>());
    AddList(std::make_unique<CChapterList>());
    AddList(std::make_unique<CMailList>());
    AddList(std::make_unique<CStoryList>());
    AddList(std::make_unique<CTipsList>());
    AddList(std::make_unique<CMissionList>());
    AddList(std::make_unique<CActivityList>());
}

void CPlayerData::LinkFeatures()
{
    // The links that capture `this` look their list up at each call instead of keeping a pointer
    // to it. `links` is a member of the root and is destroyed with it.
    links.isRoomUnLock = [this](unsigned uid) { return GetRoomList()->isRoomUnLock(uid); };
    links.jumpNeedShowLock = [this](int pageId) { return GetRoomList()->JumpNeedShowLock(pageId); };
    links.getRoomConfig = [this](unsigned uid) { return GetRoomList()->GetRoomConfigById(uid); };
    // A static function, so it needs no captured object.
    links.requestMissionCount = CMissionList::RequestMissionCount;
    links.lowerActivityRewardCount = [this] { GetMissionList()->LowerActivityCount(); };
    // SessionLinks() is not part of this root, yet the lambda holds the root's pointer; a newly
    // built root overwrites the link with its own.
    SessionLinks().refreshSignIn = [this] { GetMissionList()->RequestData(MISSION_SIGN_IN, true, true); };
    SessionLinks().clearShopLists = [] { ShopData().ClearAllData(); };
    // Linking only stores this body. It runs when the link is called, which is why it may use a
    // global accessor although the root is still being built here.
    links.getSectionBuyPrice = [](int chapterUid, int sectionUid) {
        const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
        // An unknown section answers 0, which the caller cannot tell from a section whose price is
        // 0.
        return section ? section->price.Get() : 0;
    };
    links.setAllSectionsBuyPrice = [](int sectionUid, int extraTimes, int buysLeft, int price) {
        ChapterList().SetAllSectionsBuyPrice(sectionUid, extraTimes, buysLeft, price);
    };
    links.getNextPvpRewardTime = [] { return CPvpDataInfo::SharedPvpDataInfo()->nextRewardTime; };
    // Reading also resets the choice: with curAssistantUid at 7, the first call gives 7 and the
    // next gives 0, so one choice serves one battle.
    BattleLinks().takeAssistantUid = [] { return static_cast<int>(std::exchange(FriendList().curAssistantUid, 0)); };
    BattleLinks().findAssistant = [](int uid) { return FriendList().FindAssistant(uid); };
    BattleLinks().clearAssistants = [] { FriendList().ClearAssistants(); };
    links.addLocalNoti = [](const char* key, int seconds) { CPlatformAPI::addLocalNoti(key, seconds); };
}

CBaseData* CPlayerData::GetBaseData() const
{
    // The getters are defined here because the static_cast in ListAs needs the complete class, and
    // the header only declares it. The cast is unchecked: the kind passed must be the one that
    // this class reports.
    return ListAs<CBaseData>(IClientDataInterface::DATA_BASE);
}

CPetList* CPlayerData::GetPetList() const
{
    // Null when no list of this kind is stored; PetList() and CheckAllData dereference the result
    // without asking.
    return ListAs<CPetList>(IClientDataInterface::DATA_PET_LIST);
}

CMaterialList* CPlayerData::GetMaterialList() const
{
    return ListAs<CMaterialList>(IClientDataInterface::DATA_MATERIAL_LIST);
}

CFriendList* CPlayerData::GetFriendList() const
{
    return ListAs<CFriendList>(IClientDataInterface::DATA_FRIEND_LIST);
}

CRoomList* CPlayerData::GetRoomList() const
{
    return ListAs<CRoomList>(IClientDataInterface::DATA_ROOM_LIST);
}

CChapterList* CPlayerData::GetChapterList() const
{
    return ListAs<CChapterList>(IClientDataInterface::DATA_CHAPTER_LIST);
}

CMailList* CPlayerData::GetMailList() const
{
    return ListAs<CMailList>(IClientDataInterface::DATA_MAIL_LIST);
}

CStoryList* CPlayerData::GetStoryList() const
{
    // The kind matches the one that CStoryList's constructor passes to its base.
    return ListAs<CStoryList>(IClientDataInterface::DATA_STORY_LIST);
}

CTipsList* CPlayerData::GetTipsList() const
{
    return ListAs<CTipsList>(IClientDataInterface::DATA_TIPS_LIST);
}

CMissionList* CPlayerData::GetMissionList() const
{
    return ListAs<CMissionList>(IClientDataInterface::DATA_MISSION_LIST);
}

CActivityList* CPlayerData::GetActivityList() const
{
    return ListAs<CActivityList>(IClientDataInterface::DATA_ACTIVITY_LIST);
}
