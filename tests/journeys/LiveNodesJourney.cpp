// Opening every page again and again leaves no node behind. LIVE_NODE_ROUNDS=200 makes the long run; use the release
// build for it. AutoBattles does the same for battles.
#include "support/EveryPage.h"
#include "support/Game.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
int NodesIn(const Node* node)
{
    int count = 1;
    for (const Node* child : node->getChildren())
        count += NodesIn(child);
    return count;
}

// What the scene shows may grow as time passes, as when a gift comes due after two hours; what it does not show is
// kept by a cache, or leaked.
int NodesOffTheScene()
{
    return Node::liveCount() - NodesIn(director().getRunningScene());
}
} // namespace

TEST(LiveNodes, EveryPageOpenedOverAndOverLeavesNoNodeBehind)
{
    const char* wanted = std::getenv("LIVE_NODE_ROUNDS");
    const int rounds = wanted ? std::atoi(wanted) : 2;
    test::Game game(server::Profile::Veteran);
    // The first round makes what is kept for later: the pages of the rooms, the box manager, the cached boxes.
    test::VisitEveryPage(game);
    const int before = NodesOffTheScene();
    for (int round = 1; round <= rounds; ++round)
    {
        test::VisitEveryPage(game);
        ASSERT_EQ(NodesOffTheScene(), before) << "after round " << round;
    }
}
