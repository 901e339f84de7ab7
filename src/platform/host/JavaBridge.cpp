/*
 * Passes the game's questions about the device and its commands to the one JavaSide in force, and
 * turns a missing answer into a default: "1.0.0" for the two versions, an empty text for the rest.
 */
#include "platform/host/JavaBridge.h"

#include "platform/host/Fresh.h"

namespace
{
constexpr const char* kUnknownVersion = "1.0.0";

std::unique_ptr<host::JavaSide>& javaSide()
{
    static std::unique_ptr<host::JavaSide> side = [] {
        // Registered once, while the first side is made. A reset calls it later, when this
        // initialisation is over, and puts the twin back whatever setJavaSide had installed.
        fresh::OnReset([] { javaSide() = host::makeDesktopTwin(); });
        return host::makeDesktopTwin();
    }();
    return side;
}
} // namespace

void host::setJavaSide(std::unique_ptr<JavaSide> side)
{
    javaSide() = std::move(side);
}

std::string AndroidWrapper::GetUid()
{
    return javaSide()->appInfo(host::kDeviceIdMethod).value_or("");
}

std::string AndroidWrapper::GetSourVersion()
{
    return javaSide()->appInfo(host::kAppVersionMethod).value_or(kUnknownVersion);
}

std::string AndroidWrapper::GetOSVersion()
{
    return javaSide()->appInfo(host::kOsVersionMethod).value_or(kUnknownVersion);
}

std::string AndroidWrapper::GetDeviceName()
{
    return javaSide()->appInfo(host::kDeviceNameMethod).value_or("");
}

std::string AndroidWrapper::CallJavaAPI(const std::string& cmd, const ZOKObjectCPP& record)
{
    return javaSide()->callActivity(cmd, record).value_or("");
}
