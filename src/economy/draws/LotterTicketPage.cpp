/*
 * Runs the capsule machine: a draw button selects a kind of draw, and the lever sends the request
 * for it and blocks touches. When the draw succeeds, the machine plays its animation, and after a
 * delay Reward lifts the block and shows the prizes; a refusal lifts it at once. A ten-draw goes
 * through the base's step-by-step reveal, while the others open a single box. The gold and diamond
 * buttons also count down to their free draws, by due times held in PetList. What belongs to one
 * showing of the page sits in view, which is reset on loading and on hiding.
 */
#include "economy/draws/LotterTicketPage.h"

#include "core/PlatformAPI.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "platform/host/Clock.h"
#include "ui/ShellLinks.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kTipsPaidTenDraw = 16320013;
constexpr int kTipsFreeTenDraw = 16320017;
// The delays between a successful draw and its prizes, during which the machine's animation plays.
constexpr float kSingleDrawSeconds = 2;
constexpr float kTenDrawSeconds = 3;
constexpr int kItemFirst = 1;

constexpr eGuidStepType kStepEnter = 6;
constexpr eGuidStepType kStepSelect = 7;
constexpr eGuidStepType kStepLever = 8;
constexpr eGuidStepType kStepLeave = 9;
constexpr eGuidStepType kStepBackToCampaign = 10;

// One index picks a row of kDraws and its entry in view.drawButtons, so a new kind of draw needs
// its row and its button constant at the same place.
struct DrawKind
{
    eEggDrawType type;
    int ticketUid;
    const char* background;
    Vec2 position;
};

// In the order of the buttons.
constexpr DrawKind kDraws[] = {
    {EGG_DRAW_TICKET, kItemDrawTicket, "button_room_01.png", {40, 490}},
    {EGG_DRAW_GOLD, 0, "button_room_01.png", {40, 342}},
    {EGG_DRAW_DIAMOND, 0, "button_room_01.png", {40, 194}},
    {EGG_DRAW_TEN, 0, "button_room_03.png", {0, 46}},
};

// The index makes the name unique, so stopping the countdown of one button leaves the other's
// running.
std::string CountdownName(int index)
{
    return format("countdown %d", index);
}
} // namespace

void CLotterTicketPage::OnShow()
{
    whileShown.Add({EVENT_DRAW_SUCCEEDED, EVENT_WAREHOUSE_CHANGED, EVENT_DRAW_REFUSED, EVENT_FREE_DRAW_TIMES_CHANGED,
                    EVENT_DRAW_REWARD_CLOSED, EVENT_TEN_DRAW_PAGE_CLOSED},
                   this, &CLotterTicketPage::OnEvent);
    CDrawPage::OnShow();
}

void CLotterTicketPage::OnHide()
{
    // The swallow layer is shared, so a page hidden in the middle of a draw has to lift its own
    // block, or touches would stay blocked elsewhere. blocksTouches must be read before view is
    // reset below.
    if (view.blocksTouches)
        BlockTouches(false);
    // The countdowns write to labels held in view, so they stop before it is emptied.
    unscheduleAll();
    view = View();
    CDrawPage::OnHide();
}

void CLotterTicketPage::LoadView()
{
    view = View();
    playLayout(this, "gashapon_bg.ccbi", "bg_in", centre());
    view.machine = playLayout(this, "gashapon_machine.ccbi", "machine_in");
    for (int index = 0; index < BUTTON_COUNT; ++index)
        AddDrawButton(index);
    AddBackButton(0);
    AddPokedexButton(0);
    Place(this, CButtonLayer::Create({148, 148}), {403, 304}, kBottomLeft)->delegate = this;
    view.tickets = AddCounter("icon_object_03.png", 87);
    view.golds = AddCounter("icon_object_01.png", 47);
    view.diamonds = AddCounter("icon_object_02.png", 7);
    AddCountdown(BUTTON_GOLD, 446);
    AddCountdown(BUTTON_DIAMOND, 303);

    PetList().RequestData(false);
    // Both countdowns were made hidden and show nothing until the event for the free draw times
    // has arrived.
    CPetList::RequestFreeDrawTimes();
    // The counters are blank until ReLoadData fills them, either here or when the warehouse
    // reports its change.
    if (!Warehouse().RequestData(ITEM_TICKET, true))
        ReLoadData();
}

void CLotterTicketPage::AddDrawButton(int index)
{
    const DrawKind& kind = kDraws[index];
    DrawButton& draw = view.drawButtons[index];
    draw.button = Place(this, MakeButton(kind.background, [this, index] { OnSelectedClick(index); }), kind.position,
                        kBottomLeft, 0, index);
    // The timelines are numbered from 1, so index 2 plays "button_03_off".
    draw.face = playLayout(draw.button, "gashapon_button.ccbi", format("button_0%d_off", index + 1),
                           index == BUTTON_TEN ? Vec2{} : draw.button->centre());
}

