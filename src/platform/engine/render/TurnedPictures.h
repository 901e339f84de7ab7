// Large pictures that turn from frame to frame, turned by the canvas over the part that shows, and the turns of the
// frame before, which tell whether one keeps its angle and whether a still holds SDL's own turning of it.
#pragma once

#include "platform/engine/render/Canvas.h"

#include <SDL.h>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace engine
{
class Uploads;

class TurnedPictures
{
public:
    // The pixels read back for turning, and what they were turned into, beyond which those turned longest ago go;
    // and beyond how many pictures, also those that could not be read.
    static constexpr size_t kMostBytes = size_t{16} << 20;
    static constexpr size_t kMostPictures = 64;

    explicit TurnedPictures(Uploads& uploads) : uploads(uploads) {}
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;
    ~TurnedPictures();

    // Draws a large picture that turns (isTurnedHere) over the part of the target that `visible` leaves, where it is
    // not at a turn that it had in the frame before; false where SDL is to turn it. Notes the turn, as `keepsItsTurn`
    // does. A faded one is blended straight into `into`, the frame's pixels, where it is given (FadedCopies).
    bool draw(const DrawCall& call, const SDL_Rect& visible, uint64_t frame, SDL_Surface* into = nullptr);
    // Whether such a picture drew at this turn in the frame before, noting that it draws so in this one.
    bool keepsItsTurn(const DrawCall& call, uint64_t frame);
    // Whether every such picture among the calls is left to SDL in this frame, at a turn it had in the frame before.
    bool holdsSdlsTurns(std::span<const DrawCall> calls, uint64_t frame);
    // Those of a texture that went.
    void forget(uint64_t texture);
    size_t bytes() const;

    // How a picture is drawn: its angle, size and mirroring.
    struct Turn
    {
        double degrees = 0;
        int toWidth = 0, toHeight = 0;
        bool mirrored = false;
        bool operator==(const Turn&) const = default;
    };
    // A part of a picture, read back once in SDL_PIXELFORMAT_ARGB8888; empty where it could not be.
    struct Source
    {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
    };

private:
    struct Key
    {
        uint64_t texture = 0;
        int x = 0, y = 0, width = 0, height = 0;
        auto fields() const { return std::tie(texture, x, y, width, height); }
        bool operator<(const Key& other) const { return fields() < other.fields(); }
    };
    struct Turned
    {
        Source source;
        // Each turn it was drawn at in the last frame that drew it before `frame`, and in that one, so that one that
        // keeps its turn is told apart from one beside it that turns.
        std::vector<Turn> before, now;
        uint64_t frame = 0;
        uint64_t lastUse = 0;
        // What it was last turned into, uploaded, as large as the largest part turned so far.
        SDL_Texture* turnedInto = nullptr;
        int intoWidth = 0, intoHeight = 0;
    };
    Turned& turnedOf(const DrawCall& call, uint64_t frame);
    Source readBack(SDL_Texture* texture, const SDL_Rect& part);
    bool hasRoomFor(Turned& turned, int width, int height);
    void drop(std::map<Key, Turned>::iterator turned);

    Uploads& uploads;
    std::map<Key, Turned> pictures;
    // A faded turn, before it is blended.
    std::vector<uint32_t> fadedTurn;
};
} // namespace engine
