/*
 * Requests and arrivals are counted apart, so files may arrive in any order: a timer asks for the
 * next queue index each frame, and each stored file's event moves the bar. Once the arrived names
 * match the queue's size, the layer stops its timer, hides itself and calls the parent page.
 */
#include "shell/login/DownloadLayer.h"

#include "core/Utility.h"
#include "shell/login/DownloadData.h"
#include "shell/login/LoginPage.h"
#include "shell/login/Splash.h"

namespace
{
constexpr const char* kRequestTimer = "request";
}

CDownloadLayer* CDownloadLayer::Create()
{
    auto* layer = make<CDownloadLayer>();
    layer->Init();
    return layer;
}

void CDownloadLayer::Init()
{
    setContentSize(CUtility::GetLayerSize());
    bar = AddProgressBox(this, "下载中...");
    enableTouch(Swallow::Yes);
}

void CDownloadLayer::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_RESOURCE_FILE_DOWNLOADED}, this, &CDownloadLayer::OnEvent);
    schedule(kRequestTimer, 0, [this](float) { CDownloadData::ShareDownloadData()->GetDataByIndex(requested++); });
}

void CDownloadLayer::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

void CDownloadLayer::OnEvent(stEventArg* arg)
{
    // A name counts once, however often its file is stored.
    if (!arrived.insert(arg->word7.Text()).second)
        return;
    const std::size_t total = CDownloadData::ShareDownloadData()->GetQueue().size();
    // 3 of 8 files give 37.5.
    bar->setPercentage(total == 0 ? 0 : 100.f * arrived.size() / total);
    if (arrived.size() < total)
        return;

    unschedule(kRequestTimer);
    setVisible(false);
    if (auto* page = dynamic_cast<CLoginPage*>(getParent()))
        page->EnterGame();
}
