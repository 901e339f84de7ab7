// What stands in for the Java side on a desktop. Its publisher knows one player: whoever holds this device's key.
#include "platform/engine/scene/Scheduler.h"
#include "platform/host/JavaBridge.h"
#include "platform/host/KeyStore.h"

#include <sys/utsname.h>

namespace host
{
namespace
{
constexpr const char* kDesktopVersion = "1.0.0";

class DesktopTwin : public JavaSide
{
public:
    std::optional<std::string> appInfo(const std::string& method) override
    {
        if (method == kDeviceIdMethod)
            return deviceSecret("device id");
        if (method == kAppVersionMethod)
            return kDesktopVersion;
        utsname system{};
        uname(&system);
        return method == kOsVersionMethod ? system.release : system.sysname;
    }

    // There is no user centre and no tool bar to show.
    std::optional<std::string> callActivity(const std::string& command, const ZOKObjectCPP&) override
    {
        if (command == kLoginCommand)
        {
            const ZOKObjectCPP player{deviceSecret("publisher token"), deviceSecret("publisher user"), "", 0};
            // The publisher never answers inside the call.
            engine::postToGameThread([player] { onPublisherEvent(kLoginEvent, player); });
        }
        return "";
    }
};
} // namespace

std::unique_ptr<JavaSide> makeDesktopTwin()
{
    return std::make_unique<DesktopTwin>();
}
} // namespace host
