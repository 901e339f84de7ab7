// The canvas's own blending: which translucent fills and pictures the canvas blends itself, straight into the frame's
// pixels over the helper threads, and which SDL draws; and the blends themselves, as SDL's software renderer blends,
// to the pixel.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/StretchedCopies.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine
{
class ReadBacks;

// Blends `width` x `height` pixels of SDL_PIXELFORMAT_ARGB8888, rows `fromPitch` pixels apart, faded by `opacity`, over
// as many of the frame's format (Blending::kFrameFormat), rows `intoPitch` pixels apart.
void blendPicture(const uint32_t* from, int fromPitch, uint32_t* into, int intoPitch, int width, int height,
                  uint8_t opacity);
// Blends `color`, with its alpha as its opacity, over `area` of pixels of the frame's format, rows `pitch` pixels
// apart.
void blendFill(uint32_t* pixels, int pitch, const SDL_Rect& area, SDL_Color color);

// Whether SDL blends a picture into the frame's pixels as blendPicture does, found by making both blend the same
// pixels: every cover over every level of red, each over other pixels below. SDL's blending differs with the processor
// and with the picture's format, and unfaded from faded, so each is tried apart, for pictures of
// SDL_PIXELFORMAT_ARGB8888 and SDL_PIXELFORMAT_ABGR8888, the layouts that the game's pictures have; faded, at two
// fades, 200 and 1, which are taken for all. A picture of any other format is SDL's to blend.
class SdlBlending
{
public:
    // Found once for the process: its SDL and its processor stay the same.
    static const SdlBlending& onThisMachine();
    // Alike for no picture, so that SDL blends all.
    SdlBlending() = default;

    // Whether SDL blends a picture of `format`, faded by `opacity`, as blendPicture blends its pixels in
    // SDL_PIXELFORMAT_ARGB8888.
    bool blendsAlike(uint32_t format, uint8_t opacity) const;

private:
    struct Alike
    {
        bool unfaded = false, faded = false;
    };
    static Alike found(uint32_t format);
    Alike argb, abgr;
};

// The one part that decides whether the canvas blends a call itself or SDL draws it. SDL's software renderer blends on
// the drawing thread alone, and takes each faded pixel apart alone (about 10 ns a pixel); the canvas blends two pixels
// at a time, in bands of rows over the helper threads (Bands.h), straight into the frame's pixels. It does so only
// where the renderer draws unscaled into the frame's own pixels, of kFrameFormat, with no texture as its target (so
// never inside a piece being made), and, for a picture, where SDL blends alike on this machine (SdlBlending, found as
// the part is made); never for a tinted picture, which SDL tints as it blends, nor for a turned one that SDL turns.
// Each call it takes it blends whole, or leaves whole to SDL.
class Blending
{
public:
    // The format of the frame's pixels that the blends here take the pixels below in: what an off-screen canvas makes
    // its frame of. A window's frame is its surface, of whatever format the window has; where that is another, SDL
    // blends every call. The sums of blendPicture and blendFill are written for this layout alone, red in the third
    // byte and the top byte left clear. SDL's blending of a picture differs with the processor, so it is tried as the
    // canvas starts (SdlBlending); SDL fills in plain arithmetic, the same on every processor, so a fill is not tried,
    // and the tests hold blendFill to SDL's pixels.
    static constexpr uint32_t kFrameFormat = SDL_PIXELFORMAT_RGB888;
    // A translucent fill of so many pixels or more is blended here, such as the shade under a box (the whole frame at
    // 150, 2 ms on the drawing thread). Looked up by table, it blends about three times as fast as SDL's sums, also on
    // the drawing thread alone (44 against 132 microseconds at 40,000 pixels, 122 against 336 at 100,000), and alone
    // is how it blends below two bands of kLeastPixelsInABandOfLookUps (Bands.h), about 100,000 pixels, from which
    // the helpers share it. Below this, a fill would save a few dozen microseconds at most.
    static constexpr int64_t kLeastFill = 40'000;
    // So is a translucent picture of the canvas's own (kept in memory, as the next says) of so many pixels or more,
    // which unfaded fills two bands of kLeastPixelsInABand: a piece of a growing box stretched to its place, or a copy
    // stretched here.
    static constexpr int64_t kLeastOwnPicture = 40'000;
    // A faded picture is blended here at any size from its pixels read back once for each number its texture has
    // (ReadBacks), so a picture of the canvas's own is read back again each time it is written: SDL takes each faded
    // pixel apart alone, where the canvas blends two at a time also on the drawing thread alone, so there is no
    // cut-off for it. A copy stretched for one drawing alone is not read back, but blended as a picture of the
    // canvas's own, or not here.
    // Unfaded, only a picture of the canvas's own (GrowingTexture::kOwnPicture) is blended here, from its pixels
    // as locking it hands them over, without reading them back. Any other unfaded picture is SDL's; so is a copy
    // stretched here of a picture of another layout, such as SDL_PIXELFORMAT_ABGR8888, which is stretched in the
    // picture's own layout, as SDL stretches it, so that its pixels are SDL's.
    // The bands of rows in which it blends are as long as Bands.h says for each kind of work.

    // `software`: the renderer is SDL's software renderer, drawing into `memory` or, where that is null, into its
    // window's surface; otherwise SDL draws every call. `sdl`: how SDL blends, found on this machine where not given.
    Blending(SDL_Renderer* renderer, SDL_Surface* memory, bool software, ReadBacks& readBacks,
             std::optional<SdlBlending> sdl = std::nullopt);
    Blending(const Blending&) = delete;
    Blending& operator=(const Blending&) = delete;

    // Each of these blends what it is given into the frame where the canvas may, and says whether it did (also where
    // the renderer's clip leaves nothing of it); where it says false, nothing was drawn, and SDL is to draw it.
    // A fill call.
    bool fill(const DrawCall& call);
    // A picture call, drawn from `drawing` (StretchedCopies::prepareDrawing).
    bool picture(const DrawCall& call, const StretchedCopies::Drawing& drawing);
    // Pixels that a part makes itself for one drawing over `region` of the frame, in SDL_PIXELFORMAT_ARGB8888, tinted
    // by `tint` and faded by `opacity`, such as a faded picture turned here: where the canvas may blend them, `make` is
    // asked for the pixels of the part of the region that the clip leaves (rows its width apart), which are blended.
    // Only faded ones are blended here.
    using MakePixels = std::function<const uint32_t*(const SDL_Rect& area)>;
    bool blendMadePixels(const SDL_Rect& region, Color tint, uint8_t opacity, const MakePixels& make);

private:
    // The frame's pixels, rows `pitch` pixels apart, and `area`, the part of the place asked for that the renderer's
    // clip leaves, once what SDL was asked to draw before has landed there.
    struct FramePixels
    {
        uint32_t* pixels;
        int pitch;
        SDL_Rect area;
    };
    // None where the renderer draws into a texture, or scaled, or into pixels of another format.
    std::optional<FramePixels> framePixels(const SDL_Rect& place) const;
    // Pixels of SDL_PIXELFORMAT_ARGB8888 drawn unscaled at `place`, rows `pitch` pixels apart, into the part of the
    // frame that `into.area` holds.
    static void blendInto(const FramePixels& into, const uint32_t* pixels, int pitch, const SDL_Rect& place,
                          uint8_t opacity);
    bool fadedPicture(const StretchedCopies::Drawing& drawing, uint8_t opacity);
    bool ownPicture(const StretchedCopies::Drawing& drawing, uint8_t opacity);

    SDL_Renderer* const renderer;
    SDL_Surface* const memory;
    const bool software;
    ReadBacks& readBacks;
    const SdlBlending sdl;
};
} // namespace engine
