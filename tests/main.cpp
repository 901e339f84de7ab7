#include "platform/host/Fresh.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

namespace
{
// Each test begins with a fresh game, as if it had a process of its own.
class FreshGame : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { fresh::Reset(); }
};
} // namespace

int main(int argc, char** argv)
{
    const TestEnvironment environment;
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshGame);
    return RUN_ALL_TESTS();
}
