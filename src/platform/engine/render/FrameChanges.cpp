#include "platform/engine/render/FrameChanges.h"

#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/SameCalls.h"
#include "platform/engine/render/StretchedCopies.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TurnedPictures.h"

#include <algorithm>
#include <bit>

namespace engine
{
namespace
{

uint64_t mixed(uint64_t hash, uint64_t value)
{
    return (hash ^ value) * 0x100000001b3ull + (hash >> 29);
}

uint64_t hashOf(const DrawCall& call, const SDL_Rect& clip)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const int value : {static_cast<int>(call.kind), call.source.x, call.source.y, call.source.width,
                            call.source.height, call.place.x, call.place.y, call.place.width, call.place.height, clip.x,
                            clip.y, clip.w, clip.h, int{call.color.r} << 16 | call.color.g << 8 | call.color.b,
                            int{call.opacity} << 2 | int{call.mirrored} << 1 | int{call.opaque}})
        hash = mixed(hash, static_cast<uint32_t>(value));
    hash = mixed(mixed(hash, call.textureNumber), std::bit_cast<uint64_t>(call.degrees));
    for (const DrawCall::Vertex& corner : call.corners)
        for (const float value : {corner.place.x, corner.place.y, corner.inTexture.x, corner.inTexture.y})
            hash = mixed(hash, std::bit_cast<uint32_t>(value));
    return hash;
}

int64_t areaOf(const SDL_Rect& rect)
{
    return int64_t{rect.w} * rect.h;
}

SDL_Rect grown(const SDL_Rect& rect, int by)
{
    return {rect.x - by, rect.y - by, rect.w + 2 * by, rect.h + 2 * by};
}
} // namespace

// Two frames agree at a pixel where the calls that touch it, each under its clip, are the same in the same order.
// Matching the calls of the two frames in order, as many as can be, leaves the calls that went or came; the pixels
// that they touch are all that may differ.
std::optional<FrameChanges::Made> FrameChanges::redraw(std::span<const DrawCall> calls, const SDL_Rect& frameNow,
                                                       const std::function<void(const DrawCall&)>& make)
{
    const bool comparable = known && SDL_RectEquals(&frameNow, &frame);
    takeFrame(calls, frameNow);
    if (!comparable || !findChanges())
        return std::nullopt;
    if (areas.empty())
        return Made{};
    if (!keepsPixels)
        return std::nullopt;
    const int64_t covered = joinAreas();
    if (covered * 100 > areaOf(frame) * kMostPercentOfFrame)
        return std::nullopt;
    // Without a still, all the pictures under the areas are drawn again there, the page's large ones stretched anew
    // over each area; now and then the frame is made whole instead, for the stills to keep one.
    const Stills::Start start = stills.useStillFor(calls, frame);
    const uint64_t number = clock.work();
    if (start.pixels)
        lastWithAStill = number;
    else if (number - lastWithAStill >= kFramesWithoutAStill)
    {
        lastWithAStill = number;
        return std::nullopt;
    }
    return Made{.calls = makeChangedAreas(make, start), .pixels = covered};
}

void FrameChanges::takeFrame(std::span<const DrawCall> calls, const SDL_Rect& frameNow)
{
    frame = clipAtEnd = frameNow;
    std::swap(before, now);
    now.clear();
    take(calls, 0, now);
    known = true;
}

void FrameChanges::madeOver(std::span<const DrawCall> calls)
{
    if (known)
        take(calls, callsTaken, now);
}

