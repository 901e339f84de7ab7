#include "platform/engine/render/StretchedCopies.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/render/Stretch.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TurnedPictures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>

namespace engine
{
namespace
{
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
    inBands(height, std::max(1, kLeastPixelsInABandOfLookUps / std::max(1, width)), std::cref(tintRows));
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
    scratches.clear();
    uploads.stopTelling(*this);
}

// The software renderer stretches a scaled picture into a scratch surface of the place's size at every drawing, and
// blends that; before turning a picture it draws it into one likewise, unless it can turn it directly. A kept copy of
// that surface gives the same pixels without the work. Where the clip cuts a scaled picture inside the target, SDL
// takes only the source pixels that lie entirely behind the part that shows and stretches those over it: a panel's
// centre of two pixels shows one of them flat, or nothing, and a part of a sheet may show its neighbour. Where the
// target's edge cuts it, SDL stretches all of it, also what lies beyond. Such a picture, with no kept copy, is
// stretched here over the part that shows alone, to the pixels that it shows uncut; so is a large one drawn at a size
// that is not kept, such as a panel's middle in a piece of a growing box, over the helper threads where SDL would
// stretch it on the drawing thread alone.
StretchedCopies::Drawing StretchedCopies::prepareDrawing(const DrawCall& call, const SDL_Rect& clipArea)
{
    const SDL_Rect source = sourceOf(call);
    const SDL_Rect place = placeOf(call);
    Drawing asItIs{
        .texture = call.texture, .number = call.textureNumber, .source = source, .place = place, .opaque = call.opaque};
    const Source from{call.texture, call.textureNumber, source};
    const bool turned = TurnedPictures::isTurned(call);
    const bool scaled = source.w != place.w || source.h != place.h;
    if (turned ? TurnedPictures::isTurnedBySdlAsItIs(call.texture, source, place)
               : !scaled || !SDL_HasIntersection(&place, &clipArea))
        return asItIs;
    // A turned copy is tinted after turning.
    const Look look{call.opaque, turned ? SDL_Color{255, 255, 255, 255}
                                        : SDL_Color{call.color.r, call.color.g, call.color.b, call.opacity}};
    const uint32_t format = turned ? TurnedPictures::kFormatSdlTurnsFrom : uint32_t{SDL_PIXELFORMAT_UNKNOWN};
    if (const Copy copy = findOrKeep(from, place.w, place.h, format, look); copy.pixels)
        return {.texture = copy.pixels,
                .number = copy.number,
                .source = {0, 0, place.w, place.h},
                .place = place,
                .opaque = copy.opaque,
                .tinted = copy.tinted};
    SDL_Rect shows;
    const bool large = int64_t{place.w} * place.h >= kLeastStretchHere;
    if (turned || !(large || !isInside(place, clipArea)) || !SDL_IntersectRect(&place, &clipArea, &shows))
        return asItIs;
    const Drawing once = stretchVisiblePart(from, place, shows, look);
    return once.texture ? once : asItIs;
}

bool StretchedCopies::showsAlikeUnderEveryClip(const DrawCall& call)
{
    const bool scaled = call.source.width != call.place.width || call.source.height != call.place.height;
    return !scaled || stretchesAsItIs(formatOf(call.texture));
}

bool StretchedCopies::paintsAllThatShows(const DrawCall& call, const SDL_Rect& clipArea)
{
    const SDL_Rect place = placeOf(call);
    return isInside(place, clipArea) || showsAlikeUnderEveryClip(call);
}

StretchedCopies::Copy StretchedCopies::findOrKeep(const Source& from, int width, int height, uint32_t format,
                                                  const Look& look)
{
    const uint64_t now = clock.work();
    const SDL_Rect& part = from.part;
    const uint32_t own = formatOf(from.texture);
    format = format == SDL_PIXELFORMAT_UNKNOWN ? own : format;
    if (!stretchesAsItIs(own) || !stretchesAsItIs(format))
        return {};
    const bool opaque = look.opaque || readWhetherOpaque(from, own);
    const uint32_t tint = uint32_t{look.tint.r} << 16 | uint32_t{look.tint.g} << 8 | look.tint.b;
    const bool tints = opaque && format == own && look.tint.a == 255 && tint != kUntinted;
    const Key key{{from.number, part.x, part.y, part.w, part.h}, width, height, format, tints ? tint : kUntinted};
    if (const auto copy = copies.find(key); copy != copies.end())
    {
        copy->second.drawnAt = now;
        return {copy->second.pixels.get(), copy->second.number, copy->second.opaque, copy->second.tinted};
    }
    const size_t bytes = size_t{4} * width * height;
    if (bytes > kMostBytes || !noteSeen(key))
        return {};
    OwnedTexture pixels = tints ? stretchTinted(from, key) : stretch(from, width, height, format);
    if (!pixels)
        return {};
    while (keptBytes + bytes > kMostBytes)
        drop(std::ranges::min_element(copies, {}, [](const auto& one) { return one.second.drawnAt; }));
    const Copy copy{pixels.get(), Uploads::numberOf(pixels.get()), opaque, tints};
    copies.emplace(key, Kept{std::move(pixels), copy.number, opaque, tints, now});
    keptBytes += bytes;
    return copy;
}

StretchedCopies::Drawing StretchedCopies::stretchVisiblePart(const Source& from, const SDL_Rect& place,
                                                             const SDL_Rect& shows, const Look& look)
{
    const uint32_t own = formatOf(from.texture);
    if (!stretchesAsItIs(own))
        return {};
    const ReadBacks::Pixels read = readBacks.readOnce(from.texture, from.number, from.part, own);
    if (read->empty())
        return {};
    const bool opaque = look.opaque || readWhetherOpaque(from, own);
    const SDL_Rect shown{shows.x - place.x, shows.y - place.y, shows.w, shows.h};
    GrowingTexture& scratch =
        scratches.try_emplace(own, this, GrowingTexture::Kind{own, GrowingTexture::kOwnPicture.access}).first->second;
    SDL_Texture* drawn = scratch.roomFor(uploads, shows.w, shows.h);
    if (!drawn || !stretchHere(drawn, *read, from.part, {place.w, place.h}, shown, own, kUntinted))
        return {};
    return {.texture = drawn,
            .number = Uploads::numberOf(drawn),
            .source = {0, 0, shows.w, shows.h},
            .place = shows,
            .opaque = opaque,
            .once = true};
}

// Stretched over the helper threads, with the tint that SDL would give each pixel.
bool StretchedCopies::stretchHere(SDL_Texture* into, std::span<const uint32_t> read, const SDL_Rect& part,
                                  const SDL_Point& size, const SDL_Rect& shown, uint32_t format, uint32_t tint)
{
    const SDL_Rect written{0, 0, shown.w, shown.h};
    const TextureWrite write(uploads, into, &written);
    if (!write)
        return false;
    stretchLinear(read.data(), part.w, part.h, part.w, write.rows(), size.x, size.y, write.pitch(),
                  {shown.x, shown.y, shown.w, shown.h});
    if (tint != kUntinted)
        tintPixels(write.rows(), shown.w, shown.h, write.pitch(), format, tint);
    return true;
}

OwnedTexture StretchedCopies::stretchTinted(const Source& from, const Key& key)
{
    const ReadBacks::Pixels read = readBacks.readOnce(from.texture, from.number, from.part, key.format);
    if (read->empty())
        return {};
    OwnedTexture copy = uploads.createOwned(key.format, SDL_TEXTUREACCESS_STREAMING, key.toWidth, key.toHeight, this);
    if (!copy || !stretchHere(copy.get(), *read, from.part, {key.toWidth, key.toHeight},
                              {0, 0, key.toWidth, key.toHeight}, key.format, key.tint))
        return {};
    return copy;
}

bool StretchedCopies::readWhetherOpaque(const Source& from, uint32_t format)
{
    const SDL_Rect& part = from.part;
    const Key key{{from.number, part.x, part.y, part.w, part.h}, 0, 0, format};
    if (const auto found = opaqueParts.find(key); found != opaqueParts.end())
        return found->second;
    if (opaqueParts.size() >= kMostSizesSeen)
        opaqueParts.clear();
    const ReadBacks::Pixels pixels = readBacks.readOnce(from.texture, from.number, part, format);
    const uint32_t alpha = alphaMaskOf(format);
    const bool opaque = alpha != 0 && !pixels->empty() &&
                        std::ranges::all_of(*pixels, [alpha](uint32_t pixel) { return (pixel & alpha) == alpha; });
    opaqueParts.emplace(key, opaque);
    return opaque;
}

bool StretchedCopies::forget(uint64_t number)
{
    bool found = false;
    for (auto copy = copies.lower_bound(Key::firstOf(number));
         copy != copies.end() && copy->first.part.number == number; found = true)
        drop(copy++);
    for (auto seen = seenOnce.lower_bound(Key::firstOf(number));
         seen != seenOnce.end() && seen->first.part.number == number; found = true)
        seen = seenOnce.erase(seen);
    for (auto part = opaqueParts.lower_bound(Key::firstOf(number));
         part != opaqueParts.end() && part->first.part.number == number; found = true)
        part = opaqueParts.erase(part);
    return found;
}

// With blending off, a stretched copy onto a target of its own size is the scratch surface that SDL would otherwise
// make at each drawing.
OwnedTexture StretchedCopies::stretch(const Source& from, int width, int height, uint32_t format)
{
    OwnedTexture copy = uploads.createOwned(format, SDL_TEXTUREACCESS_TARGET, width, height, this);
    if (!copy || !DrawnInto(uploads.getRenderer(), copy.get()).drawAsItIs(from.texture, from.part))
        return {};
    return copy;
}

bool StretchedCopies::noteSeen(const Key& key)
{
    if (seenOnce.size() >= kMostSizesSeen)
        seenOnce.clear();
    const uint64_t now = clock.now();
    const auto [seen, isNew] = seenOnce.try_emplace(key, now);
    if (!isNew && (seen->second == now || seen->second == clock.frameBefore()))
    {
        seenOnce.erase(seen);
        return true;
    }
    seen->second = now;
    return false;
}

// The record goes before its texture, whose number the uploads then tell this, which finds nothing.
void StretchedCopies::drop(std::map<Key, Kept>::iterator copy)
{
    keptBytes -= size_t{4} * copy->first.toWidth * copy->first.toHeight;
    const OwnedTexture pixels = std::move(copy->second.pixels);
    copies.erase(copy);
}
} // namespace engine
