/*
 * Keeps a map of pixels and a count of their bytes in step: reading makes room first and then adds
 * to both, while eviction and forgetting take from both.
 */
#include "platform/engine/render/ReadBacks.h"

#include "platform/engine/render/DrawnInto.h"

#include <algorithm>

namespace engine
{
ReadBacks::Pixels ReadBacks::readOnce(SDL_Texture* texture, uint64_t number, const SDL_Rect& part, uint32_t format)
{
    const uint64_t now = clock.work();
    const Key key{{number, part.x, part.y, part.w, part.h}, format};
    if (const auto found = kept.find(key); found != kept.end())
    {
        found->second.lastUse = now;
        return found->second.pixels;
    }
    const size_t adding = size_t{4} * part.w * part.h;
    // The map cannot be empty here, as a part that fits alone exceeds the budget only together
    // with bytes already kept. At 64 MB, a 4096 x 4096 part fits exactly, once keptBytes is 0.
    while (adding <= mostBytes && keptBytes + adding > mostBytes)
    {
        const auto least = std::ranges::min_element(kept, {}, [](const auto& one) { return one.second.lastUse; });
        keptBytes -= size_t{4} * least->second.pixels->size();
        kept.erase(least);
    }
    Kept& read = kept[key];
    read.lastUse = now;
    read.pixels = std::make_shared<const std::vector<uint32_t>>(
        adding <= mostBytes ? DrawnInto::pixelsOf(uploads, texture, part, format) : std::vector<uint32_t>{});
    // Counted from the pixels held rather than from `adding`, so an entry without pixels adds
    // nothing and later subtracts nothing.
    keptBytes += size_t{4} * read.pixels->size();
    return read.pixels;
}

bool ReadBacks::forget(uint64_t number)
{
    bool found = false;
    // The format left at 0 sorts lowest, so no format is passed over.
    for (auto read = kept.lower_bound({TexturePart::firstOf(number)});
         read != kept.end() && read->first.part.number == number; found = true)
    {
        keptBytes -= size_t{4} * read->second.pixels->size();
        read = kept.erase(read);
    }
    return found;
}
} // namespace engine
