#include "platform/engine/render/TurnedPictures.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/Blend.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/PixelChannels.h"
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <numbers>

namespace engine
{
namespace
{
// Between two pixels, by `share` of 256 towards the second, each channel apart.
uint32_t mixOf(uint32_t first, uint32_t second, uint32_t share)
{
    const uint32_t keep = 256 - share;
    const uint32_t redBlue = ((first & 0x00ff00ff) * keep + (second & 0x00ff00ff) * share) >> 8 & 0x00ff00ff;
    const uint32_t greenCover =
        (((first >> 8) & 0x00ff00ff) * keep + ((second >> 8) & 0x00ff00ff) * share) & 0xff00ff00;
    return redBlue | greenCover;
}

using namespace pixels;

Channels weights(uint32_t share)
{
    const auto keep = static_cast<uint16_t>(256 - share);
    const auto towards = static_cast<uint16_t>(share);
    return Channels{keep, keep, keep, keep, towards, towards, towards, towards};
}

// `mixOf` across a pixel and the one on its right, the same below them, and then down, every channel at once. No
// sum reaches 16 bits, so each is the same as there.
uint32_t mixOfFour(const uint32_t* corner, int width, uint32_t shareX, uint32_t shareY)
{
    const Channels across = weights(shareX);
    const Channels top = channelsOf(corner) * across;
    const Channels bottom = channelsOf(corner + width) * across;
    const Channels rows = (__builtin_shufflevector(top, bottom, 0, 1, 2, 3, 8, 9, 10, 11) +
                           __builtin_shufflevector(top, bottom, 4, 5, 6, 7, 12, 13, 14, 15)) >>
                          8;
    const Channels down = rows * weights(shareY);
    const FourChannels sum =
        (__builtin_shufflevector(down, down, 0, 1, 2, 3) + __builtin_shufflevector(down, down, 4, 5, 6, 7)) >> 8;
    const OnePixel pixel = __builtin_convertvector(sum, OnePixel);
    uint32_t result = 0;
    std::memcpy(&result, &pixel, sizeof result);
    return result;
}

// How the pixels of a region of the frame are taken from a picture turned clockwise about the centre of its place,
// as SDL turns it: in 16.16 fixed point, where each row begins in the picture and how far a column moves it, and
// between which places a pixel is taken from the picture or its edge, beyond which it is clear.
struct Turning
{
    static constexpr double kOne = 65536;

    // `from` holds the picture's pixels, `width` by `height`.
    Turning(std::span<const uint32_t> from, int width, int height, const SDL_Rect& place, double degrees, bool mirrored)
        : from(from), width(width), height(height), place(place), cosine(std::cos(degrees * std::numbers::pi / 180)),
          sine(std::sin(degrees * std::numbers::pi / 180)), mirror(mirrored ? -1 : 1),
          // SDL mirrors the pixels of a place, rounded down, and keeps the share between them, which moves the picture
          // by one pixel.
          mirrorShift(mirrored ? 1 : 0), toSourceX(width / static_cast<double>(place.w)),
          toSourceY(height / static_cast<double>(place.h)), stepX(std::llround(mirror * cosine * toSourceX * kOne)),
          stepY(std::llround(-sine * toSourceY * kOne)),
          // SDL takes a pixel of the stretched picture only from between the centres of its first and last pixels.
          lowX((0.5 * toSourceX - 0.5) * kOne), highX(((place.w - 0.5) * toSourceX - 0.5) * kOne),
          lowY((0.5 * toSourceY - 0.5) * kOne), highY(((place.h - 0.5) * toSourceY - 0.5) * kOne),
          firstX(roundedUp(lowX)), pastX(roundedUp(highX)), firstY(roundedUp(lowY)), pastY(roundedUp(highY))
    {
    }

    static int64_t roundedUp(double bound) { return static_cast<int64_t>(std::ceil(bound)); }

