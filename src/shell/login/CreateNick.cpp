#include "shell/login/CreateNick.h"

#include "core/Utility.h"
#include "core/net/AccountProtocol.h"
#include "shell/login/LoadingLayer.h"

CCreateNick* CCreateNick::Create()
{
    auto* layer = make<CCreateNick>();
    layer->Init();
    return layer;
}

void CCreateNick::Init()
{
    setContentSize(CUtility::GetLayerSize());
    enableTouch(Swallow::Yes);
    Node* panel = PlaceCentred(this, MakePanel("base_02.png", {480, 300}));
    Node* strip = Place(panel, Tinted(MakePanel("base_01_inside.png", {450, 43}), {48, 60, 75}), {240, 242}, kBottom);
    PlaceCentred(strip, MakeLabel("舰长的姓名", 30));
    AddNickWidgets(panel, "splash_base_02_inside.png", [this] { OnConfirmClick(); });
    AddMessageLine(panel, "icon_button_message.png", eMessageLine::UnderOneField);
}

void CCreateNick::onEnter()
{
    Node::onEnter();
    subscriptions.Add({EVENT_NICKNAME_ANSWERED}, this, &CCreateNick::OnEvent);
}

void CCreateNick::onExit()
{
    subscriptions.Clear();
    Node::onExit();
}

void CCreateNick::OnConfirmClick()
{
    if (CheckNick("请输入一个角色名称！"))
        SendNick(NICKNAME_FIRST);
}

void CCreateNick::OnEvent(stEventArg* arg)
{
    // A name already set was most likely this player's own earlier try, whose answer was lost. Nothing else can be
    // done on this panel, so the player goes on as if it had been accepted now.
    if (ShowAnswer(*arg, "") || arg->word1 == kStatusNicknameAlreadySet)
        OpenMainPage();
}
