// The game's side of the publisher's SDK: its login, its user centre and its logout.
#pragma once

#include <string>

class CThirdPlatformDelegate
{
public:
    static CThirdPlatformDelegate* ShareThirdPlatformDelegate();

    virtual ~CThirdPlatformDelegate() = default;

    // The publisher has logged the player in: asks the portal for the areas.
    virtual void LoginServer(const std::string& token, const std::string& uid) = 0;
    virtual void ShowThirdPlatformLogin() = 0;
    virtual void ShowThirdPlatformCenter() = 0;
    virtual void ShowToolBar() = 0;
    // The publisher has logged the player out: leads back to the login page.
    virtual void LoginOut() = 0;
};

class CThirdPlatform_android : public CThirdPlatformDelegate
{
public:
    void LoginServer(const std::string& token, const std::string& uid) override;
    void ShowThirdPlatformLogin() override;
    void ShowThirdPlatformCenter() override;
    void ShowToolBar() override;
    void LoginOut() override;
};