NumberLabel* CLotterTicketPage::AddCounter(const char* icon, float y)
{
    Place(this, MakeSprite(icon), {600, y}, kBottomLeft);
    // Anchored at its right edge, the number grows to the left and keeps clear of its icon.
    return Place(this, MakeNumber("", "14x22.png"), {590, y}, kBottomRight);
}

// Only the gold and diamond buttons get these nodes. SetFree and TimeCountDown use them unchecked,
// so they must not be called for another index.
void CLotterTicketPage::AddCountdown(int index, float y)
{
    DrawButton& draw = view.drawButtons[index];
    draw.countdown = Place(this, Hidden(MakeSprite("gravelbloomeggs_mc_14.png")), {0, y}, kBottomLeft);
    draw.timeLeft = Place(draw.countdown, MakeNumber("", "9x14_red.png"), {76, 21}, kBottomRight);
}

void CLotterTicketPage::ReLoadData()
{
    if (Guide().GetCurrentStep() == kStepEnter)
        Guide().ShowGuidStep(Guide().GetNextGuidStepType());
    view.tickets->setString(std::to_string(Warehouse().GetItemCountByUid(kItemDrawTicket, ITEM_TICKET)));
    view.golds->setString(std::to_string(BaseData().GetCoins()));
    view.diamonds->setString(std::to_string(BaseData().GetDiamond()));
}

// The face of the ten-draw depends on freeEggCount alone and ignores the selection. For the others
// the name is put together: index 1, selected and free, plays "button_02_on_free".
void CLotterTicketPage::ShowFace(int index, bool selected)
{
    const DrawButton& draw = view.drawButtons[index];
    if (index == BUTTON_TEN)
        draw.face.run(PetList().freeEggCount < 1 ? "diamond" : "diamond_free");
    else
        draw.face.run(format(selected ? "button_0%d_on" : "button_0%d_off", index + 1) + (draw.free ? "_free" : ""));
}

void CLotterTicketPage::RestMachine()
{
    view.machine.run(view.selectedButton == BUTTON_TEN ? "machine_off" : "machine_on");
}

void CLotterTicketPage::BlockTouches(bool blocks)
{
    // Kept in step with the shared layer, so that OnHide can tell whether the block is this page's
    // own.
    view.blocksTouches = blocks;
    CSwallowLayer::ShareSwallowLayer()->setVisible(blocks);
}

void CLotterTicketPage::OnSelectedClick(int tapped)
{
    view.selectedButton = tapped;
    // The loop goes over every button, so the one chosen before loses its selected look.
    for (int index = 0; index < BUTTON_COUNT; ++index)
    {
        view.drawButtons[index].button->setSelected(index == tapped);
        ShowFace(index, index == tapped);
    }
    // The guide moves on to the lever only when the diamond draw is chosen while it is free.
    if (tapped == BUTTON_DIAMOND && view.drawButtons[tapped].free)
        Guide().Advance(kStepSelect, kStepLever);
    // The strips of the guide's fingers here cross this button, and its question would open under the finger, where its
    // buttons cannot be reached.
    if (tapped == BUTTON_TEN && !Guide().isEffect())
        ShowTipBox(PetList().freeEggCount < 1 ? kTipsPaidTenDraw : kTipsFreeTenDraw, this);
    RestMachine();
}

// Pressing the lever only moves it. The request goes out on release, and a cancelled press puts
// the machine back to rest.
void CLotterTicketPage::OnButtonTouchBegin()
{
    if (LeverWorks())
        view.machine.run("machine_switch");
}

void CLotterTicketPage::OnButtonChickCancel()
{
    if (LeverWorks())
        RestMachine();
}

void CLotterTicketPage::OnButtonChick()
{
    if (LeverWorks())
        SwitchWaitForServer();
}

void CLotterTicketPage::SwitchWaitForServer()
{
    // The page was hidden under its question.
    if (view.selectedButton == BUTTON_NONE)
        return;
    // Touches are blocked before the request goes out, so that no second draw can be started while
    // the first is under way. A refusal, Reward or OnHide lifts the block.
    BlockTouches(true);
    RequestDraw(kDraws[view.selectedButton].type, kDraws[view.selectedButton].ticketUid);
}

void CLotterTicketPage::OnBackToMainClick()
{
    // Within these steps of the guide, going back ends the current one, and the event carries the
    // step to continue with on the main page.
    if (Guide().IsBetween(kStepLeave, kStepBackToCampaign))
    {
        Guide().OnFinisGuidStep();
        SendEvent(EVENT_RETURNED_TO_MAIN_PAGE, kStepBackToCampaign);
    }
    OnHide();
}

