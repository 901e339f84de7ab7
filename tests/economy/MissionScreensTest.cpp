// The corners of the mission, activity, sign-in and code screens that MissionJourney does not reach.
#include "core/config/EconomyTables.h"
#include "core/player/ActivityList.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "economy/missions/AchievementPage.h"
#include "economy/missions/ActivityInfoPage.h"
#include "economy/missions/CodeBoxes.h"
#include "economy/missions/DailyLogPage.h"
#include "economy/missions/MissionCell.h"
#include "economy/missions/MissionPage.h"
#include "support/HostPage.h"
#include "support/Session.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
constexpr const char* kArrow = "button_close_02.png";
constexpr const char* kLock = "icon_lock_03.png";
constexpr const char* kClaim = "text_zh_claim.png";

// A new player, to whom most rooms are locked.
class MissionScreens : public testing::Test
{
protected:
    // The boxes are registered by type, because the tests open and look them up by type through
    // OpenBox and GetBox.
    MissionScreens()
    {
        CPlayerData::SharedPlayerData();
        RegisterBoxes<CDailyLogPage, CPhonePage>();
    }

    // Has to be called before the screen or the test sends the command. The status is 1000 unless
    // keys brings another.
    void Answer(const char* command, const ISFSObject& keys)
    {
        session.server.AnswerNext(command, ISFSObject{{"status", 1000}}.PutAll(keys));
    }

    // What the row that shows that text offers.
    template <class Row>
    std::string Controls(const char* text)
    {
        // The names of all pictures found are joined. Equality with one name therefore also proves
        // that no second control is shown and that no other row with this text adds one. No match
        // gives an empty string.
        std::string shown;
        for (Row* row : driver.FindAll<Row>())
            for (const char* picture : {kClaim, kArrow, kLock, "button_choose_02.png"})
                if (driver.Find(text, row) && driver.Find(picture, row))
                    shown += picture;
        return shown;
    }

    void Enter(const std::string& text)
    {
        driver.Wait(0.5f);
        driver.Tap(driver.Find<EditBox>());
        // The backspaces clear what an earlier attempt left, and 20 are more than the longest
        // number typed here. The line break ends the edit, which is needed before the tap because
        // the frame loop stands still while the keyboard is up.
        driver.Type(std::string(20, '\b') + text + "\n");
        driver.Tap("icon_button_03.png");
        session.Settle();
    }

    test::Session session{server::Profile::New};
    Driver& driver = session.driver;
    test::HostPage* page = test::HostPage::AddTo(session.scene);
};

// One is enough to finish, so done is 1 for a finished mission and 0 for an open one.
ISFSObject Mission(int id, int done, int received = 0)
{
    return {{"mission_id", id}, {"fin_cnt", done}, {"need_cnt", 1}, {"is_received", received}};
}
} // namespace

TEST_F(MissionScreens, AJournalRowOffersWhatItsMissionAllows)
{
    // One day held is shown as 0 days left.
    BaseData().monthCardDays = 1;
    // The reply is put in place first, since the page asks for its missions when it opens. The
    // four cover a finished, a locked, an open and a claimed mission.
    Answer(kCmdGetDailyMissions, {{"list", ISFSArray{Mission(200201001, 1), Mission(200202001, 0),
                                                     Mission(200207001, 0), Mission(200203001, 1, 1)}}});
    Place(page, CMissionPage::Create(), {}, kPopOverZ, kMissionPageTag);
    session.Settle();
    EXPECT_TRUE(driver.Shows("外交官执照还剩0天"));
    EXPECT_EQ(Controls<CMissionCell>("每日冒险"), kClaim);
    EXPECT_EQ(Controls<CMissionCell>("每日切磋"), kLock);
    EXPECT_EQ(Controls<CMissionCell>("收取金币"), kArrow) << "its room is locked too, but it never says so";
    EXPECT_EQ(Controls<CMissionCell>("试试手气"), "button_choose_02.png");

    driver.Tap(kArrow);
    // The arrow sends the player to the mission's page and takes the journal away with it.
    EXPECT_THAT(page->jumps, ElementsAre(14));
    EXPECT_FALSE(driver.Find<CMissionPage>());
}

