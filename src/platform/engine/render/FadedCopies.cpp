#include "platform/engine/render/FadedCopies.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/PixelChannels.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine
{
namespace
{
using namespace pixels;

// A product of two channels divided by 255 and rounded down, as SDL divides, for every product up to 255 * 255.
template <class Value>
Value divided(Value product)
{
    return (product + 1 + (product >> 8)) >> 8;
}

// Red and blue change places.
uint32_t swapped(uint32_t pixel)
{
    return (pixel & 0xff00ff00) | (pixel >> 16 & 0xff) | (pixel & 0xff) << 16;
}

// SDL fades the picture's cover, takes its channels by that cover, and adds the frame's by the rest, each rounded
// down. The frame's format has no cover, which SDL leaves at nought.
template <bool kRedFirst>
void blendRow(const uint32_t* picture, uint32_t* frame, int width, uint8_t opacity)
{
    int x = 0;
    for (; x + 2 <= width; x += 2)
    {
        Channels from = channelsOf(picture + x);
        if constexpr (kRedFirst)
            from = __builtin_shufflevector(from, from, 2, 1, 0, 3, 6, 5, 4, 7);
        const Channels under = channelsOf(frame + x);
        const Channels cover = divided<Channels>(__builtin_shufflevector(from, from, 3, 3, 3, 3, 7, 7, 7, 7) * opacity);
        const Channels sum = divided<Channels>(from * cover) + divided<Channels>((255 - cover) * under);
        const TwoPixels bytes = __builtin_convertvector(sum, TwoPixels);
        uint32_t pair[2];
        std::memcpy(pair, &bytes, sizeof pair);
        frame[x] = pair[0] & 0xffffff;
        frame[x + 1] = pair[1] & 0xffffff;
    }
    for (; x < width; ++x)
        frame[x] = FadedCopies::blended(kRedFirst ? swapped(picture[x]) : picture[x], frame[x], opacity);
}
} // namespace

uint32_t FadedCopies::blended(uint32_t picture, uint32_t under, uint8_t opacity)
{
    const uint32_t cover = divided((picture >> 24) * opacity);
    uint32_t sum = 0;
    for (const int shift : {0, 8, 16})
        sum |= (divided((picture >> shift & 0xff) * cover) + divided((255 - cover) * (under >> shift & 0xff))) << shift;
    return sum;
}

bool FadedCopies::draw(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& place, const SDL_Rect& visible,
                       uint8_t opacity, SDL_Surface* frame)
{
    uint32_t format = 0;
    if (!blendsInto(frame) || part.w != place.w || part.h != place.h ||
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return false;
    const SDL_Rect whole{0, 0, frame->w, frame->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&place, &visible, &shown) || !SDL_IntersectRect(&shown, &whole, &shown))
        return true;
    const Kept& kept = keptOf(texture, part, format);
    if (kept.pixels.empty())
        return false;
    // What SDL was asked to draw before is drawn first.
    SDL_RenderFlush(uploads.getRenderer());
    blend(kept.pixels.data() + static_cast<ptrdiff_t>(shown.y - place.y) * part.w + (shown.x - place.x), part.w,
          format == SDL_PIXELFORMAT_ABGR8888, shown, opacity, frame);
    return true;
}

void FadedCopies::blend(const uint32_t* pixels, int pitch, bool redFirst, const SDL_Rect& shown, uint8_t opacity,
                        SDL_Surface* frame)
{
    auto* const rows = static_cast<uint8_t*>(frame->pixels);
    const auto blendRows = [&](int first, int past) {
        for (int row = first; row < past; ++row)
        {
            const uint32_t* from = pixels + static_cast<ptrdiff_t>(row) * pitch;
            auto* into =
                reinterpret_cast<uint32_t*>(rows + static_cast<ptrdiff_t>(shown.y + row) * frame->pitch) + shown.x;
            (redFirst ? blendRow<true> : blendRow<false>)(from, into, shown.w, opacity);
        }
    };
    // Blending is quick: below about 200,000 pixels a band, waking a helper costs more than it saves.
    inBands(shown.h, std::max(1, 200'000 / shown.w), std::cref(blendRows));
}

const FadedCopies::Kept& FadedCopies::keptOf(SDL_Texture* texture, const SDL_Rect& part, uint32_t format)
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
        if (adding <= kMostBytes)
            kept.pixels = DrawnInto::pixelsOf(uploads, texture, part, format);
        keptBytes += 4 * kept.pixels.size();
        found = pictures.emplace(key, std::move(kept)).first;
    }
    found->second.lastUse = clock.work();
    return found->second;
}

void FadedCopies::forget(uint64_t texture)
{
    for (auto kept = pictures.lower_bound({texture}); kept != pictures.end() && kept->first.texture == texture;)
    {
        keptBytes -= 4 * kept->second.pixels.size();
        kept = pictures.erase(kept);
    }
}
} // namespace engine
