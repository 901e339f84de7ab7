#include "platform/engine/render/StretchedCopies.h"

#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/Stretch.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <utility>

namespace engine
{
namespace
{
// A picture that changes its size in every frame, such as one that grows into view, would fill the copies with sizes
// never drawn again, so a copy is made only when a size is drawn the second time in a frame or in the next one that
// asks for copies (a frame that is only recorded asks for none). A box that pops in again draws the sizes of its last
// opening once more, each in one frame only, and makes no copy of them.
constexpr size_t kMostSizesSeen = 4096;

// SDL stretches a picture of four bytes a pixel straight into a surface of its own format; any other is converted
// first, and a copy made here would not have the same pixels.
bool stretchesAsItIs(uint32_t format)
{
    return SDL_BYTESPERPIXEL(format) == 4 && format != SDL_PIXELFORMAT_ARGB2101010;
}

uint32_t formatOf(SDL_Texture* texture)
{
    uint32_t format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 ? format
                                                                              : uint32_t{SDL_PIXELFORMAT_UNKNOWN};
}
} // namespace

StretchedCopies::~StretchedCopies()
{
    while (!copies.empty())
        drop(copies.begin());
}

StretchedCopies::Copy StretchedCopies::kept(SDL_Texture* texture, const SDL_Rect& part, int width, int height,
                                            uint32_t format, bool opaque)
{
    const uint64_t frame = clock.work();
    const uint32_t own = formatOf(texture);
    format = format == SDL_PIXELFORMAT_UNKNOWN ? own : format;
    if (!stretchesAsItIs(own) || !stretchesAsItIs(format))
        return {};
    const Key key{Uploads::numberOf(texture), part.x, part.y, part.w, part.h, width, height, format};
    if (const auto copy = copies.find(key); copy != copies.end())
    {
        copy->second.second = frame;
        return copy->second.first;
    }
    const size_t bytes = size_t{4} * width * height;
    if (bytes > kMostBytes || !isSeenAgain(key))
        return {};
    const Copy copy = stretch(texture, part, width, height, format, opaque);
    if (!copy.pixels)
        return {};
    while (keptBytes + bytes > kMostBytes)
        drop(std::ranges::min_element(copies, {}, [](const auto& one) { return one.second.second; }));
    copies.emplace(key, std::pair(copy, frame));
    keptBytes += bytes;
    return copy;
}

StretchedCopies::Copy StretchedCopies::window(SDL_Texture* texture, const SDL_Rect& part, int width, int height,
                                              const SDL_Rect& window, bool opaque)
{
    clock.work();
    const uint32_t own = formatOf(texture);
    if (!stretchesAsItIs(own))
        return {};
    const ReadBack& read = readBackOf(texture, part, own);
    if (read.pixels.empty())
        return {};
    SDL_Texture* copy = uploads.make(own, SDL_TEXTUREACCESS_STREAMING, window.w, window.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!copy || SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0)
    {
        uploads.destroy(copy);
        return {};
    }
    stretchLinear(read.pixels.data(), part.w, part.h, part.w, static_cast<uint32_t*>(pixels), width, height, pitch / 4,
                  {window.x, window.y, window.w, window.h});
    SDL_UnlockTexture(copy);
    return {copy, opaque};
}

const StretchedCopies::ReadBack& StretchedCopies::readBackOf(SDL_Texture* texture, const SDL_Rect& part,
                                                             uint32_t format)
{
    const uint64_t frame = clock.frame();
    const Key key{Uploads::numberOf(texture), part.x, part.y, part.w, part.h, 0, 0, format};
    if (const auto found = readBacks.find(key); found != readBacks.end())
    {
        found->second.lastUse = frame;
        return found->second;
    }
    // A part too large to keep is not read, and leaves the others as they are.
    const size_t bytes = size_t{4} * part.w * part.h;
    while (bytes <= kMostSourceBytes && !readBacks.empty() && readBackBytes + bytes > kMostSourceBytes)
    {
        const auto least = std::ranges::min_element(readBacks, {}, [](const auto& one) { return one.second.lastUse; });
        readBackBytes -= 4 * least->second.pixels.size();
        readBacks.erase(least);
    }
    ReadBack& read = readBacks[key];
    read.lastUse = frame;
    if (bytes > kMostSourceBytes)
        return read;
    read.pixels = DrawnInto::pixelsOf(uploads, texture, part, format);
    readBackBytes += 4 * read.pixels.size();
    return read;
}

void StretchedCopies::forget(uint64_t texture)
{
    for (auto copy = copies.lower_bound({texture}); copy != copies.end() && copy->first.texture == texture;)
        drop(copy++);
    for (auto seen = seenOnce.lower_bound({texture}); seen != seenOnce.end() && seen->first.texture == texture;)
        seen = seenOnce.erase(seen);
    for (auto read = readBacks.lower_bound({texture}); read != readBacks.end() && read->first.texture == texture;)
    {
        readBackBytes -= 4 * read->second.pixels.size();
        read = readBacks.erase(read);
    }
}

// With blending off, a stretched copy onto a target of its own size is the scratch surface that SDL would otherwise
// make at each drawing.
StretchedCopies::Copy StretchedCopies::stretch(SDL_Texture* texture, const SDL_Rect& part, int width, int height,
                                               uint32_t format, bool opaque)
{
    SDL_Texture* copy = uploads.make(format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy)
        return {};
    if (!DrawnInto(uploads.getRenderer(), copy).drawAsItIs(texture, part))
    {
        uploads.destroy(copy);
        return {};
    }
    return {copy, opaque};
}

bool StretchedCopies::isSeenAgain(const Key& key)
{
    if (seenOnce.size() >= kMostSizesSeen)
        seenOnce.clear();
    const uint64_t frame = clock.frame();
    const auto [seen, isNew] = seenOnce.try_emplace(key, frame);
    if (!isNew && (seen->second == frame || seen->second == clock.frameBefore()))
    {
        seenOnce.erase(seen);
        return true;
    }
    seen->second = frame;
    return false;
}

void StretchedCopies::drop(std::map<Key, std::pair<Copy, uint64_t>>::iterator copy)
{
    keptBytes -= size_t{4} * copy->first.toWidth * copy->first.toHeight;
    SDL_Texture* pixels = copy->second.first.pixels;
    copies.erase(copy);
    uploads.destroy(pixels);
}
} // namespace engine