void FrameChanges::take(std::span<const DrawCall> calls, size_t firstIndex, std::vector<Drawn>& into)
{
    for (size_t index = firstIndex; const DrawCall& call : calls)
    {
        ++index;
        if (call.kind == DrawCall::Kind::Clip)
        {
            clipAtEnd = placeOf(call);
            continue;
        }
        // A clear ignores the clip.
        const bool clears = call.kind == DrawCall::Kind::Clear;
        Drawn drawn{.call = call, .index = index - 1, .clip = clears ? frame : clipAtEnd};
        const bool turned = call.kind == DrawCall::Kind::Picture && TurnedPictures::isTurned(call);
        SDL_Rect reach = clears ? frame : turned ? TurnedPictures::reachAsSdlTurns(call) : reachOf(call);
        if (!SDL_IntersectRect(&reach, &drawn.clip, &reach) || !SDL_IntersectRect(&reach, &frame, &drawn.reach))
            continue;
        drawn.turnedHere = keepsPixels && turning.turnsHere(call);
        drawn.wholeInAnArea = keepsPixels && call.kind == DrawCall::Kind::Picture && !turned &&
                              !StretchedCopies::showsAlikeUnderEveryClip(call);
        drawn.hash = hashOf(call, drawn.clip);
        into.push_back(drawn);
    }
    callsTaken = firstIndex + calls.size();
}

bool FrameChanges::isSame(const Drawn& one, const Drawn& other)
{
    return one.hash == other.hash && !one.turnedHere && !other.turnedHere && SDL_RectEquals(&one.clip, &other.clip) &&
           isTheSameCall(one.call, other.call);
}

// The calls of the frame before and of this one are matched in order, the fewest left unmatched (Myers's way of
// comparing two sequences), after the runs that agree at the start and at the end. False where too many differ.
bool FrameChanges::findChanges()
{
    areas.clear();
    size_t first = 0;
    while (first < before.size() && first < now.size() && isSame(before[first], now[first]))
        ++first;
    size_t wasEnd = before.size();
    size_t isEnd = now.size();
    while (wasEnd > first && isEnd > first && isSame(before[wasEnd - 1], now[isEnd - 1]))
        --wasEnd, --isEnd;
    const std::span<const Drawn> was(before.begin() + static_cast<ptrdiff_t>(first), wasEnd - first);
    const std::span<const Drawn> is(now.begin() + static_cast<ptrdiff_t>(first), isEnd - first);
    const int wasCount = static_cast<int>(was.size());
    const int isCount = static_cast<int>(is.size());
    const int most = static_cast<int>(std::min(was.size() + is.size(), kMostChangedCalls));
    const int middle = most + 1;
    std::vector<int>& furthest = reachedNow;
    furthest.assign(static_cast<size_t>(2 * most + 3), 0);
    for (int changed = 0; changed <= most; ++changed)
    {
        if (reached.size() <= static_cast<size_t>(changed))
            reached.emplace_back();
        reached[changed] = furthest;
        for (int diagonal = -changed; diagonal <= changed; diagonal += 2)
        {
            const bool fromAbove = diagonal == -changed || (diagonal != changed && furthest[middle + diagonal - 1] <
                                                                                       furthest[middle + diagonal + 1]);
            int x = fromAbove ? furthest[middle + diagonal + 1] : furthest[middle + diagonal - 1] + 1;
            int y = x - diagonal;
            while (x < wasCount && y < isCount && isSame(was[x], is[y]))
                ++x, ++y;
            furthest[middle + diagonal] = x;
            if (x >= wasCount && y >= isCount)
            {
                walkBack(changed, was, is);
                return true;
            }
        }
    }
    return false;
}

// From the end back to the start, each step off the diagonal is a call that went or came.
void FrameChanges::walkBack(int changes, std::span<const Drawn> was, std::span<const Drawn> is)
{
    const int middle = static_cast<int>(reached.front().size() - 1) / 2;
    int x = static_cast<int>(was.size());
    int y = static_cast<int>(is.size());
    for (int changed = changes; changed > 0; --changed)
    {
        const std::vector<int>& furthest = reached[changed];
        const int diagonal = x - y;
        const bool fromAbove = diagonal == -changed || (diagonal != changed && furthest[middle + diagonal - 1] <
                                                                                   furthest[middle + diagonal + 1]);
        const int fromDiagonal = fromAbove ? diagonal + 1 : diagonal - 1;
        x = furthest[middle + fromDiagonal];
        y = x - fromDiagonal;
        areas.push_back(fromAbove ? is[y].reach : was[x].reach);
    }
}

