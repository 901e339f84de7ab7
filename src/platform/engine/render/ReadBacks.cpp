#include "platform/engine/render/ReadBacks.h"

#include "platform/engine/render/DrawnInto.h"

#include <algorithm>

namespace engine
{
std::span<const uint32_t> ReadBacks::of(SDL_Texture* texture, const SDL_Rect& part, uint32_t format)
{
    const uint64_t now = clock.work();
    const Key key{{Uploads::numberOf(texture), part.x, part.y, part.w, part.h}, format};
    if (const auto found = kept.find(key); found != kept.end())
    {
        found->second.lastUse = now;
        return found->second.pixels;
    }
    const size_t adding = size_t{4} * part.w * part.h;
    while (adding <= mostBytes && keptBytes + adding > mostBytes)
    {
        const auto least = std::ranges::min_element(kept, {}, [](const auto& one) { return one.second.lastUse; });
        keptBytes -= size_t{4} * least->second.pixels.size();
        kept.erase(least);
    }
    Kept& read = kept[key];
    read.lastUse = now;
    if (adding <= mostBytes)
        read.pixels = DrawnInto::pixelsOf(uploads, texture, part, format);
    keptBytes += size_t{4} * read.pixels.size();
    return read.pixels;
}

bool ReadBacks::forget(uint64_t texture)
{
    bool found = false;
    for (auto read = kept.lower_bound({{texture}}); read != kept.end() && read->first.part.texture == texture;
         found = true)
    {
        keptBytes -= size_t{4} * read->second.pixels.size();
        read = kept.erase(read);
    }
    return found;
}
} // namespace engine