void CLotterTicketPage::OnEvent(stEventArg* arg)
{
    // This event concerns only the buttons, so it returns before the counters are read again.
    if (arg->Type() == EVENT_FREE_DRAW_TIMES_CHANGED)
    {
        RefreshFreeDraw(BUTTON_GOLD, "local noti free gold lottery");
        RefreshFreeDraw(BUTTON_DIAMOND, "local noti free daimond lottery");
        // The selection passed here makes no difference, as the ten-draw's face does not use it.
        return ShowFace(BUTTON_TEN, false);
    }
    ReLoadData();
    switch (arg->Type())
    {
    case EVENT_DRAW_SUCCEEDED:
        return OnDrawSucceeded(arg->word1);
    case EVENT_DRAW_REFUSED:
        return BlockTouches(false);
    case EVENT_DRAW_REWARD_CLOSED:
        // After a single draw this does no harm: the scheduled step finds no reward panel and
        // returns.
        return ContinueReveal();
    case EVENT_TEN_DRAW_PAGE_CLOSED:
        return EndReveal();
    default:
        return;
    }
}

void CLotterTicketPage::OnDrawSucceeded(int type)
{
    const bool ten = type == EGG_DRAW_TEN;
    view.machine.run(ten ? "hammer" : "egg_item");
    // Touches stay blocked during this delay, until Reward runs.
    RunAfter(this, ten ? kTenDrawSeconds : kSingleDrawSeconds, [this] { Reward(); });
    // Chosen again because freeEggCount decides between the paid and the free face.
    if (ten)
        ShowFace(BUTTON_TEN, true);
}

void CLotterTicketPage::Reward()
{
    if (Guide().GetCurrentStep() == kStepLever)
    {
        Guide().OnFinisGuidStep();
        Guide().SendNewGuidToServer(kStepLever);
    }
    // The block has to go before the prizes appear, or their buttons could not be tapped.
    BlockTouches(false);
    RestMachine();
    const CPetList& pets = PetList();
    // With touches blocked since the request, the selected button still tells which draw was made.
    // For a single draw, a pet goes before items: if both lists had entries, only the first pet
    // would be shown.
    if (view.selectedButton == BUTTON_TEN)
        StartReveal(kItemFirst, 0);
    else if (!pets.drawnPets.empty())
        OpenBox<CLotterReward>(&pets.drawnPets.front());
    else if (!pets.drawRewards.empty())
        OpenBox<CLotterItemPage>(pets.drawRewards);
}

// The result is 0 or negative once the draw is due: a due time 60 seconds ahead gives 60, one 5
// seconds past gives -5. Any index but BUTTON_GOLD reads the diamond time.
int CLotterTicketPage::SecondsUntilFree(int index)
{
    const long due = index == BUTTON_GOLD ? PetList().goldFreeDrawTime : PetList().diamondFreeDrawTime;
    return static_cast<int>(due - host::nowSeconds());
}

void CLotterTicketPage::RefreshFreeDraw(int index, const char* notification)
{
    const int seconds = SecondsUntilFree(index);
    // SetFree comes before ShowFace, which reads the free flag to choose the timeline.
    SetFree(index, seconds <= 0);
    ShowFace(index, index == view.selectedButton);
    // A notification is set only for a draw that is still to come, and is timed for the moment it
    // turns free.
    if (seconds > 0)
        CPlatformAPI::addLocalNoti(notification, seconds);
}

void CLotterTicketPage::SetFree(int index, bool free)
{
    DrawButton& draw = view.drawButtons[index];
    draw.free = free;
    draw.countdown->setVisible(!free);
    if (free)
    {
        // TimeCountDown gets here from the very countdown that is being stopped.
        unschedule(CountdownName(index));
        draw.timeLeft->setString("");
    }
    else
        schedule(CountdownName(index), 1, [this, index](float) { TimeCountDown(index); });
}

void CLotterTicketPage::TimeCountDown(int index)
{
    // At 0 the label still reads 00:00. The button turns free when the rest is negative, normally
    // one tick later.
    if (const int seconds = SecondsUntilFree(index); seconds >= 0)
        return view.drawButtons[index].timeLeft->setString(LotterTimeToStringFormate(seconds));
    SetFree(index, true);
    // A chosen button stays chosen when it turns free.
    ShowFace(index, index == view.selectedButton);
}

std::string CLotterTicketPage::LotterTimeToStringFormate(int seconds)
{
    // 3725 seconds give 1 hour and read "01:02:05", while 125 seconds read "02:05". Without hours
    // the minutes are below 60 and need no remainder. TimeCountDown never passes a negative
    // number.
    const int hours = seconds / 3600;
    return hours != 0 ? format("%02d:%02d:%02d", hours, seconds / 60 % 60, seconds % 60)
                      : format("%02d:%02d", seconds / 60, seconds % 60);
}