    // Where the pixel at the left of a row of `region` comes from.
    std::pair<int64_t, int64_t> startOf(const SDL_Rect& region, int row) const
    {
        const double down = region.y + row + 0.5 - (place.y + place.h / 2.0);
        const double across = region.x + 0.5 - (place.x + place.w / 2.0);
        return {
            std::llround(((across * cosine + down * sine) * mirror + place.w / 2.0 + mirrorShift) * toSourceX * kOne -
                         kOne / 2),
            std::llround((down * cosine - across * sine + place.h / 2.0) * toSourceY * kOne - kOne / 2)};
    }

    // The columns of a row of `width` pixels, from its start, whose pixels come from the picture or its edge.
    std::pair<int, int> columnsWithin(int64_t x, int64_t y, int width) const
    {
        double first = 0;
        double last = width;
        const auto keepWithin = [&](int64_t start, int64_t step, double low, double high) {
            if (step == 0)
            {
                if (start < low || start >= high)
                    last = first;
                return;
            }
            const double one = (low - static_cast<double>(start)) / static_cast<double>(step);
            const double other = (high - static_cast<double>(start)) / static_cast<double>(step);
            first = std::max(first, std::floor(std::min(one, other)));
            last = std::min(last, std::ceil(std::max(one, other)) + 1);
        };
        keepWithin(x, stepX, lowX, highX);
        keepWithin(y, stepY, lowY, highY);
        const int from = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(width)));
        return {from, std::max(from, static_cast<int>(std::clamp(last, 0.0, static_cast<double>(width))))};
    }

    // Each pixel between the four nearest of the picture, with SDL's edges.
    uint32_t pixelAt(int64_t x, int64_t y) const
    {
        const int64_t left = x >> 16;
        const int64_t top = y >> 16;
        const auto shareX = static_cast<uint32_t>(x >> 8 & 0xff);
        const auto shareY = static_cast<uint32_t>(y >> 8 & 0xff);
        const uint32_t* pixels = from.data();
        if (x < firstX || x >= pastX || y < firstY || y >= pastY)
            return 0;
        if (left >= 0 && top >= 0 && left < width - 1 && top < height - 1)
            return mixOfFour(pixels + top * width + left, width, shareX, shareY);
        const auto at = [&](int64_t column, int64_t row) {
            return pixels[std::clamp<int64_t>(row, 0, height - 1) * width + std::clamp<int64_t>(column, 0, width - 1)];
        };
        return mixOf(mixOf(at(left, top), at(left + 1, top), shareX),
                     mixOf(at(left, top + 1), at(left + 1, top + 1), shareX), shareY);
    }

    void turnRow(const SDL_Rect& region, int row, uint32_t* line) const
    {
        auto [x, y] = startOf(region, row);
        const auto [from, to] = columnsWithin(x, y, region.w);
        std::fill(line, line + from, 0u);
        std::fill(line + to, line + region.w, 0u);
        x += stepX * from;
        y += stepY * from;
        for (int column = from; column < to; ++column, x += stepX, y += stepY)
            line[column] = pixelAt(x, y);
    }

    const std::span<const uint32_t> from;
    const int width, height;
    const SDL_Rect place;
    const double cosine, sine, mirror, mirrorShift, toSourceX, toSourceY;
    const int64_t stepX, stepY;
    const double lowX, highX, lowY, highY;
    const int64_t firstX, pastX, firstY, pastY;
};

// Turns the picture over the pixels of `region` alone, into rows `pitch` pixels apart, in bands of rows.
void turn(const Turning& turning, const SDL_Rect& region, uint32_t* into, int pitch)
{
    const auto turnRows = [&](int firstRow, int pastRow) {
        for (int row = firstRow; row < pastRow; ++row)
            turning.turnRow(region, row, into + static_cast<ptrdiff_t>(row) * pitch);
    };
    inBands(region.h, std::max(1, kLeastPixelsInABand / std::max(1, region.w)), std::cref(turnRows));
}

