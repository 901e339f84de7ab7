// The calls that made the frame before, and the areas where a frame's calls differ from them: a frame in which
// little changes, such as a page left alone with a few things moving on it, is made again only there, over the frame
// as it stood.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Stills.h"

#include <SDL.h>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine
{
class TurnedPictures;

class FrameChanges
{
public:
    // Beyond so many areas once the near ones are joined, those that grow least by it are joined too; over so large a
    // share of the frame, making the calls that touch each area costs about as much as making the frame whole.
    static constexpr size_t kAreasJoinedDownTo = 16;
    static constexpr int kMostPercentOfFrame = 70;
    // Beyond so many areas left once the near ones are joined, the frame is made whole without joining them further:
    // joining by least growth weighs every pair of areas for each area that it takes away, so its work grows as the
    // cube of their number (at this many, about 50 rounds of 2,000 pairs), and changes in so many areas apart are
    // spread over the frame. Each call that differs makes one area, so there are never more than kMostChangedCalls.
    static constexpr size_t kMostAreasBeforeWhole = 64;
    // Areas closer than this, in pixels, are made as one, and a call that touches both is made once.
    static constexpr int kNear = 8;
    // Where no still has served a frame made in part for so many frames, the next is made whole, for the stills to
    // keep one. A frame made whole for another reason, such as a page's first or one changed over most of it, does not
    // start the count again: a page's first frame keeps no still, since its calls have not stayed the same yet, so
    // counting from it left the frames of a room's opening made in part without a still (the longest 19.9 ms, where
    // they take 12.1 ms at most from a still).
    static constexpr uint64_t kFramesWithoutAStill = 30;
    // Beyond so many calls that differ, the frame is made whole without looking further.
    static constexpr size_t kMostChangedCalls = 128;

    // `keepsPixels`: the renderer's frame keeps what was drawn on it from one frame to the next, as the software
    // renderer's does; where it does not, a frame is made whole or, where nothing changed, not at all.
    FrameChanges(const TurnedPictures& turning, Stills& stills, bool keepsPixels)
        : turning(turning), stills(stills), keepsPixels(keepsPixels)
    {
    }
    FrameChanges(const FrameChanges&) = delete;
    FrameChanges& operator=(const FrameChanges&) = delete;

    // At the beginning of each frame, its number.
    void beginFrame(uint64_t number) { clock.begin(number); }

    struct Made
    {
        size_t calls = 0;
        int64_t pixels = 0;
    };
    // Takes a frame's calls, made onto `frameNow`, as those that make it, and makes them with `make` where they
    // differ from those of the frame before, each call that touches such an area clipped to it, over what a still of
    // the calls that the frame begins with holds there. Nothing where the frame is to be made whole instead, which
    // the caller then does at once.
    std::optional<Made> redraw(std::span<const DrawCall> calls, const SDL_Rect& frameNow,
                               const std::function<void(const DrawCall&)>& make);
    // Takes a frame's calls, which the caller makes whole, as those that make it.
    void takeFrame(std::span<const DrawCall> calls, const SDL_Rect& frameNow);
    // Calls made over the frame after those taken, as a frame read before it is presented goes on.
    void madeOver(std::span<const DrawCall> calls);
    // The areas found by the last redraw: where it made the frame in part, those that it made it again over.
    const std::vector<SDL_Rect>& changedAreas() const { return areas; }
    // The frame no longer shows what the calls taken made, as when it was lost: the next is made whole.
    void frameLost() { known = false; }

private:
    // A call that draws, with the clip in force, and the pixels that it may touch within both and the frame.
    struct Drawn
    {
        DrawCall call;
        // Among the frame's calls.
        size_t index = 0;
        SDL_Rect clip{};
        SDL_Rect reach{};
        uint64_t hash = 0;
        // Turned by the canvas (TurnedPictures::turnsHere): it differs from every call.
        bool turnedHere = false;
        // A scaled picture whose pixels change where a clip cuts it (StretchedCopies::showsAlikeUnderEveryClip): an
        // area that touches it takes in all of its reach.
        bool wholeInAnArea = false;
    };
    void take(std::span<const DrawCall> calls, size_t firstIndex, std::vector<Drawn>& into);
    static bool isSame(const Drawn& one, const Drawn& other);
    bool findChanges();
    void walkBack(int changes, std::span<const Drawn> was, std::span<const Drawn> is);
    int64_t joinAreas();
    size_t makeChangedAreas(const std::function<void(const DrawCall&)>& make, const Stills::Start& start) const;

    const TurnedPictures& turning;
    Stills& stills;
    const bool keepsPixels;
    FrameClock clock;
    // The number of the last frame that a still served, made in part, or that was made whole because none had served
    // for kFramesWithoutAStill frames.
    uint64_t lastWithAStill = 0;
    bool known = false;
    SDL_Rect frame{};
    // In force after the last call taken.
    SDL_Rect clipAtEnd{};
    // The frame's calls taken so far, clips and calls that touch nothing in it counted.
    size_t callsTaken = 0;
    // The calls of the frame before, and those of the frame as it stands.
    std::vector<Drawn> before, now;
    // Where this frame differs from the frame before.
    std::vector<SDL_Rect> areas;
    // The furthest reach of each diagonal of the comparison, at each number of calls that differ.
    std::vector<std::vector<int>> reached;
    std::vector<int> reachedNow;
};
} // namespace engine
