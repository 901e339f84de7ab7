// The clock that the parts of the canvas go by.
#pragma once

#include <cstdint>

namespace engine
{
// Told the number of each frame as it begins, counting every frame begun, drawn or only recorded. "The frame before",
// to a part, is the last frame before this one in which it was at work: a frame that does not ask anything of it does
// not count. So it is to the stretched copies (a size drawn then and again now is kept) and the turned pictures (the
// turns at which a picture showed then are SDL's now). Two parts go by other frames, for what they compare:
// - the pieces drop the nodes that the frame begun just before did not draw, at work or not (`now` as a frame
//   begins), so that a node that stops being drawn as one loses its pieces at once;
// - the stills and the frame's changes compare a frame's calls with those of the last frame made, whole or in part;
//   a frame only recorded is not made, and the frame's changes count the frames begun since a still last served.
// Beyond that, the clock only dates each use of what a part keeps, so that what was used longest ago goes first.
class FrameClock
{
public:
    void begin(uint64_t number)
    {
        if (atWork)
            before = current;
        current = number;
        atWork = false;
    }
    // This frame's number, noting that the part is at work in it.
    uint64_t work()
    {
        atWork = true;
        return current;
    }
    uint64_t now() const { return current; }
    // The last frame before this one in which the part was at work; 0 for none. The only one it keeps: a part whose
    // rules look back over more frames, as none does now, counts them itself.
    uint64_t frameBefore() const { return before; }

private:
    uint64_t current = 0, before = 0;
    bool atWork = false;
};
} // namespace engine
