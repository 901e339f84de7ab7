/*
 * Turns plain texts, rows of the tips table and server error codes into a stTip and passes it to
 * the one installed presenter.
 */
#include "core/player/Tips.h"

#include "core/config/TipsConfig.h"
#include "core/player/PlayerData.h"
#include "core/player/TipsList.h"
#include "platform/host/Text.h"

namespace
{
std::function<void(const stTip&)> tipPresenter;

void Present(const stTip& tip)
{
    // Calling an empty std::function throws, so the test is what lets tips be dropped quietly
    // before a presenter is installed.
    if (tipPresenter)
        tipPresenter(tip);
}
} // namespace

void SetTipPresenter(std::function<void(const stTip&)> presenter)
{
    tipPresenter = std::move(presenter);
}

void ShowTip(const std::string& text)
{
    Present({text, CTipsList::TIPS_NOTICE, kTipPetUid, kTipPetTimeline});
}

void ShowTip(const CTipsConfig* row)
{
    if (row)
        Present({row->tipsDesc, row->tipsType, row->petUid, row->petTimeline});
}

void ShowTipByUid(int tipsUid)
{
    // An unknown uid gives null, which the row overload ignores.
    ShowTip(CPlayerData::SharedPlayerData()->GetTipsList()->GetNoticeTipsByUid(tipsUid));
}

std::string SystemErrorText(int status)
{
    return host::format("系统错误，错误编码：%d", status);
}

void ShowErrorTip(int status)
{
    ShowTip(SystemErrorText(status));
}