// Near areas are joined, so that no two overlap; beyond the most areas, those that grow least by it; and an area that
// touches a picture to be made whole in one area takes in all of its reach, so that the area's clip cuts it as the
// frame made whole does. Returns the pixels that they cover, or the frame's where there are far too many.
int64_t FrameChanges::joinAreas()
{
    const auto joinNear = [this] {
        for (bool joined = true; joined;)
        {
            joined = false;
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j)
                    if (const SDL_Rect around = grown(areas[i], kNear); SDL_HasIntersection(&around, &areas[j]))
                    {
                        SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
                        areas.erase(areas.begin() + static_cast<ptrdiff_t>(j--));
                        joined = true;
                    }
        }
    };
    joinNear();
    if (areas.size() > kMostAreasBeforeWhole)
        return areaOf(frame);
    while (areas.size() > kAreasJoinedDownTo)
    {
        std::pair<size_t, size_t> cheapest{0, 1};
        int64_t leastGrowth = INT64_MAX;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
            {
                SDL_Rect both;
                SDL_UnionRect(&areas[i], &areas[j], &both);
                if (const int64_t growth = areaOf(both) - areaOf(areas[i]) - areaOf(areas[j]); growth < leastGrowth)
                    std::tie(leastGrowth, cheapest) = std::pair(growth, std::pair(i, j));
            }
        SDL_UnionRect(&areas[cheapest.first], &areas[cheapest.second], &areas[cheapest.first]);
        areas.erase(areas.begin() + static_cast<ptrdiff_t>(cheapest.second));
        joinNear();
    }
    const auto takeInWholePictures = [this] {
        bool grew = false;
        for (SDL_Rect& area : areas)
            for (const Drawn& drawn : now)
                if (drawn.wholeInAnArea && SDL_HasIntersection(&drawn.reach, &area) && !isInside(drawn.reach, area))
                {
                    SDL_UnionRect(&area, &drawn.reach, &area);
                    grew = true;
                }
        return grew;
    };
    while (takeInWholePictures())
        joinNear();
    int64_t covered = 0;
    for (const SDL_Rect& area : areas)
        covered += areaOf(area);
    return covered;
}

// Each area apart, what the still holds there and the calls after it that touch it, clipped to it; what a clear
// clears there is filled black.
size_t FrameChanges::makeChangedAreas(const std::function<void(const DrawCall&)>& make,
                                      const Stills::Start& start) const
{
    size_t made = 0;
    for (const SDL_Rect& area : areas)
    {
        SDL_Rect clipInForce = area;
        make({.kind = DrawCall::Kind::Clip, .place = recordable(area)});
        if (start.pixels)
            make({.kind = DrawCall::Kind::Picture,
                  .texture = start.pixels,
                  .textureNumber = Uploads::numberOf(start.pixels),
                  .source = recordable(area),
                  .place = recordable(area),
                  .opaque = true});
        for (const Drawn& drawn : now)
        {
            SDL_Rect clip;
            if (drawn.index < start.calls || !SDL_HasIntersection(&drawn.reach, &area) ||
                !SDL_IntersectRect(&drawn.clip, &area, &clip))
                continue;
            if (!SDL_RectEquals(&clip, &clipInForce))
                make({.kind = DrawCall::Kind::Clip, .place = recordable(clipInForce = clip)});
            if (drawn.call.kind == DrawCall::Kind::Clear)
                make({.kind = DrawCall::Kind::Fill, .place = recordable(area), .color = kBlack, .opacity = 255});
            else
                make(drawn.call);
            ++made;
        }
    }
    make({.kind = DrawCall::Kind::Clip, .place = recordable(clipAtEnd)});
    return made;
}
} // namespace engine
