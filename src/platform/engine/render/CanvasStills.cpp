// Stills of the frame after a run of calls that stays the same from frame to frame, and frames begun from them.
#include "platform/engine/render/Canvas.h"

#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/SameCalls.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>

namespace engine
{
// A frame begins from the longest still whose calls it begins with. Copying the frame back costs about as much as an
// opaque picture over all of it, so a still is kept only of calls that cover more pixels than that.
void Canvas::drawFromStill(std::span<const DrawCall> calls)
{
    size_t same = 0;
    while (same < calls.size() && same < lastCalls.size() && isTheSameCall(calls[same], lastCalls[same]))
        ++same;
    const SDL_Rect whole = toSdl(frame);
    Still* from = nullptr;
    for (Still& still : stills)
        if (still.pixels && !still.made.empty() && still.made.size() <= calls.size() &&
            (!from || still.made.size() > from->made.size()) && still.width == whole.w && still.height == whole.h &&
            std::equal(still.made.begin(), still.made.end(), calls.begin(), isTheSameCall) &&
            !Texture::isAnyGoneSince(still.texturesGone, still.textures) && holdsSdlsTurns(still.made))
            from = &still;
    const size_t begin = from ? from->made.size() : 0;
    callsMade = calls.size() - begin;
    if (from)
    {
        from->lastUse = ++stillFrames;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, from->pixels, nullptr, nullptr);
        // What the calls left out leave behind: the clip in force, and the turns they keep.
        const DrawCall* lastClip = nullptr;
        for (const DrawCall& call : calls.first(begin))
            if (call.kind == DrawCall::Kind::Clip)
                lastClip = &call;
            else if (isTurnedHere(call))
                keepsItsTurn(call, sourceOf(call));
        if (lastClip)
            execute(*lastClip);
    }
    // Where the calls differ from frame to frame at several places by turns, a still is kept before the first of
    // them, so that it holds in every frame: a new one where they stayed the same twice, and a longer one where they
    // stayed so for a second. The shorter one stays beside it, for when the calls after it change again. A frame that
    // stayed the same whole twice, such as a box that has popped in and stands still, changes nowhere by turns, and is
    // kept whole at once.
    size_t steady = same;
    for (const size_t before : recentSame)
        steady = std::min(steady, before);
    const size_t lastSame = recentSame[(sameCounted + recentSame.size() - 1) % recentSame.size()];
    recentSame[sameCounted++ % recentSame.size()] = same;
    const bool standsStill = same == calls.size() && calls.size() == lastCalls.size() && lastSame == lastCalls.size();
    const size_t stillFor = standsStill ? calls.size() : from ? steady : std::min(same, lastSame);
    int64_t covered = 0;
    size_t keepAt = calls.size() + 1;
    if (stillFor > begin)
    {
        for (const DrawCall& call : calls.first(stillFor))
            if (SDL_Rect reach = reachOf(call), shown;
                call.kind != DrawCall::Kind::Clear && SDL_IntersectRect(&reach, &whole, &shown))
                covered += int64_t{shown.w} * shown.h;
        if (covered > int64_t{whole.w} * whole.h)
            keepAt = stillFor;
    }
    // In place of one of this page that no longer holds, or else of the one drawn from least lately; never of this
    // frame's.
    const auto keep = [&](std::span<const DrawCall> made) {
        // Its calls up to the first picture or fill, the page's background, are this frame's.
        const auto isOfThisPage = [&](const Still& still) {
            const auto background = std::ranges::find_if(still.made, [](const DrawCall& call) {
                return call.kind != DrawCall::Kind::Clear && call.kind != DrawCall::Kind::Clip;
            });
            const auto count = std::distance(still.made.begin(), background);
            return background != still.made.end() && static_cast<size_t>(count) < calls.size() &&
                   std::equal(still.made.begin(), background + 1, calls.begin(), isTheSameCall);
        };
        if (!holdsSdlsTurns(made))
            return;
        Still* into = nullptr;
        for (Still& still : stills)
            if (&still != from && (!into || std::pair(!isOfThisPage(still), still.lastUse) <
                                                std::pair(!isOfThisPage(*into), into->lastUse)))
                into = &still;
        keepStill(*into, made);
    };
    for (size_t i = begin; i < calls.size(); ++i)
    {
        if (i == keepAt)
            keep(calls.first(i));
        execute(calls[i]);
    }
    if (keepAt == calls.size())
        keep(calls);
    lastCalls.assign(calls.begin(), calls.end());
}

void Canvas::keepStill(Still& still, std::span<const DrawCall> calls)
{
    const SDL_Rect whole = toSdl(frame);
    still.made.clear();
    if (!still.pixels || still.width != whole.w || still.height != whole.h)
    {
        if (still.pixels)
            SDL_DestroyTexture(still.pixels);
        const uint32_t format =
            memory ? memory->format->format : SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
        still.pixels = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, whole.w, whole.h);
        still.width = whole.w;
        still.height = whole.h;
        if (!still.pixels)
            return;
        SDL_SetTextureBlendMode(still.pixels, SDL_BLENDMODE_NONE);
    }
    uint32_t format = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(still.pixels, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(still.pixels, nullptr, &pixels, &pitch) != 0)
        return;
    const bool read = SDL_RenderReadPixels(renderer, nullptr, format, pixels, pitch) == 0;
    SDL_UnlockTexture(still.pixels);
    if (!read)
        return;
    still.made.assign(calls.begin(), calls.end());
    still.lastUse = ++stillFrames;
    still.texturesGone = Texture::texturesGone();
    still.textures.clear();
    for (const DrawCall& call : calls)
        if (call.texture)
            still.textures.push_back(call.texture);
    std::ranges::sort(still.textures);
    // clang 14 cannot compile std::ranges::unique over this library's vector.
    still.textures.erase(std::unique(still.textures.begin(), still.textures.end()), still.textures.end());
}
} // namespace engine
