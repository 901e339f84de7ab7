// The first page that takes touches. It starts the login, hosts the server choice and the download, enters the game,
// and turns every failure on that road into an alert.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "core/net/SpecialTipsDelegate.h"
#include "ui/Widgets.h"

class CAccountLogin;

constexpr int kLoginPageTag = 984;
// Its children.
constexpr int kDownloadLayerTag = 974;
constexpr int kRegistrationTag = 977;
constexpr int kServerChoiceTag = 978;
constexpr int kAccountLoginTag = 979;

class CLoginPage : public Layer, public CSpecialTipsDelegate
{
public:
    static Scene* scene();
    static CLoginPage* create();
    // The running scene's login page, or null.
    static CLoginPage* OnScreen();

    // Refreshes the saved account's name and its logout button.
    void ReloadData();
    void SetContinueVisible(bool shown) { continuePicture->setVisible(shown); }
    CAccountLogin* AddAccountLogin();

    void AddDownloadLayer();
    void RemoveDownloadLayer();
    bool IsDownloadShown() const { return downloadShown; }

    // Loads the tables, and connects to the chosen area.
    void EnterGame();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onKeyReleased(Key key) override;

private:
    void init();
    void TakeOverlays();
    void StartPublisherLogin();
    void StartAccountLogin();
    void AddServerChoice();
    void OnLogoutClick();
    void OnPortalLoginRefused(const stEventArg& refusal);
    void OnEvent(stEventArg* arg);

    Layout scenery;
    Ref<Node> continuePicture;
    Ref<Label> accountLabel;
    Ref<Button> logoutButton;
    EventSubscriptions subscriptions;
    bool downloadShown = false;
};
