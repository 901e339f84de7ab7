// The broadcasts on the PvP page: each is shown in turn, and after a pause all again. A pushed one cuts in at once.
#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PlayerData.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpLayer.h"
#include "pvp/division/PvpNoticeCenter.h"

namespace
{
constexpr int kBannerZ = 20;
constexpr const char* kPauseTimer = "notice pause";
constexpr std::size_t kEndOfPass = SIZE_MAX;
} // namespace

// A new banner replaces the one on show, and the next step with it, so only one pass ever runs.
void CPvpLayer::ShowBanner(const std::string& text)
{
    unschedule(kPauseTimer);
    Discard(view.banner);
    PvpNoticeCenter* banner = PvpNoticeCenter::Create();
    banner->ReloadData(text);
    view.banner = Place(view.contentLayer, banner, {width() / 2, height() - 80}, kBannerZ);
    RunAfter(banner, GlobalInt("iGlobalPVPInformationShowInterval"), [this] {
        pushedNoticeShowing = false;
        ShowPvpMsgNode(noticeResume);
    });
}

void CPvpLayer::ShowPvpMsgNode(std::size_t position)
{
    noticeResume = position;
    if (pushedNoticeShowing)
        return;
    const std::list<PvpMsg>& messages = DivisionPvp().msgList;
    while (noticeResume < messages.size())
        if (const std::string& text = std::next(messages.begin(), noticeResume++)->msg; !text.empty())
        {
            noticeCycleRunning = true;
            return ShowBanner(text);
        }

    Discard(view.banner);
    noticeCycleRunning = false;
    noticeIdleSince = BaseData().GetSystemTime();
    schedule(kPauseTimer, 1, [this](float) { EnterPvpTime(); });
}

void CPvpLayer::EnterPvpTime()
{
    if (BaseData().GetSystemTime() - noticeIdleSince > GlobalInt("iGlobalPVPInformationShowLoop"))
        ShowPvpMsgNode(0);
}

void CPvpLayer::ShowPvpMsg(const PvpMsg& message, std::size_t resumeAt)
{
    pushedNoticeShowing = true;
    noticeResume = resumeAt;
    ShowBanner(message.msg);
}

void CPvpLayer::OnNoticePushed()
{
    const std::list<PvpMsg>& pending = DivisionPvp().pendingMsgList;
    if (BaseData().battleShown || pending.empty())
        return;
    // The pending messages join the list in front of where the pass has got to.
    ShowPvpMsg(pending.front(), noticeCycleRunning ? noticeResume + pending.size() : kEndOfPass);
    DivisionPvp().SortList();
}

void CPvpLayer::RaiseHeldNotices()
{
    if (!DivisionPvp().pendingMsgList.empty())
        SendEvent(EVENT_PVP_NOTICE_PUSHED);
}
