/*
 * Shows one picture and, after kSplashSeconds, replaces the scene with the login page.
 */
#include "shell/startup/AndroidLoadScene.h"

#include "shell/login/LoginPage.h"
#include "shell/startup/FullScreen.h"

namespace
{
constexpr float kSplashSeconds = 1;
}

Scene* AndroidLoadScene::scene()
{
    return MakeSceneOf(create());
}

AndroidLoadScene* AndroidLoadScene::create()
{
    auto* layer = make<AndroidLoadScene>();
    layer->init();
    return layer;
}

void AndroidLoadScene::init()
{
    FillScreen(this);
    Node* picture = PlaceCentred(this, MakeSprite("dl-640-1137.png"));
    // The login scene is made only when the timer fires. The lambda captures nothing, so it
    // doesn't depend on this layer.
    RunAfter(picture, kSplashSeconds, [] { director().replaceScene(CLoginPage::scene()); });
}
