// What the main page keeps going: the server clock, the stamina gift, the coin factory, the phone-credit activity and
// the black market.
#include "shell/home/MainPage.h"

#include "campaign/progress/ChapterList.h"
#include "core/config/EconomyTables.h"
#include "core/net/LoginData.h"
#include "core/net/Status.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "platform/host/Clock.h"

namespace
{
constexpr const char* kClockTimer = "clock";
constexpr const char* kFactoryTimer = "factory";
constexpr const char* kPhoneTimer = "phone";
constexpr const char* kBlackMarketTimer = "blackMarket";

// In seconds. It must outlast the minute in which RefreshChaptersDaily finds tm_min at 0, or the
// clock would ask again on each tick of that minute, and stay well under a day so that the next
// day's refresh gets through.
constexpr int kChapterRefreshGap = 600;
// Serves both as the interval of the factory timer and as the time that each tick produces for, so
// changing it leaves the hourly output as it was.
constexpr int kFactoryTickSeconds = 10;
// In percent of the factory's capacity.
constexpr int kLeastFillToCollect = 10;
constexpr int kFirstBlackMarketLevel = 7;
constexpr int kBlackMarketIntroZ = 9999;

// From that VIP level on the market is always there, so nothing opens or closes it.
bool BlackMarketComesAndGoes()
{
    return BaseData().vipLevel < GlobalInt("iGlobalSpecialStoreShowVIP");
}

bool IsPhoneActivityOn()
{
    return GlobalInt("iGlobalOperationFunction02") != 0;
}
} // namespace

void CMainPage::StartClock()
{
    // The interval has to stay at one second, because each call moves the server time on by
    // exactly 1.
    schedule(kClockTimer, 1, [this](float) { UpDataSweetGift(); });
}

// The clock is left out on purpose of this list: server time, the daily chapter refresh and the
// gift check go on after this call.
void CMainPage::StopFeatureTimers()
{
    for (const char* timer : {kFactoryTimer, kPhoneTimer, kBlackMarketTimer})
        unschedule(timer);
}

void CMainPage::UpDataSweetGift()
{
    // Server time is counted on locally, one second per tick. It goes first, since the chapter
    // refresh below reads it.
    BaseData().SetSystemTime(BaseData().GetSystemTime() + 1);
    int& registrationTime = CLoginData::ShareLoginData()->registrationCountdown;
    // Subtracts 1, or 0 once the lowest int is reached, so a countdown left running far below zero
    // can't overflow.
    registrationTime -= registrationTime > std::numeric_limits<int>::min();
    RefreshChaptersDaily();
    RefreshSweetGift();
    WatchBlackMarket();
}

// Asks for the hard chapters once a day, in the first minute of the reset hour. With a reset hour
// of 5, the tick at 05:00:00 sends the request; at 05:00:01 only 1 second has passed since then,
// which is within the gap, so that tick and the rest of the minute do nothing.
void CMainPage::RefreshChaptersDaily()
{
    const long now = BaseData().GetSystemTime();
    const std::tm time = host::localTime(now);
    if (time.tm_hour != CLoginData::ShareLoginData()->dailyResetHour || time.tm_min != 0 ||
        now - lastChapterRefresh <= kChapterRefreshGap)
        return;
    ChapterList().RequestData(SECTION_HARD, true);
    lastChapterRefresh = now;
}

// Runs on each clock tick, so it has to bear repetition: the effect is made only while none is
// held, and it is taken away only when no gift is left and giftEffectRemovable allows it.
void CMainPage::RefreshSweetGift()
{
    currentGift = BaseData().FindSweetGiftUidCanGet();
    if (currentGift && !currentGift->CcbiString.empty() && !sweetGiftEffect)
    {
        sweetGiftButton->setVisible(true);
        sweetGiftEffect = PlaceCentred(sweetGiftButton, CPetEffect::Create(currentGift->CcbiString, "idle"));
    }
    else if (!currentGift && giftEffectRemovable)
        DelSweetGiftEffect();
}

void CMainPage::ShowSweetGift()
{
    if (sweetGiftEffect)
        sweetGiftEffect->RunAnimaWithName("click");
}