// The pixels that a picture turned about the centre of its place may touch, at its angle.
SDL_Rect turnedBox(const SDL_Rect& place, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double halfWidth = std::abs(place.w / 2.0 * std::cos(radians)) + std::abs(place.h / 2.0 * std::sin(radians));
    const double halfHeight = std::abs(place.w / 2.0 * std::sin(radians)) + std::abs(place.h / 2.0 * std::cos(radians));
    const double centreX = place.x + place.w / 2.0;
    const double centreY = place.y + place.h / 2.0;
    const int left = static_cast<int>(std::floor(centreX - halfWidth)) - 1;
    const int top = static_cast<int>(std::floor(centreY - halfHeight)) - 1;
    return {left, top, static_cast<int>(std::ceil(centreX + halfWidth)) + 1 - left,
            static_cast<int>(std::ceil(centreY + halfHeight)) + 1 - top};
}
} // namespace

double TurnedPictures::degreesOf(const Transform& toPixels)
{
    const double degrees = std::atan2(toPixels.c, -toPixels.d) * 180 / std::numbers::pi;
    return std::round(degrees * 100) / 100;
}

bool TurnedPictures::isTurnedBySdlAsItIs(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& place)
{
    uint32_t format = 0;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, &format, nullptr, &width, &height);
    return SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
           SDL_ISPIXELFORMAT_ALPHA(format) && source.x == 0 && source.y == 0 && source.w == width &&
           source.h == height && place.w == width && place.h == height;
}

