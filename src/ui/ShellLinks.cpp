/*
 * Stores the installed guide in one pointer, but looks the main page up in the running scene on
 * each call.
 */
#include "ui/ShellLinks.h"

#include "platform/engine/scene/Director.h"
#include "platform/host/Fresh.h"

namespace
{
IGuide* installedGuide = nullptr;
const fresh::Forget forgetGuide([] { installedGuide = nullptr; });
} // namespace

IGuide& Guide()
{
    static IGuide none;
    return installedGuide ? *installedGuide : none;
}

void SetGuide(IGuide* guide)
{
    // The pointer is borrowed: pass null before the guide is destroyed.
    installedGuide = guide;
}

IMainPage* MainPage()
{
    const engine::Scene* scene = engine::director().getRunningScene();
    return scene ? scene->getChildByTag<IMainPage>(kMainPageTag) : nullptr;
}

void JumpToPage(int pageId)
{
    if (IMainPage* mainPage = MainPage())
        mainPage->JumpToSelectedPage(pageId);
}
