// For tests that check what a layout on the screen is playing.
#pragma once

#include "platform/engine/layout/Layout.h"

namespace test
{
// The timeline of a layout that Driver::Find has found by its file name; empty for none.
inline std::string TimelineOf(const engine::Node* found)
{
    return found ? std::string(engine::Layout::of(found->getParent()).timeline()) : "";
}
} // namespace test
