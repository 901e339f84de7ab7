/*
 * Passes on what the Android wrapper reports about the device and the app, and derives two short
 * forms of the app's version from its dotted text.
 */
#include "core/PlatformAPI.h"

#include "core/Utility.h"
#include "platform/host/JavaBridge.h"

namespace
{
constexpr int kBitsPerVersionNumber = 10;

// Always three; a missing one is empty.
std::vector<std::string> VersionNumbers()
{
    std::vector<std::string> numbers = CUtility::Split(CPlatformAPI::GetSourVersion(), '.');
    // Padding to three lets GetTopTwoVersion index the list without a check; further numbers are
    // cut off.
    numbers.resize(3);
    return numbers;
}
} // namespace

std::string CPlatformAPI::GetUDID()
{
    return AndroidWrapper::GetUid();
}

std::string CPlatformAPI::GetSourVersion()
{
    return AndroidWrapper::GetSourVersion();
}

std::string CPlatformAPI::GetOSVersion()
{
    return "Android " + AndroidWrapper::GetOSVersion();
}

int CPlatformAPI::GetVersion()
{
    unsigned packed = 0;
    // 1.2.3 packs to 1 * 1048576 + 2 * 1024 + 3 = 1050627. Packed versions compare in order as
    // long as the second and third numbers stay below 1024.
    for (const std::string& number : VersionNumbers())
        packed = (packed << kBitsPerVersionNumber) + static_cast<unsigned>(CUtility::ToInt(number));
    return static_cast<int>(packed);
}

std::string CPlatformAPI::GetTopTwoVersion()
{
    const std::vector<std::string> numbers = VersionNumbers();
    // No dot is put between them: 1.2.3 gives "12".
    return numbers[0] + numbers[1];
}
