// The clock that the parts of the canvas go by.
#pragma once

#include <cstdint>

namespace engine
{
// Told the number of each frame as it begins, counting every frame begun, drawn or only recorded. "The frame before",
// to a part, is the last frame before this one in which it was at work: a frame that does not ask anything of it does
// not count.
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
    // The last frame before this one in which the part was at work; 0 for none.
    uint64_t frameBefore() const { return before; }

private:
    uint64_t current = 0, before = 0;
    bool atWork = false;
};
} // namespace engine
