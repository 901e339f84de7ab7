/*
 * Blends faded pictures straight into the frame's pixels from copies kept in memory. A draw first
 * checks that it can match SDL, then finds or reads back the picture's part and blends what the
 * clip leaves of it. Copies are keyed by texture number and part, and the least recently used make
 * room for new ones.
 */
#include "platform/engine/render/FadedCopies.h"

#include "platform/engine/render/Blend.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>

namespace engine
{
bool FadedCopies::draw(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& place, uint8_t opacity,
                       SDL_Surface* frame)
{
    uint32_t format = 0;
    if (part.w != place.w || part.h != place.h || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        !blendsAsSdl(format, opacity))
        return false;
    const std::optional<FramePixels> into = framePixelsOf(uploads.getRenderer(), frame, place);
    if (!into)
        return false;
    const SDL_Rect& area = into->area;
    // Wholly clipped away counts as drawn, so nothing is read back for it.
    if (SDL_RectEmpty(&area))
        return true;
    const Kept& kept = keptOf(texture, part);
    if (kept.pixels.empty())
        return false;
    // Skips what the clip cut off: with the place at 10,20, the area at 15,22 and a part 100 wide,
    // it starts 2 * 100 + 5 = 205 pixels in.
    blendCopy(kept.pixels.data() + static_cast<ptrdiff_t>(area.y - place.y) * part.w + (area.x - place.x), part.w,
              into->pixels + static_cast<ptrdiff_t>(area.y) * into->pitch + area.x, into->pitch, area.w, area.h,
              opacity);
    return true;
}

const FadedCopies::Kept& FadedCopies::keptOf(SDL_Texture* texture, const SDL_Rect& part)
{
    const Key key{Uploads::numberOf(texture), part.x, part.y, part.w, part.h};
    auto found = pictures.find(key);
    if (found == pictures.end())
    {
        const size_t adding = size_t{4} * part.w * part.h;
        while (!pictures.empty() && keptBytes + adding > kMostBytes)
        {
            const auto least =
                std::ranges::min_element(pictures, {}, [](const auto& one) { return one.second.lastUse; });
            keptBytes -= 4 * least->second.pixels.size();
            pictures.erase(least);
        }
        Kept kept;
        // A part over the limit, or one that cannot be read, is kept with no pixels, so later
        // draws return false without trying again.
        if (adding <= kMostBytes)
            kept.pixels = DrawnInto::pixelsOf(uploads, texture, part);
        keptBytes += 4 * kept.pixels.size();
        found = pictures.emplace(key, std::move(kept)).first;
    }
    found->second.lastUse = clock.work();
    return found->second;
}

void FadedCopies::forget(uint64_t texture)
{
    // Relies on keys being ordered by texture number first, which puts all parts of one texture
    // side by side.
    for (auto kept = pictures.lower_bound({texture}); kept != pictures.end() && kept->first.texture == texture;)
    {
        keptBytes -= 4 * kept->second.pixels.size();
        kept = pictures.erase(kept);
    }
}
} // namespace engine
