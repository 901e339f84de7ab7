#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace engine
{
namespace
{
int currentRenderer = 1;
size_t goneUploads = 0;

// The textures that went, in order; beyond so many, only their number.
constexpr size_t kMostGoneNamed = 4096;
struct Gone
{
    std::vector<SDL_Texture*> named;
    size_t before = 0;

    void add(SDL_Texture* texture)
    {
        if (named.size() >= kMostGoneNamed)
        {
            before += named.size();
            named.clear();
        }
        named.push_back(texture);
    }
};

Gone& gone()
{
    static auto* const shared = new Gone; // textures may go while static objects are destroyed
    return *shared;
}

struct CopyKey
{
    SDL_Texture* of = nullptr;
    int x = 0, y = 0, width = 0, height = 0, toWidth = 0, toHeight = 0;
    uint32_t format = 0;

    auto fields() const { return std::tie(of, x, y, width, height, toWidth, toHeight, format); }
    bool operator<(const CopyKey& other) const { return fields() < other.fields(); }
};

struct Copy
{
    Texture::Stretched stretched;
    uint64_t lastUse;
};

// A picture that changes its size in every frame, such as one that grows into view, would fill the copies with sizes
// never drawn again, so a copy is made only when a size is drawn the second time in a frame or in the one after. A box
// that pops in again draws the sizes of its last opening once more, each in one frame only, and makes no copy of them.
constexpr size_t kMostSizesSeen = 4096;
uint64_t framesMade = 0;
// Also those that could not be read.
constexpr size_t kMostPicturesTurned = 64;

struct Copies
{
    std::map<CopyKey, Copy> kept;
    std::map<CopyKey, Texture::Turned> turned;
    // The sizes drawn once, and the frame in which each was.
    std::map<CopyKey, uint64_t> seenOnce;
    size_t bytes = 0;
    uint64_t uses = 0;

    void erase(std::map<CopyKey, Copy>::iterator copy)
    {
        bytes -= size_t{4} * copy->first.toWidth * copy->first.toHeight;
        SDL_DestroyTexture(copy->second.stretched.pixels);
        kept.erase(copy);
    }

    void dropLeastRecent()
    {
        erase(std::ranges::min_element(kept, {}, [](const auto& copy) { return copy.second.lastUse; }));
    }

    void dropLeastRecentTurn()
    {
        const auto turn = std::ranges::min_element(turned, {}, [](const auto& one) { return one.second.lastUse; });
        if (turn->second.shown)
            SDL_DestroyTexture(turn->second.shown);
        turned.erase(turn);
    }

    void dropAllOf(SDL_Texture* texture)
    {
        for (auto copy = kept.lower_bound({texture}); copy != kept.end() && copy->first.of == texture;)
            erase(copy++);
        for (auto seen = seenOnce.lower_bound({texture}); seen != seenOnce.end() && seen->first.of == texture;)
            seen = seenOnce.erase(seen);
        for (auto turn = turned.lower_bound({texture}); turn != turned.end() && turn->first.of == texture;)
        {
            if (turn->second.shown)
                SDL_DestroyTexture(turn->second.shown);
            turn = turned.erase(turn);
        }
    }

    static size_t bytesOf(const Texture::Turned& turned)
    {
        return size_t{4} * (turned.pixels.size() + static_cast<size_t>(turned.shownWidth) * turned.shownHeight);
    }

    size_t turnedBytes() const
    {
        size_t all = 0;
        for (const auto& [key, turn] : turned)
            all += bytesOf(turn);
        return all;
    }

    bool isSeenTwice(const CopyKey& key)
    {
        if (seenOnce.size() >= kMostSizesSeen)
            seenOnce.clear();
        const auto [seen, isNew] = seenOnce.try_emplace(key, framesMade);
        if (!isNew && framesMade - seen->second <= 1)
        {
            seenOnce.erase(seen);
            return true;
        }
        seen->second = framesMade;
        return false;
    }
};

Copies& copies()
{
    static auto* shared = new Copies;
    return *shared;
}

// SDL stretches a picture of four bytes a pixel straight into a surface of its own format; any other is converted
// first, and a copy made here would not have the same pixels.
bool stretchesAsItIs(uint32_t format)
{
    return SDL_BYTESPERPIXEL(format) == 4 && format != SDL_PIXELFORMAT_ARGB2101010;
}

// Read back once, while the copy is the target.
bool hasNoClearPixel(SDL_Renderer* renderer, int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0 &&
           std::ranges::all_of(pixels, [](uint32_t pixel) { return pixel >> 24 == 0xff; });
}

// With blending off, a stretched copy onto a target of its own size is the scratch surface that SDL would otherwise
// make at each drawing.
Texture::Stretched stretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& part, int width, int height,
                           uint32_t format)
{
    SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy)
        return {};
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    const SDL_Rect whole{0, 0, width, height};
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const bool made = SDL_RenderCopy(renderer, texture, &part, &whole) == 0;
    const bool opaque = made && hasNoClearPixel(renderer, width, height);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, target);
    if (!made)
    {
        SDL_DestroyTexture(copy);
        return {};
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    return {copy, opaque};
}

// Most pictures have a clear corner, so the look ends at once; the backgrounds are read whole, once.
bool hasNoClearPixel(SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0)
        return !SDL_HasColorKey(surface);
    if (format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y)
    {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        opaque = std::all_of(row, row + surface->w,
                             [mask = format->Amask](uint32_t pixel) { return (pixel & mask) == mask; });
    }
    SDL_UnlockSurface(surface);
    return opaque;
}
} // namespace

