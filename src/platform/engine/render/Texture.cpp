/*
 * Carries a picture from a surface in memory to a texture of one renderer, and numbers the
 * textures that other parts keep things by. An upload trades the surface for a texture and enters
 * the picture in the uploads' set, so that whichever of the two goes first can clear the link held
 * by the other. Destroying and renumbering both go through tellGone, which has the registered
 * parts forget the old number first. GrowingTexture and TextureWrite rely on those two calls when
 * they replace or rewrite a texture.
 */
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine
{
namespace
{
// Most pictures have a clear corner, so the look ends at once; the backgrounds are read whole, once.
bool hasNoClearPixel(SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0)
        return !SDL_HasColorKey(surface);
    // The loop reads each pixel as one 32-bit word, so a picture with alpha in another pixel size,
    // or one that cannot be locked, counts as not opaque.
    if (format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y)
    {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        // With a mask of 0xff000000, a pixel of 0xfeffffff already ends the search.
        opaque = std::all_of(row, row + surface->w,
                             [mask = format->Amask](uint32_t pixel) { return (pixel & mask) == mask; });
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

} // namespace

Picture Texture::pictureOf(SDL_Surface* surface, Remake remake)
{
    if (!surface)
        return {};
    const Rect region(0, 0, surface->w, surface->h);
    return {std::make_shared<Texture>(surface, std::move(remake)), region};
}

// Reads the surface at once for its size and opacity, so it must not be null; pictureOf catches
// that case.
Texture::Texture(SDL_Surface* surface, Remake remake)
    : surface(surface), remake(std::move(remake)), size(surface->w, surface->h), opaque(hasNoClearPixel(surface))
{
}

Texture::~Texture()
{
    SDL_FreeSurface(surface);
    if (uploadedTo)
    {
        // Left in the set, this picture would be written to by the uploads' destructor after it is
        // gone.
        uploadedTo->pictures.erase(this);
        uploadedTo->destroy(uploaded);
    }
}

SDL_Texture* Texture::upload(Uploads& to)
{
    if (uploadedTo == &to)
        return uploaded;
    // Uploaded to the uploads of another renderer that still lives, it moves: they forget it, so that neither holds a
    // picture that the other may free.
    if (uploadedTo)
    {
        uploadedTo->pictures.erase(this);
        uploadedTo->destroy(std::exchange(uploaded, nullptr));
        uploadedTo = nullptr;
    }
    // The pixels are kept only until they are uploaded. Parts of the picture were taken by their place in it, so
    // pixels of another size are not used.
    if (!surface && remake)
    {
        SDL_Surface* again = remake();
        if (again && Size(again->w, again->h) == size)
            surface = again;
        else
            SDL_FreeSurface(again);
    }
    if (!surface)
        return nullptr;
    // On failure the surface stays, so the next call tries again.
    uploaded = to.numbered(SDL_CreateTextureFromSurface(to.renderer, surface));
    if (!uploaded)
        return nullptr;
    uploadedTo = &to;
    to.pictures.insert(this);
    SDL_FreeSurface(std::exchange(surface, nullptr));
    return uploaded;
}

Uploads::~Uploads()
{
    // Destroys no texture, as SDL frees those with their renderer; it only unlinks the pictures,
    // whose destructors would otherwise call uploads that are gone.
    for (Texture* picture : pictures)
    {
        picture->uploaded = nullptr;
        picture->uploadedTo = nullptr;
    }
}

SDL_Texture* Uploads::numbered(SDL_Texture* texture)
{
    if (!texture)
        return nullptr;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<uintptr_t>(next++)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* Uploads::create(uint32_t format, int access, int width, int height, const KeepsByNumber* maker)
{
    SDL_Texture* texture = numbered(SDL_CreateTexture(renderer, format, access, width, height));
    if (texture && maker)
        makers[texture] = maker;
    return texture;
}

OwnedTexture Uploads::createOwned(uint32_t format, int access, int width, int height, const KeepsByNumber* maker)
{
    return {create(format, access, width, height, maker), {this}};
}

SDL_Texture* GrowingTexture::roomFor(Uploads& uploads, int width, int height, int neededWidth, int neededHeight)
{
    if (hasRoomFor(width, height))
        return texture.get();
    // The old texture goes before the new one is created, so the two never take memory together.
    // Room of 100 x 50 asked for 80 x 60 becomes 100 x 60.
    texture.reset();
    const int widthNow = std::max({roomWidth, width, neededWidth});
    const int heightNow = std::max({roomHeight, height, neededHeight});
    texture = uploads.createOwned(kind.format, kind.access, widthNow, heightNow, maker);
    roomWidth = texture ? widthNow : 0;
    roomHeight = texture ? heightNow : 0;
    return texture.get();
}

void UploadsDestroy::operator()(SDL_Texture* texture) const
{
    uploads->destroy(texture);
}

void Uploads::destroy(SDL_Texture* texture)
{
    if (!texture)
        return;
    // Must come before the destruction, as the number is read from the texture itself.
    tellGone(texture, false);
    SDL_DestroyTexture(texture);
}

void Uploads::renumber(SDL_Texture* texture)
{
    tellGone(texture, true);
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<uintptr_t>(next++)));
}

void Uploads::tellGone(SDL_Texture* texture, bool madeAgain)
{
    const auto made = makers.find(texture);
    const KeepsByNumber* maker = made == makers.end() ? nullptr : made->second;
    // A renumbered texture keeps its maker; one that goes loses it, since SDL may reuse the
    // address.
    if (made != makers.end() && !madeAgain)
        makers.erase(made);
    const uint64_t number = numberOf(texture);
    // forget stands first in the condition so that every part is told, not the maker alone.
    for (KeepsByNumber* part : parts)
        if (part->forget(number) && part == maker)
        {
            SDL_LogCritical(SDL_LOG_CATEGORY_RENDER, "A part of the canvas keeps something by a texture it made");
            std::abort();
        }
}

TextureWrite::TextureWrite(Uploads& uploads, SDL_Texture* texture, const SDL_Rect* part) : texture(texture)
{
    if (!texture)
        return;
    uploads.renumber(texture);
    // A null here also keeps the destructor from unlocking what was not locked.
    if (SDL_LockTexture(texture, part, &pixels, &bytesPitch) != 0)
        pixels = nullptr;
}

TextureWrite::~TextureWrite()
{
    if (pixels)
        SDL_UnlockTexture(texture);
}

uint64_t Uploads::numberOf(SDL_Texture* texture)
{
    return texture ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}
} // namespace engine