void CMainPage::DelSweetGiftEffect()
{
    Discard(sweetGiftEffect);
    sweetGiftButton->setVisible(false);
    giftEffectRemovable = true;
}

// Plays the click animation for three seconds before the button goes. The clock may find no gift
// left during that time, and the cleared giftEffectRemovable keeps RefreshSweetGift from cutting
// the animation short. DelSweetGiftEffect sets the flag again; if another gift is waiting by then,
// the next tick builds its effect.
void CMainPage::OnSweetGiftReceived(int giftUid)
{
    if (!currentGift || currentGift->uid != giftUid)
        return;
    // Held only from the answer on, not from the tap: after a refusal nothing would ever let go of it.
    giftEffectRemovable = false;
    ShowSweetGift();
    RunAfter(this, 3, [this] { DelSweetGiftEffect(); });
}

bool CMainPage::IsCoinFactoryOpen()
{
    return BaseData().GetUserLevel() >= CRoomList::GetUnlockLevelByRoomLevel(0, kRoomCoinFactory);
}

void CMainPage::UpDataTime()
{
    CBaseData& base = BaseData();
    const int capacity = base.GetCoinFactoryCapacity();
    const int stored = base.factoryGolds;
    base.factoryGolds = std::min(stored, capacity);

    // Output counts double only while more than one whole tick of the speed-up remains. A base of
    // 3600 an hour makes 3600 * 10 / 3600 = 10 coins a tick, or 20 with the speed-up.
    const double perHour = base.GetCoinFarmBaseOutput() * (base.speedTime > kFactoryTickSeconds ? 2.0 : 1.0);
    const double produced = std::trunc(stored + perHour * kFactoryTickSeconds / 3600);
    if (produced >= capacity)
        return;
    base.factoryGolds = static_cast<int>(produced);
    SendEvent(EVENT_COIN_FACTORY_CHANGED);
}

void CMainPage::OnCoinFactoryChanged()
{
    // Gives up only when the button is disabled and the level is too low as well; an enabled
    // button is enough to go on.
    if (!goldButton->isEnabled() && !IsCoinFactoryOpen())
        return;
    schedule(kFactoryTimer, kFactoryTickSeconds, [this](float) { UpDataTime(); });
    if (!goldEffect)
        goldEffect = Place(goldButton, CPetEffect::Create("button_gold.ccbi", "idle"), {}, kBottomLeft);

    CBaseData& base = BaseData();
    const int capacity = base.GetCoinFactoryCapacity();
    base.factoryGolds = std::min(base.factoryGolds.Get(), capacity);
    // Whole percent, rounded down. The long long factor keeps 100 * stock from overflowing an int,
    // which would happen from about 21.5 million coins, and a capacity of 0 counts as empty
    // instead of dividing by zero. With a capacity of 1000, 95 coins give 9 and leave the button
    // disabled, 100 give 10 and enable it, and 1000 give 100 and the full animation "2".
    const long long fill = capacity > 0 ? 100LL * base.factoryGolds.Get() / capacity : 0;
    goldButton->setEnabled(fill >= kLeastFillToCollect);
    goldEffect->RunAnimaWithName(fill >= 100 ? "2" : fill >= kLeastFillToCollect ? "1" : "idle");
}

void CMainPage::OnFactoryCollected()
{
    if (!collectEffect)
    {
        collectEffect = Place(goldButton, CPetEffect::Create("item_claim.ccbi", "coin_03"), {}, kBottomLeft);
        goldButton->setEnabled(false);
    }
    collectEffect->RunAnimaWithName("coin_03");
    RunAfter(this, 1, [this] {
        // Looked up when the second is over, so it must allow for a factory effect that isn't
        // there.
        if (goldEffect)
            goldEffect->RunAnimaWithName("idle");
    });
}

// The offer needs three things: the credit not yet received, time left on the countdown, and the
// activity switched on in the global table.
void CMainPage::OnPhoneActivityInfo()
{
    const bool offered = BaseData().feeReceived != 1 && BaseData().feeTimeLeft > 0 && IsPhoneActivityOn();
    phoneButton.SetShown(offered);
    if (offered)
        schedule(kPhoneTimer, 1, [this](float) { UpDataPhoneCode(); });
}

