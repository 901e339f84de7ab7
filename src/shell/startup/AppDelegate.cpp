#include "shell/startup/AppDelegate.h"

#include "platform/engine/files/Files.h"
#include "ui/Widgets.h"

bool AppDelegate::onStart()
{
    director().setPortraitDesign({640, 960});
    files::addSearchPath(files::writableFolder());
    files::addSearchPath("res/");

    auto* scene = make<Scene>();
    PlaceCentred(scene, MakeSprite("dl-640-1137.png"));
    director().replaceScene(scene);
    return true;
}
