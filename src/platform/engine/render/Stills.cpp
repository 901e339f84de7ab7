#include "platform/engine/render/Stills.h"

#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/SameCalls.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TurnedPictures.h"

#include <algorithm>

namespace engine
{
// A frame begins from the longest still whose calls it begins with. Where the calls differ from frame to frame at
// several places by turns, a still is kept before the first of them, so that it holds in every frame.
size_t Stills::makeFrame(std::span<const DrawCall> calls, const SDL_Rect& target,
                         const std::function<void(const DrawCall&)>& make)
{
    clock.work();
    const size_t same = sameAsBefore(calls);
    Still* from = usable(longestFor(calls, target));
    const size_t begin = from ? from->calls.size() : 0;
    if (from)
        drawFrom(*from, calls, target, make);
    const size_t keepAt = whereToKeep(calls, same, begin, from != nullptr, target);
    noteSame(same);
    for (size_t i = begin; i < calls.size(); ++i)
    {
        if (i == keepAt)
            keep(calls.first(i), calls, from, target);
        make(calls[i]);
    }
    if (keepAt == calls.size())
        keep(calls, calls, from, target);
    lastCalls.assign(calls.begin(), calls.end());
    return calls.size() - begin;
}

Stills::Start Stills::useStillFor(std::span<const DrawCall> calls, const SDL_Rect& target)
{
    Still* from = usable(longestFor(calls, target));
    if (!from)
        return {};
    from->lastUse = clock.work();
    return {from->pixels.get(), from->calls.size()};
}

Stills::Still* Stills::usable(const Still* found)
{
    return found ? &stills[static_cast<size_t>(found - stills.data())] : nullptr;
}

void Stills::passOver(std::span<const DrawCall> calls)
{
    noteSame(sameAsBefore(calls));
    lastCalls.assign(calls.begin(), calls.end());
}

void Stills::noteSame(size_t same)
{
    recentSame[sameCounted++ % recentSame.size()] = same;
}

size_t Stills::sameAsBefore(std::span<const DrawCall> calls) const
{
    size_t same = 0;
    while (same < calls.size() && same < lastCalls.size() && isTheSameCall(calls[same], lastCalls[same]))
        ++same;
    return same;
}

const Stills::Still* Stills::longestFor(std::span<const DrawCall> calls, const SDL_Rect& target) const
{
    const Still* longest = nullptr;
    for (const Still& still : stills)
        if (still.pixels && !still.calls.empty() && still.calls.size() <= calls.size() &&
            (!longest || still.calls.size() > longest->calls.size()) && still.width == target.w &&
            still.height == target.h &&
            std::equal(still.calls.begin(), still.calls.end(), calls.begin(), isTheSameCall) &&
            turning.holdsSdlsTurns(still.calls))
            longest = &still;
    return longest;
}

// Draws it over all of the frame, and leaves behind what the calls that it stands for leave: the clip in force.
void Stills::drawFrom(Still& still, std::span<const DrawCall> calls, const SDL_Rect& target,
                      const std::function<void(const DrawCall&)>& make)
{
    still.lastUse = clock.now();
    const DrawCall::Pixels frame = recordable(target);
    make({.kind = DrawCall::Kind::Clip, .place = frame});
    make({.kind = DrawCall::Kind::Picture,
          .texture = still.pixels.get(),
          .textureNumber = Uploads::numberOf(still.pixels.get()),
          .source = frame,
          .place = frame,
          .opaque = true});
    const DrawCall* lastClip = nullptr;
    for (const DrawCall& call : calls.first(still.calls.size()))
        if (call.kind == DrawCall::Kind::Clip)
            lastClip = &call;
    if (lastClip)
        make(*lastClip);
}

// A new still where the calls stayed the same twice, and a longer one where they stayed so for a second; the shorter
// one stays beside it, for when the calls after it change again. A frame all of whose calls stayed the same twice, such
// as a box that has popped in and stands still, changes nowhere by turns, and is kept entire at once. Drawing a still
// over the frame costs about as much as an opaque picture over all of it, so a still is kept only of calls that cover
// more pixels than that. Past the calls where there is none to keep.
size_t Stills::whereToKeep(std::span<const DrawCall> calls, size_t same, size_t begin, bool fromStill,
                           const SDL_Rect& target) const
{
    size_t steady = same;
    for (const size_t before : recentSame)
        steady = std::min(steady, before);
    const size_t lastSame = recentSame[(sameCounted + recentSame.size() - 1) % recentSame.size()];
    const bool standsStill = same == calls.size() && calls.size() == lastCalls.size() && lastSame == lastCalls.size();
    const size_t stillFor = standsStill ? calls.size() : fromStill ? steady : std::min(same, lastSame);
    if (stillFor <= begin)
        return calls.size() + 1;
    int64_t covered = 0;
    for (const DrawCall& call : calls.first(stillFor))
        if (SDL_Rect reach = reachOf(call), shown;
            call.kind != DrawCall::Kind::Clear && SDL_IntersectRect(&reach, &target, &shown))
            covered += int64_t{shown.w} * shown.h;
    return covered > int64_t{target.w} * target.h ? stillFor : calls.size() + 1;
}

// In place of the still of this page used least lately, or where there is none, of the one used least lately; never of
// the one that this frame began from. None where the calls turn a picture here, which no still holds.
void Stills::keep(std::span<const DrawCall> made, std::span<const DrawCall> calls, const Still* from,
                  const SDL_Rect& target)
{
    // Its calls up to the first picture or fill, the page's background, are this frame's.
    const auto isOfThisPage = [&](const Still& still) {
        const auto background = std::ranges::find_if(still.calls, [](const DrawCall& call) {
            return call.kind != DrawCall::Kind::Clear && call.kind != DrawCall::Kind::Clip;
        });
        const auto count = std::distance(still.calls.begin(), background);
        return background != still.calls.end() && static_cast<size_t>(count) < calls.size() &&
               std::equal(still.calls.begin(), background + 1, calls.begin(), isTheSameCall);
    };
    if (!turning.holdsSdlsTurns(made))
        return;
    Still* into = nullptr;
    for (Still& still : stills)
        if (&still != from &&
            (!into || std::pair(!isOfThisPage(still), still.lastUse) < std::pair(!isOfThisPage(*into), into->lastUse)))
            into = &still;
    into->calls.clear();
    if (!read(*into, target))
        return;
    into->calls.assign(made.begin(), made.end());
    into->lastUse = clock.now();
}

bool Stills::read(Still& still, const SDL_Rect& target)
{
    if (!still.pixels || still.width != target.w || still.height != target.h)
    {
        still.pixels.reset();
        still.pixels = uploads.createOwned(format, SDL_TEXTUREACCESS_STREAMING, target.w, target.h);
        still.width = target.w;
        still.height = target.h;
        if (!still.pixels)
            return false;
        setPaint(still.pixels.get(), SDL_BLENDMODE_NONE);
    }
    const TextureWrite into(uploads, still.pixels.get());
    return into && readTarget(uploads.getRenderer(), nullptr, format, into.rows(), into.bytesPerRow());
}
} // namespace engine
