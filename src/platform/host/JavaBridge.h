// The border between the game and the application around it. On a phone the other side is Java (jni/); everywhere else
// it is a twin that logs the local player in. Game thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

// The record that crosses the border, in both directions.
struct ZOKObjectCPP
{
    std::string token;
    std::string uid;
    std::string roleid;
    int zoneid = 0;
};

// The calls into the application. A missing Java class or method gives a default, never a failure.
// Exported, so that other native code of the application can make them too.
class [[gnu::visibility("default")]] AndroidWrapper
{
public:
    static std::string GetUid();
    static std::string GetSourVersion();
    static std::string GetOSVersion();
    static std::string GetDeviceName();
    static std::string CallJavaAPI(const std::string& cmd, const ZOKObjectCPP& record = {});
};

namespace host
{
// The distribution channel of this build.
constexpr int kChannel = 116;

// Commands to the publisher's SDK, and its events.
constexpr const char* kLoginCommand = "login3rd";
constexpr const char* kCentreCommand = "showcenter";
constexpr const char* kToolBarCommand = "showtoolbar";
constexpr const char* kInitEvent = "onInitSuccess";
constexpr const char* kLoginEvent = "onLoginSuccess";
constexpr const char* kLogoutEvent = "onLogoutSuccess";

// Methods of the device-information class.
constexpr const char* kDeviceIdMethod = "getUDID";
constexpr const char* kAppVersionMethod = "getAppVersionName";
constexpr const char* kOsVersionMethod = "getOsVersion";
constexpr const char* kDeviceNameMethod = "getDeviceName";

class JavaSide
{
public:
    virtual ~JavaSide() = default;

    // Both give nothing when the method cannot be called.
    virtual std::optional<std::string> appInfo(const std::string& method) = 0;
    virtual std::optional<std::string> callActivity(const std::string& command, const ZOKObjectCPP& record) = 0;
};

// In place of the desktop twin.
void setJavaSide(std::unique_ptr<JavaSide> side);
std::unique_ptr<JavaSide> makeDesktopTwin();

// Where the publisher's events enter. The game defines it, as a program defines main.
void onPublisherEvent(const std::string& event, const ZOKObjectCPP& record);
} // namespace host
