// Finds words that the player cannot read whole because something else is drawn on or under them: two texts, or a
// text and a button, that both show on the same pixels of the screen.
//
//     EXPECT_EQ(test::Overlaps(driver), "");
#pragma once

#include <string>

class Driver;

namespace engine
{
class Node;
}

namespace test
{
// What overlaps, one pair a line; empty when nothing does.
//
// Texts are the system-font and the digit labels, buttons are the engine's buttons with all they hold. Of each pair,
// each must change pixels where they meet while the other is hidden: what something third covers counts for nothing,
// nor does a label's empty margin, nor what shows only faintly through a panel. Parts of one button and a text's
// shadow are not compared. The frame is drawn several times, and left as it was.
std::string Overlaps(Driver& driver);

// The pixels where each of the two, with all it holds, shows while the other is hidden: how much of the one the other
// covers or mixes with. For what is neither a text nor a button, such as a count over a pet.
int SharedPixels(Driver& driver, engine::Node* first, engine::Node* second);
} // namespace test