Picture Texture::whole(SDL_Surface* surface, Remake remake)
{
    if (!surface)
        return {};
    const Rect region(0, 0, surface->w, surface->h);
    return {std::make_shared<Texture>(surface, std::move(remake)), region};
}

Texture::Texture(SDL_Surface* surface, Remake remake)
    : surface(surface), remake(std::move(remake)), size(surface->w, surface->h), opaque(hasNoClearPixel(surface))
{
}

Texture::~Texture()
{
    SDL_FreeSurface(surface);
    if (uploaded && uploadedTo == currentRenderer)
    {
        copies().dropAllOf(uploaded);
        ++goneUploads;
        gone().add(uploaded);
        SDL_DestroyTexture(uploaded);
    }
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer)
{
    // The pixels are kept only until they are uploaded. Parts of the picture were taken by their place in it, so
    // pixels of another size are not used.
    if (!surface && uploadedTo != currentRenderer && remake)
    {
        SDL_Surface* again = remake();
        if (again && Size(again->w, again->h) == size)
            surface = again;
        else
            SDL_FreeSurface(again);
    }
    if (surface)
    {
        uploaded = SDL_CreateTextureFromSurface(renderer, surface);
        uploadedTo = currentRenderer;
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
        SDL_FreeSurface(std::exchange(surface, nullptr));
    }
    return uploadedTo == currentRenderer ? uploaded : nullptr;
}

Texture::Stretched Texture::stretched(SDL_Renderer* renderer, SDL_Texture* uploaded, const SDL_Rect& part, int width,
                                      int height, uint32_t format)
{
    uint32_t own = 0;
    if (SDL_QueryTexture(uploaded, &own, nullptr, nullptr, nullptr) != 0 || !stretchesAsItIs(own))
        return {};
    format = format == SDL_PIXELFORMAT_UNKNOWN ? own : format;
    if (!stretchesAsItIs(format))
        return {};
    Copies& all = copies();
    const CopyKey key{uploaded, part.x, part.y, part.w, part.h, width, height, format};
    if (const auto kept = all.kept.find(key); kept != all.kept.end())
    {
        kept->second.lastUse = ++all.uses;
        return kept->second.stretched;
    }
    const size_t bytes = size_t{4} * width * height;
    if (bytes > kMostStretchedBytes || !all.isSeenTwice(key))
        return {};
    const Stretched copy = stretch(renderer, uploaded, part, width, height, format);
    if (!copy.pixels)
        return {};
    while (all.bytes + bytes > kMostStretchedBytes)
        all.dropLeastRecent();
    all.kept.emplace(key, Copy{copy, ++all.uses});
    all.bytes += bytes;
    return copy;
}

Texture::Stretched Texture::stretchedOnce(SDL_Renderer* renderer, SDL_Texture* uploaded, const SDL_Rect& part,
                                          int width, int height)
{
    uint32_t own = 0;
    if (SDL_QueryTexture(uploaded, &own, nullptr, nullptr, nullptr) != 0 || !stretchesAsItIs(own))
        return {};
    return stretch(renderer, uploaded, part, width, height, own);
}

Texture::Turned& Texture::turnedOf(SDL_Renderer* renderer, SDL_Texture* uploaded, const SDL_Rect& part)
{
    Copies& all = copies();
    const CopyKey key{uploaded, part.x, part.y, part.w, part.h};
    if (const auto kept = all.turned.find(key); kept != all.turned.end())
    {
        kept->second.lastUse = ++all.uses;
        return kept->second;
    }
    const size_t bytes = size_t{4} * part.w * part.h;
    while (!all.turned.empty() &&
           (all.turnedBytes() + bytes > kMostTurnedBytes || all.turned.size() >= kMostPicturesTurned))
        all.dropLeastRecentTurn();
    Texture::Turned& turned = all.turned[key];
    turned.lastUse = ++all.uses;
    // Marked as tried, in case it cannot be read.
    turned.width = -1;
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!copy)
        return turned;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
    std::vector<uint32_t> pixels(static_cast<size_t>(part.w) * part.h);
    if (SDL_RenderCopy(renderer, uploaded, &part, nullptr) == 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), part.w * 4) == 0)
    {
        turned.pixels = std::move(pixels);
        turned.width = part.w;
        turned.height = part.h;
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, target);
    SDL_DestroyTexture(copy);
    return turned;
}

size_t Texture::uploadsGone()
{
    return goneUploads;
}

size_t Texture::texturesGone()
{
    return gone().before + gone().named.size();
}

bool Texture::isAnyGoneSince(size_t since, std::span<SDL_Texture* const> sorted)
{
    if (since < gone().before)
        return true;
    return std::any_of(gone().named.begin() + static_cast<ptrdiff_t>(since - gone().before), gone().named.end(),
                       [&](SDL_Texture* texture) { return std::ranges::binary_search(sorted, texture); });
}

void Texture::destroy(SDL_Texture* uploaded)
{
    copies().dropAllOf(uploaded);
    gone().add(uploaded);
    SDL_DestroyTexture(uploaded);
}

size_t Texture::turnedBytes()
{
    return copies().turnedBytes();
}

void Texture::frameMade()
{
    ++framesMade;
}

size_t Texture::stretchedBytes()
{
    return copies().bytes;
}

void Texture::rendererDestroyed()
{
    ++currentRenderer;
    ++goneUploads;
    // Every texture went with the renderer.
    gone().before = Texture::texturesGone() + 1;
    gone().named.clear();
    // The renderer has freed the copies with the rest.
    copies() = {};
}
} // namespace engine
