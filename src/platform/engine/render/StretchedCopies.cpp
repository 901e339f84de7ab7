#include "platform/engine/render/StretchedCopies.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/Stretch.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>

namespace engine
{
namespace
{
// A picture that changes its size in every frame, such as one that grows into view, would fill the copies with sizes
// never drawn again, so a copy is made only when a size is drawn the second time in a frame or in the next one that
// draws (a frame that is only recorded draws nothing). A box
// that pops in again draws the sizes of its last opening once more, each in one frame only, and makes no copy of them.
constexpr size_t kMostSizesSeen = 4096;

// SDL stretches a picture of four bytes a pixel straight into a surface of its own format; any other is converted
// first, and a copy made here would not have the same pixels.
bool stretchesAsItIs(uint32_t format)
{
    return SDL_BYTESPERPIXEL(format) == 4 && format != SDL_PIXELFORMAT_ARGB2101010;
}

uint32_t alphaMaskOf(uint32_t format)
{
    int bits = 0;
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    return SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) ? alpha : 0;
}

// As SDL tints each pixel of a copy: each colour times the tint's, divided by 255 and rounded down.
void tintPixels(uint32_t* pixels, int width, int height, int pitch, uint32_t format, uint32_t tint)
{
    int bits = 0;
    uint32_t masks[4]{};
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &masks[0], &masks[1], &masks[2], &masks[3]))
        return;
    // For each colour, the table of what each level becomes, and where in the pixel the colour lies.
    std::array<std::array<uint8_t, 256>, 3> tinted{};
    std::array<int, 3> shifts{};
    for (size_t colour = 0; colour < 3; ++colour)
    {
        const uint32_t by = tint >> (16 - 8 * colour) & 0xff;
        for (uint32_t level = 0; level < 256; ++level)
            tinted[colour][level] = static_cast<uint8_t>(level * by / 255);
        shifts[colour] = std::countr_zero(masks[colour]);
    }
    const uint32_t kept = ~(masks[0] | masks[1] | masks[2]);
    const auto tintRows = [&](int first, int past) {
        for (int row = first; row < past; ++row)
            for (uint32_t& pixel : std::span(pixels + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(width)))
            {
                uint32_t result = pixel & kept;
                for (size_t colour = 0; colour < 3; ++colour)
                    result |= uint32_t{tinted[colour][pixel >> shifts[colour] & 0xff]} << shifts[colour];
                pixel = result;
            }
    };
    inBands(height, std::max(1, 50'000 / std::max(1, width)), std::cref(tintRows));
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
                                            uint32_t format, const Look& look, uint64_t frame)
{
    const uint32_t own = formatOf(texture);
    format = format == SDL_PIXELFORMAT_UNKNOWN ? own : format;
    if (!stretchesAsItIs(own) || !stretchesAsItIs(format))
        return {};
    const bool opaque = look.opaque || isOpaque(texture, part, own, frame);
    const uint32_t tint = uint32_t{look.tint.r} << 16 | uint32_t{look.tint.g} << 8 | look.tint.b;
    const bool tints = opaque && format == own && look.tint.a == 255 && tint != kUntinted;
    const Key key{Uploads::numberOf(texture), part.x, part.y, part.w, part.h, width, height, format,
                  tints ? tint : kUntinted};
    if (const auto copy = copies.find(key); copy != copies.end())
    {
        copy->second.second = frame;
        return copy->second.first;
    }
    const size_t bytes = size_t{4} * width * height;
    if (bytes > kMostBytes || !isSeenAgain(key, frame))
        return {};
    Copy copy = tints ? stretchTinted(texture, part, key, frame) : stretch(texture, part, width, height, format);
    if (!copy.pixels)
        return {};
    copy.opaque = opaque;
    copy.tinted = tints;
    while (keptBytes + bytes > kMostBytes)
        drop(std::ranges::min_element(copies, {}, [](const auto& one) { return one.second.second; }));
    copies.emplace(key, std::pair(copy, frame));
    keptBytes += bytes;
    return copy;
}

StretchedCopies::Copy StretchedCopies::window(SDL_Texture* texture, const SDL_Rect& part, int width, int height,
                                              const SDL_Rect& window, const Look& look, uint64_t frame)
{
    const uint32_t own = formatOf(texture);
    if (!stretchesAsItIs(own))
        return {};
    const Source& source = sourceOf(texture, part, own, frame);
    if (source.pixels.empty())
        return {};
    const bool opaque = look.opaque || isOpaque(texture, part, own, frame);
    return {stretchHere(source, part, {width, height}, window, own, kUntinted), opaque};
}

// Stretched over the helper threads into a texture of its own, with the tint that SDL would give each pixel.
SDL_Texture* StretchedCopies::stretchHere(const Source& source, const SDL_Rect& part, const SDL_Point& size,
                                          const SDL_Rect& window, uint32_t format, uint32_t tint)
{
    SDL_Texture* copy = uploads.make(format, SDL_TEXTUREACCESS_STREAMING, window.w, window.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!copy || SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0)
    {
        uploads.destroy(copy);
        return nullptr;
    }
    auto* into = static_cast<uint32_t*>(pixels);
    stretchLinear(source.pixels.data(), part.w, part.h, part.w, into, size.x, size.y, pitch / 4,
                  {window.x, window.y, window.w, window.h});
    if (tint != kUntinted)
        tintPixels(into, window.w, window.h, pitch / 4, format, tint);
    SDL_UnlockTexture(copy);
    return copy;
}

StretchedCopies::Copy StretchedCopies::stretchTinted(SDL_Texture* texture, const SDL_Rect& part, const Key& key,
                                                     uint64_t frame)
{
    const Source& source = sourceOf(texture, part, key.format, frame);
    if (source.pixels.empty())
        return {};
    return {stretchHere(source, part, {key.toWidth, key.toHeight}, {0, 0, key.toWidth, key.toHeight}, key.format,
                        key.tint)};
}

bool StretchedCopies::isOpaque(SDL_Texture* texture, const SDL_Rect& part, uint32_t format, uint64_t frame)
{
    const Key key{Uploads::numberOf(texture), part.x, part.y, part.w, part.h, 0, 0, format};
    if (const auto found = opaqueParts.find(key); found != opaqueParts.end())
        return found->second;
    if (opaqueParts.size() >= kMostSizesSeen)
        opaqueParts.clear();
    const std::vector<uint32_t>& pixels = sourceOf(texture, part, format, frame).pixels;
    const uint32_t alpha = alphaMaskOf(format);
    const bool opaque = alpha != 0 && !pixels.empty() &&
                        std::ranges::all_of(pixels, [alpha](uint32_t pixel) { return (pixel & alpha) == alpha; });
    opaqueParts.emplace(key, opaque);
    return opaque;
}

const StretchedCopies::Source& StretchedCopies::sourceOf(SDL_Texture* texture, const SDL_Rect& part, uint32_t format,
                                                         uint64_t frame)
{
    const Key key{Uploads::numberOf(texture), part.x, part.y, part.w, part.h, 0, 0, format};
    if (const auto found = sources.find(key); found != sources.end())
    {
        found->second.lastUse = frame;
        return found->second;
    }
    const size_t bytes = size_t{4} * part.w * part.h;
    while (!sources.empty() && sourceBytes + bytes > kMostSourceBytes)
    {
        const auto least = std::ranges::min_element(sources, {}, [](const auto& one) { return one.second.lastUse; });
        sourceBytes -= 4 * least->second.pixels.size();
        sources.erase(least);
    }
    Source& source = sources[key];
    source.lastUse = frame;
    if (bytes > kMostSourceBytes)
        return source;
    SDL_Texture* copy = uploads.make(format, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!copy)
        return source;
    source.pixels = DrawnInto(uploads.getRenderer(), copy).copyOf(texture, part, format);
    uploads.destroy(copy);
    sourceBytes += 4 * source.pixels.size();
    return source;
}

void StretchedCopies::forget(uint64_t texture)
{
    for (auto copy = copies.lower_bound({texture}); copy != copies.end() && copy->first.texture == texture;)
        drop(copy++);
    for (auto seen = seenOnce.lower_bound({texture}); seen != seenOnce.end() && seen->first.texture == texture;)
        seen = seenOnce.erase(seen);
    for (auto source = sources.lower_bound({texture}); source != sources.end() && source->first.texture == texture;)
    {
        sourceBytes -= 4 * source->second.pixels.size();
        source = sources.erase(source);
    }
    for (auto part = opaqueParts.lower_bound({texture}); part != opaqueParts.end() && part->first.texture == texture;)
        part = opaqueParts.erase(part);
}

// With blending off, a stretched copy onto a target of its own size is the scratch surface that SDL would otherwise
// make at each drawing.
StretchedCopies::Copy StretchedCopies::stretch(SDL_Texture* texture, const SDL_Rect& part, int width, int height,
                                               uint32_t format)
{
    SDL_Texture* copy = uploads.make(format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy)
        return {};
    bool made = false;
    {
        const DrawnInto into(uploads.getRenderer(), copy);
        const SDL_Rect all{0, 0, width, height};
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        made = SDL_RenderCopy(uploads.getRenderer(), texture, &part, &all) == 0;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (!made)
    {
        uploads.destroy(copy);
        return {};
    }
    return {copy};
}

bool StretchedCopies::isSeenAgain(const Key& key, uint64_t frame)
{
    if (seenOnce.size() >= kMostSizesSeen)
        seenOnce.clear();
    if (frame != drawing)
        drawnBefore = std::exchange(drawing, frame);
    const auto [seen, isNew] = seenOnce.try_emplace(key, frame);
    if (!isNew && (seen->second == frame || seen->second == drawnBefore))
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
