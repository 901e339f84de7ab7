// Finds what the player cannot read or see whole on the screen: words that another text, a button or a picture
// covers in part, a button under another, words that the frame of a panel or a cell runs across, a text or a button
// cut by the window's edge, what a box holds but draws outside it, and a panel that lies partly under another.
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
// What it finds, one a line; empty when nothing.
//
// Texts are the system-font and the digit labels, buttons the engine's buttons and the small widgets that take
// touches, with all they hold. Of each pair, each must change pixels where they meet while the other is hidden: what
// something third covers counts for nothing, nor does a label's empty margin, nor what shows only faintly through a
// panel, nor a picture that covers all of a text, as a page covers the one under it. What is intended is told by
// rules, not by screens: the parts of one button (its caption, its count, a badge on its corner) and a text's shadow
// are not compared; a number lies on its own backing when it lies wholly on it; under a layer that dims the screen
// by 40 % or more, or under a picture that fills it, is another page, looked at by itself. A box's own title or callout
// may hang over its edge: a picture whose words, its own or those of the plain group it stands in, all lie on it, shown
// whole and under nothing else; what it holds is part of it. A portrait, a figure or a name off its picture may not.
// The frame is drawn several times, and left as it was.
std::string Overlaps(Driver& driver);

// The pixels where each of the two, with all it holds, shows while the other is hidden: how much of the one the other
// covers or mixes with. For what is neither a text nor a button, such as a count over a pet.
int SharedPixels(Driver& driver, engine::Node* first, engine::Node* second);
} // namespace test