void TurnedPictures::turnBySdl(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                               const SDL_Rect& place, const DrawCall& call)
{
    SDL_RenderCopyEx(renderer, texture, &source, &place, call.degrees, nullptr,
                     call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_Rect TurnedPictures::reachAtAnyTurn(const SDL_Rect& place)
{
    const int half = static_cast<int>(std::ceil(std::hypot(place.w, place.h) / 2)) + 1;
    return {place.x + place.w / 2 - half, place.y + place.h / 2 - half, 2 * half, 2 * half};
}

SDL_Rect TurnedPictures::reachAsSdlTurns(const DrawCall& call)
{
    const SDL_Rect place = placeOf(call);
    const SDL_Rect reach = call.degrees != 0 ? reachAtAnyTurn(place) : place;
    return {reach.x - kSdlsMargin, reach.y - kSdlsMargin, reach.w + 2 * kSdlsMargin, reach.h + 2 * kSdlsMargin};
}

TurnedPictures::~TurnedPictures()
{
    turnedInto = GrowingTexture{};
    uploads.stopTelling(*this);
}

bool TurnedPictures::takes(const DrawCall& call)
{
    return call.kind == DrawCall::Kind::Picture && std::fmod(call.degrees, 90) != 0 &&
           call.place.width * call.place.height > kMostPixelsTurnedBySdl;
}

bool TurnedPictures::turnsHere(const DrawCall& call) const
{
    if (!takes(call))
        return false;
    const Turned* turned = find(call);
    return !turned || (!turned->unreadable && !heldItsTurn(*turned, call));
}

// A picture that turns anew in this frame is turned here, and a still has SDL's turning of it.
bool TurnedPictures::holdsSdlsTurns(std::span<const DrawCall> calls) const
{
    return std::ranges::none_of(calls, [&](const DrawCall& call) { return turnsHere(call); });
}

void TurnedPictures::noteShown(std::span<const DrawCall> calls)
{
    for (const DrawCall& call : calls)
        if (takes(call))
            note(call);
}

// SDL turns all of a picture, also what lies beyond the frame, and stretches it first where it is scaled. A
// picture that turns from frame to frame is turned here over the pixels that show, in one step, which differs from
// SDL's two by a little; one that keeps its angle is left to SDL from its second frame on, for SDL's own pixels.
bool TurnedPictures::make(const DrawCall& call, const SDL_Rect& clipArea)
{
    if (!takes(call))
        return false;
    Turned& turned = note(call);
    if (turned.unreadable || heldItsTurn(turned, call))
        return false;
    const ReadBacks::Pixels read =
        readBacks.readOnce(call.texture, call.textureNumber, sourceOf(call), SDL_PIXELFORMAT_ARGB8888);
    const std::span<const uint32_t> unturned = *read;
    turned.unreadable = unturned.empty();
    if (turned.unreadable)
        return false;
    const SDL_Rect place = placeOf(call);
    const SDL_Rect reach = turnedBox(place, call.degrees);
    const Turning turning(unturned, call.source.width, call.source.height, place, call.degrees, call.mirrored);
    // A faded turn is turned into scratch of its own, before it is blended into the frame.
    const auto turnFaded = [&](const SDL_Rect& area) {
        fadedTurn.resize(static_cast<size_t>(area.w) * area.h);
        turn(turning, area, fadedTurn.data(), area.w);
        return fadedTurn.data();
    };
    SDL_Rect region;
    if (!SDL_IntersectRect(&reach, &clipArea, &region) ||
        blending.blendMadePixels(region, call.color, call.opacity, turnFaded))
        return true;
    SDL_Texture* target = turnedInto.roomFor(uploads, region.w, region.h);
    if (!target)
        return false;
    const SDL_Rect part{0, 0, region.w, region.h};
    {
        const TextureWrite into(uploads, target, &part);
        if (!into)
            return false;
        turn(turning, region, into.rows(), into.pitch());
    }
    setPaint(target, SDL_BLENDMODE_BLEND, call.color, call.opacity);
    SDL_RenderCopy(uploads.getRenderer(), target, &part, &region);
    return true;
}

TurnedPictures::Turn TurnedPictures::turnOf(const DrawCall& call)
{
    return {call.degrees, call.place.width, call.place.height, call.mirrored};
}

TurnedPictures::Key TurnedPictures::keyOf(const DrawCall& call)
{
    return {call.textureNumber, call.source.x, call.source.y, call.source.width, call.source.height};
}

const TurnedPictures::Turned* TurnedPictures::find(const DrawCall& call) const
{
    const auto found = pictures.find(keyOf(call));
    return found == pictures.end() ? nullptr : &found->second;
}

// Before the picture's turns are noted in this frame, those of the frame before are those of the last frame that
// showed it, where that one is the frame before; afterwards, they were kept apart.
bool TurnedPictures::heldItsTurn(const Turned& turned, const DrawCall& call) const
{
    const std::vector<Turn>* before = turned.shownIn == clock.now()           ? &turned.before
                                      : turned.shownIn == clock.frameBefore() ? &turned.now
                                                                              : nullptr;
    return before && std::ranges::find(*before, turnOf(call)) != before->end();
}

bool TurnedPictures::forget(uint64_t number)
{
    const auto first = pictures.lower_bound(TexturePart::firstOf(number));
    auto past = first;
    while (past != pictures.end() && past->first.number == number)
        ++past;
    const bool found = first != past;
    pictures.erase(first, past);
    return found;
}

size_t TurnedPictures::bytes() const
{
    return turnedInto.bytes() + sizeof(uint32_t) * fadedTurn.capacity();
}

TurnedPictures::Turned& TurnedPictures::note(const DrawCall& call)
{
    const uint64_t now = clock.work();
    auto found = pictures.find(keyOf(call));
    if (found == pictures.end())
    {
        while (pictures.size() >= kMostPictures)
            pictures.erase(std::ranges::min_element(pictures, {}, [](const auto& one) { return one.second.shownIn; }));
        found = pictures.emplace(keyOf(call), Turned{}).first;
    }
    Turned& turned = found->second;
    if (turned.shownIn != now)
    {
        turned.before = turned.shownIn == clock.frameBefore() ? std::exchange(turned.now, {}) : std::vector<Turn>{};
        turned.now.clear();
        turned.shownIn = now;
    }
    if (const Turn turn = turnOf(call); std::ranges::find(turned.now, turn) == turned.now.end())
        turned.now.push_back(turn);
    return turned;
}

} // namespace engine
