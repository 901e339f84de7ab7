/*
 * Puts a Java side with one fixed answer behind CPlatformAPI and checks how the version text is
 * turned into a number and a short string of digits. The answer is replaced for each case, and the
 * last one stays in place for the OS version.
 */
#include "core/PlatformAPI.h"

#include "platform/host/JavaBridge.h"

#include <gmock/gmock.h>

namespace
{
struct FixedAnswer : host::JavaSide
{
    explicit FixedAnswer(std::optional<std::string> answer) : answer(std::move(answer)) {}
    std::optional<std::string> appInfo(const std::string&) override { return answer; }
    std::optional<std::string> callActivity(const std::string&, const ZOKObjectCPP&) override { return answer; }

    std::optional<std::string> answer;
};
} // namespace

TEST(PlatformAPI, PacksTheVersion)
{
    // The first three parts take 10 bits each, so 1.2.3 is 1 * 1048576 + 2 * 1024 + 3 = 1050627. A
    // fourth part is ignored, empty text gives 0, and no answer at all counts as 1.0.
    const struct
    {
        std::optional<std::string> version;
        int packed;
        const char* topTwo;
    } cases[] = {{"1.2.3", 1050627, "12"},
                 {"2.10.7.9", 2107399, "210"},
                 {"3", 3145728, "3"},
                 {"", 0, ""},
                 {std::nullopt, 1048576, "10"}};
    for (const auto& [version, packed, topTwo] : cases)
    {
        host::setJavaSide(std::make_unique<FixedAnswer>(version));
        EXPECT_EQ(CPlatformAPI::GetVersion(), packed);
        EXPECT_EQ(CPlatformAPI::GetTopTwoVersion(), topTwo);
    }
    // Java still gives no answer here, so this is the fallback text.
    EXPECT_EQ(CPlatformAPI::GetOSVersion(), "Android 1.0.0");
}
