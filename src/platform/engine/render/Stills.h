// Frames as they stood after a run of calls that stayed the same from one frame to the next, such as the page under a
// box that pops in, and frames begun from them.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <array>
#include <functional>
#include <span>
#include <vector>

namespace engine
{
class TurnedPictures;

class Stills
{
public:
    // Stills are kept in `format`, the frame's own.
    Stills(Uploads& uploads, const TurnedPictures& turning, uint32_t format)
        : uploads(uploads), turning(turning), format(format)
    {
    }
    Stills(const Stills&) = delete;
    Stills& operator=(const Stills&) = delete;

    // A still of the calls that stayed the same for so many frames made, about a second of them, is kept beside the
    // one of those that stayed the same twice.
    static constexpr size_t kSteadyFrames = 60;

    // At the beginning of each frame, its number, which dates each use of a still. A frame's calls are compared with
    // those of the last frame that passed makeFrame or passOver (FrameClock.h); one made whole with stills off, or
    // calls made over a frame read before it was presented, pass neither, so the frame after is compared with the one
    // before them. Only which stills are kept hangs on that, not what they hold: a still is read from the frame as its
    // calls left it.
    void beginFrame(uint64_t number) { clock.begin(number); }
    // Makes a frame's calls with `make`, onto a frame that is `target`, starting from the longest still whose calls it
    // begins with, and keeps the stills that the frames so far call for. Returns how many calls were made.
    size_t makeFrame(std::span<const DrawCall> calls, const SDL_Rect& target,
                     const std::function<void(const DrawCall&)>& make);
    // For a frame made in part: the pixels of the longest still whose calls it begins with, and how many calls they
    // stand for, the still noted as used in this frame; none where there is no such still.
    struct Start
    {
        SDL_Texture* pixels = nullptr;
        size_t calls = 0;
    };
    Start useStillFor(std::span<const DrawCall> calls, const SDL_Rect& target);
    // Counts the calls of a frame made otherwise among those that stayed the same from frame to frame.
    void passOver(std::span<const DrawCall> calls);

private:
    struct Still
    {
        OwnedTexture pixels;
        std::vector<DrawCall> calls;
        int width = 0, height = 0;
        uint64_t lastUse = 0;
    };
    const Still* longestFor(std::span<const DrawCall> calls, const SDL_Rect& target) const;
    // The still found, to be used.
    Still* usable(const Still* found);
    void drawFrom(Still& still, std::span<const DrawCall> calls, const SDL_Rect& target,
                  const std::function<void(const DrawCall&)>& make);
    size_t sameAsBefore(std::span<const DrawCall> calls) const;
    // Notes how many calls of a frame made were the same as those of the frame made before it.
    void noteSame(size_t same);
    size_t whereToKeep(std::span<const DrawCall> calls, size_t same, size_t begin, bool fromStill,
                       const SDL_Rect& target) const;
    void keep(std::span<const DrawCall> made, std::span<const DrawCall> calls, const Still* from,
              const SDL_Rect& target);
    bool read(Still& still, const SDL_Rect& target);

    Uploads& uploads;
    const TurnedPictures& turning;
    const uint32_t format;
    FrameClock clock;
    // The calls of the last frame made, and how many of them and of those of the frames made before it, up to
    // kSteadyFrames in all, were the same as those of the frame made before each.
    std::vector<DrawCall> lastCalls;
    std::array<size_t, kSteadyFrames> recentSame{};
    size_t sameCounted = 0;
    // A short one and a longer one of the main page, and of a page over it, so that the main page's survive a room
    // visited in between. A new one takes the place of the one of the frame's page used least lately, or where there is
    // none, of the one used least lately; never of the one that the frame began from.
    static constexpr size_t kStillsKept = 4;
    std::array<Still, kStillsKept> stills;
};
} // namespace engine