// The check comes before the subtraction, so the button outlives zero by one tick: from 1 the
// first tick goes to 0, and the second ends the activity and leaves -1. With the activity switched
// off in the table, the count just runs on down, which is why it stops at the lowest int.
void CMainPage::UpDataPhoneCode()
{
    int& secondsLeft = BaseData().feeTimeLeft;
    if (secondsLeft < 1 && IsPhoneActivityOn())
        EndPhoneActivity();
    secondsLeft -= secondsLeft > std::numeric_limits<int>::min();
}

void CMainPage::OnPhoneCreditAnswered(int status)
{
    // Any other status leaves the box, the button and the countdown as they are, so the player can
    // try again.
    if (status != kStatusOk)
        return;
    CloseShownBox(BOX_PHONE);
    ShowTip("领取成功!,\n官方将在三个工作日内进行\n充值,请注意查收!");
    EndPhoneActivity();
}

void CMainPage::EndPhoneActivity()
{
    phoneButton.SetShown(false);
    unschedule(kPhoneTimer);
}

// Speaks up only while the market's state and the intro flag disagree. Open with no intro played
// sends OPENED each second until the intro runs; closed after an intro sends TICK, which lets
// OnBlackMarketEvent announce the closing. When both agree, nothing is sent.
void CMainPage::WatchBlackMarket()
{
    if (!BlackMarketComesAndGoes() || !Guide().HaveFinishGuidStep(kLastGuideStep) ||
        BaseData().GetUserLevel() < kFirstBlackMarketLevel)
        return;
    const bool open = BaseData().IsBlackMarketOpen();
    if (open != blackMarketIntroPlayed)
        SendEvent(open ? EVENT_BLACK_MARKET_OPENED : EVENT_BLACK_MARKET_TICK);
}

// Zero is shown for one tick before the timer ends: from 2 it goes to 1, then 0, and the third
// call stops it and sends TICK.
void CMainPage::BlackMarketTimeUpdate()
{
    if (BaseData().highShopTimeLeft > 0)
    {
        --BaseData().highShopTimeLeft;
        return;
    }
    unschedule(kBlackMarketTimer);
    SendEvent(EVENT_BLACK_MARKET_TICK);
}

// Steps of the market's life, each started by an event that this page often sends itself: OPENED
// leads to INTRO and SHOWN, SHOWN starts the countdown, and TICK leads to CLOSED once the
// countdown has run out and the market is no longer open.
void CMainPage::OnBlackMarketEvent(eEventType event)
{
    CBaseData& base = BaseData();
    if (event == EVENT_BLACK_MARKET_OPENED && !blackMarketIntroPlayed)
    {
        // A battle on screen puts the intro off and leaves a note in the base data. SHOWN is still
        // sent, so the countdown doesn't wait for the intro.
        if (base.battleShown)
            base.blackMarketIntroDeferred = true;
        else
            SendEvent(EVENT_BLACK_MARKET_INTRO);
        SendEvent(EVENT_BLACK_MARKET_SHOWN);
    }
    else if (event == EVENT_BLACK_MARKET_TICK && blackMarketIntroPlayed && base.highShopTimeLeft <= 0 &&
             !base.IsBlackMarketOpen())
        SendEvent(EVENT_BLACK_MARKET_CLOSED);
    else if (event == EVENT_BLACK_MARKET_SHOWN && BlackMarketComesAndGoes() && base.highShopTimeLeft > 0)
        schedule(kBlackMarketTimer, 1, [this](float) { BlackMarketTimeUpdate(); });
    else if (event == EVENT_BLACK_MARKET_INTRO)
    {
        ShowIntro("tutorial_intro_7.ccbi", {"new"}, kBlackMarketIntroZ);
        // This flag stops WatchBlackMarket from sending OPENED again on the next clock tick.
        blackMarketIntroPlayed = true;
        base.blackMarketIntroDeferred = false;
    }
}