TEST_F(MissionScreens, AClaimKeepsThePlaceInTheAchievementsAndNeedsNoOpenRoom)
{
    ISFSArray list;
    // The comparison gives 1 or 0 for done: all are finished except 200101002, which sinks to the
    // end of the list.
    for (const int id : {200101001, 200101002, 200102001, 200103001, 200104001, 200105001})
        list.Add(Mission(id, id != 200101002));
    Answer(kCmdGetAchievements, {{"list", list}});
    page->AddRoomPage(kRoomAchievements, CAchievementPage::Create());
    page->OnMainButtonClick(kRoomAchievements);
    session.Settle();
    EXPECT_EQ(Controls<CAchievementCell>("初露锋芒"), kClaim);

    auto* table = driver.Find<TableView>();
    // Offset zero is the end of the list. The start has a negative offset, so a reload that jumped
    // back to it would fail the check on y below.
    table->setContentOffset({});
    EXPECT_EQ(Controls<CAchievementCell>("平原的尽头"), kArrow);
    Answer(kCmdClaimAchievement, {{"achieve_id", 200101001}, {"item_added", ISFSArray{}}});
    session.Request(kCmdClaimAchievement);
    EXPECT_EQ(table->getContentOffset().y, 0);
    // The claimed row is gone, and the offset above has stayed although the table is now one row
    // shorter.
    EXPECT_FALSE(driver.Shows("踏上旅途"));
}

TEST_F(MissionScreens, AnActivitysPosterMustBeABareNameAndAStepWithoutAFlagIsNotReached)
{
    Answer(kCmdGetActivities, {{"list", ISFSArray{ISFSObject{{"activity_type", 1},
                                                             {"activity_id", 23000001},
                                                             {"activity_factor", ISFSArray{}},
                                                             {"activity_ccbi", "../res/activity_23000001.ccbi"}}}}});
    // The data must have arrived before the next line can reach into activity 0.
    session.Request(kCmdGetActivities);
    // A single flag for an activity with more steps: the first step can be claimed, and the
    // second, at level 10, has no flag to read.
    ActivityList().GetActivityDataByIdx(0)->receivedFlags = {kStepClaimable};
    PlaceCentred(page, CActivityInfoPage::Create(0), kPopOverZ);
    // The poster's name contains a folder, so the poster is not loaded, but the steps below it are
    // still listed.
    EXPECT_FALSE(driver.Shows("冲级好礼"));
    EXPECT_EQ(Controls<CActivityInfoCell>("达到5级"), kClaim);
    EXPECT_EQ(Controls<CActivityInfoCell>("达到10级"), kArrow);
}

TEST_F(MissionScreens, TheCalendarOpensARowAboveTheGrantedDay)
{
    session.Request(kCmdSignIn, {{"is_exist", 0}});
    auto* box = GetBox<CDailyLogPage>();
    box->Show();
    // 770 of days in a view of 420.
    for (const auto& [day, offset] : {std::pair{8, -350}, {9, -240}, {13, -130}, {28, 0}})
    {
        // The model keeps the id of the granted mission and not the number of the day, and its
        // index counts from zero.
        MissionList().dailyLoginReceived = MissionList().GetMissionDataByIdx(day - 1, MISSION_SIGN_IN)->missionId;
        box->ReloadData();
        EXPECT_EQ(driver.Find<ScrollView>()->getContentOffset().y, offset) << day;
    }

    MissionList().dailyLoginPetId = 5;
    box->ReloadData();
    // A frame passes between the two reloads, so that the second one meets a box that has already
    // been drawn in this state.
    driver.Step();
    box->ReloadData();
    EXPECT_FALSE(driver.Find<CDailyLogCell>() || driver.Shows("翠角鹿"));
}

TEST_F(MissionScreens, ThePhoneBoxChecksTheNumberAndTellsWhyItWasRefused)
{
    auto* box = OpenBox<CPhonePage>();
    // Ten digits fail on length. The spaced number below passes that check with its 13 characters
    // and fails on its form, hence the other message.
    Enter("1380013800");
    EXPECT_TRUE(driver.Shows("手机号码长度不正确!"));
    driver.Screenshot("phone");
    Enter("138 0013 8000");
    EXPECT_TRUE(driver.Shows("错误的手机号!"));
    // Both mistakes are caught in the box, before anything is sent.
    EXPECT_TRUE(session.server.Requests(kCmdReceivePhoneCredit).empty());
    Enter("13800138000");
    // This number is well formed and reaches the server, which refuses the new player. Status 1013
    // below is told in the same words.
    EXPECT_TRUE(driver.Shows("等级不足!"));
    session.server.RefuseNext(kCmdReceivePhoneCredit, 1013);
    Enter("13800138000");
    EXPECT_TRUE(driver.Shows("等级不足!"));

    // The box goes while the keyboard is up.
    driver.Tap(driver.Find<EditBox>());
    // The loop stands still during an edit. A box that closed without ending its edit would leave
    // the whole game frozen.
    EXPECT_FALSE(director().isFrameLoopRunning());
    box->Close();
    driver.Step();
    EXPECT_TRUE(director().isFrameLoopRunning());
    OpenBox<CPhonePage>();
    // A reopened box starts empty and does not show the number typed before.
    EXPECT_EQ(driver.Find<EditBox>()->getText(), "");
    EXPECT_FALSE(driver.Shows("icon_button_message.png"));
}
