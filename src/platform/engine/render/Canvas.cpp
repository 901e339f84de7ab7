#include "platform/engine/render/Canvas.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/Texture.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <numbers>

namespace engine
{
namespace
{
// Keeps a wild scale from overflowing pixel coordinates.
constexpr float kLargestExtent = 16000;

SDL_Surface* makeSurface(int width, int height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
}

// Each edge goes to its nearest pixel, so that neighbouring pieces meet without a seam.
Rect snapped(const Rect& rect)
{
    const auto nearest = [](float value) { return std::floor(value + 0.501f); };
    const Vec2 corner{nearest(rect.x), nearest(rect.y)};
    return {corner, {nearest(rect.maxX()) - corner.x, nearest(rect.maxY()) - corner.y}};
}

SDL_Rect toSdl(const Rect& rect)
{
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

DrawCall::Pixels recordable(const SDL_Rect& rect)
{
    return {rect.x, rect.y, rect.w, rect.h};
}

// SDL's software renderer stretches the whole of a scaled picture that sticks out of the frame into a scratch surface,
// and only then clips it, so that a large glow would cost several screens of pixels. This hands over only the source
// pixels that lie over the clip, rounded outwards, so that every edge stays where it was.
void cropToClip(SDL_Rect& source, SDL_Rect& place, const SDL_Rect& clip)
{
    SDL_Rect visible;
    if ((source.w == place.w && source.h == place.h) || !SDL_IntersectRect(&place, &clip, &visible) ||
        SDL_RectEquals(&visible, &place))
        return;
    const auto crop = [](int& from, int& length, int& to, int& toLength, int visibleFrom, int visibleLength) {
        const double scale = static_cast<double>(toLength) / length;
        const int first = std::max(0, static_cast<int>(std::floor((visibleFrom - to) / scale)));
        const int last = std::min(length, static_cast<int>(std::ceil((visibleFrom + visibleLength - to) / scale)));
        const int start = to + static_cast<int>(std::lround(first * scale));
        toLength = to + static_cast<int>(std::lround(last * scale)) - start;
        to = start;
        from += first;
        length = last - first;
    };
    crop(source.x, source.w, place.x, place.w, visible.x, visible.w);
    crop(source.y, source.h, place.y, place.h, visible.y, visible.h);
}

bool isUpright(const Transform& transform)
{
    return transform.b == 0 && transform.c == 0;
}

bool isSkewed(const Transform& t)
{
    return std::abs(t.a * t.c + t.b * t.d) > 1e-3f * std::abs(t.a * t.d - t.b * t.c);
}

bool isWorthDrawing(const Rect& box, const Rect& clip)
{
    return box.width > 0 && box.height > 0 && box.width < kLargestExtent && box.height < kLargestExtent &&
           box.intersects(clip);
}

// The pixel columns that a convex polygon covers at a height; both are `fallback` where it covers none.
std::pair<float, float> spanAt(std::span<const Vec2> corners, const Transform& toPixels, float y, float fallback)
{
    float left = INFINITY;
    float right = -INFINITY;
    Vec2 from = corners.empty() ? Vec2{} : toPixels.apply(corners.back());
    for (const Vec2 corner : corners)
    {
        const Vec2 to = toPixels.apply(corner);
        if ((from.y <= y) != (to.y <= y))
        {
            const float x = std::round(from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y));
            left = std::min(left, x);
            right = std::max(right, x);
        }
        from = to;
    }
    return left < right ? std::pair{left, right} : std::pair{fallback, fallback};
}

bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool isInside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    SDL_Rect both;
    return SDL_IntersectRect(&inner, &outer, &both) && SDL_RectEquals(&both, &inner);
}

// SDL turns a picture of its own after copying it into a surface of the place's size in this format, unless it is
// a whole texture of the same size and a layout that it turns directly.
constexpr uint32_t kTurnedFormat = SDL_PIXELFORMAT_ARGB8888;

bool isTurnedAsItIs(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& place)
{
    uint32_t format = 0;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, &format, nullptr, &width, &height);
    return SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
           SDL_ISPIXELFORMAT_ALPHA(format) && source.x == 0 && source.y == 0 && source.w == width &&
           source.h == height && place.w == width && place.h == height;
}

// The pixels that a call may touch; none for a clip.
SDL_Rect reachOf(const DrawCall& call)
{
    const SDL_Rect place{call.place.x, call.place.y, call.place.width, call.place.height};
    switch (call.kind)
    {
    case DrawCall::Kind::Copy:
        if (call.degrees != 0)
        {
            const int half = static_cast<int>(std::ceil(std::hypot(place.w, place.h) / 2)) + 1;
            return {place.x + place.w / 2 - half, place.y + place.h / 2 - half, 2 * half, 2 * half};
        }
        return place;
    case DrawCall::Kind::Fill:
        return place;
    case DrawCall::Kind::Triangle: {
        float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const DrawCall::Vertex& corner : call.corners)
        {
            left = std::min(left, corner.place.x);
            right = std::max(right, corner.place.x);
            top = std::min(top, corner.place.y);
            bottom = std::max(bottom, corner.place.y);
        }
        const int x = static_cast<int>(std::floor(left));
        const int y = static_cast<int>(std::floor(top));
        return {x, y, static_cast<int>(std::ceil(right)) - x + 1, static_cast<int>(std::ceil(bottom)) - y + 1};
    }
    default:
        return {};
    }
}

void shift(DrawCall& call, int x, int y)
{
    call.place.x += x;
    call.place.y += y;
    for (DrawCall::Vertex& corner : call.corners)
        corner.place = corner.place + Vec2{static_cast<float>(x), static_cast<float>(y)};
}

// What a call draws, and how; and where.
auto whatItDraws(const DrawCall& call)
{
    return std::tie(call.kind, call.texture, call.source.x, call.source.y, call.source.width, call.source.height,
                    call.degrees, call.mirrored, call.color, call.opacity, call.opaque);
}

auto whereItDraws(const DrawCall& call)
{
    return std::tie(call.place.x, call.place.y, call.place.width, call.place.height);
}

// The same pixels: a node's transforms pass through a scale and its inverse, so corners may move by a hair.
bool drawsTheSame(const DrawCall& one, const DrawCall& other)
{
    const auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    return whatItDraws(one) == whatItDraws(other) && whereItDraws(one) == whereItDraws(other) &&
           std::ranges::equal(one.corners, other.corners, [&](const auto& a, const auto& b) {
               return near(a.place, b.place) && near(a.inTexture, b.inTexture);
           });
}

// The same picture, drawn in the same way and at the same place in the node, at another size: where it was drawn
// before, taken to the size of now, lies within the pixels that rounding at each size may shift.
bool drawsTheSamePicture(const DrawCall& now, const DrawCall& before, const Transform& beforeToNow)
{
    const float shift = 1 + std::max(beforeToNow.a, beforeToNow.d);
    const auto near = [&](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= shift && std::abs(a.y - b.y) <= shift; };
    const Rect was = beforeToNow.apply(Rect(before.place.x, before.place.y, before.place.width, before.place.height));
    const Rect is(now.place.x, now.place.y, now.place.width, now.place.height);
    return whatItDraws(now) == whatItDraws(before) && near({was.x, was.y}, {is.x, is.y}) &&
           near({was.width, was.height}, {is.width, is.height}) &&
           (now.kind != DrawCall::Kind::Triangle ||
            std::ranges::equal(now.corners, before.corners, [&](const auto& a, const auto& b) {
                return near(a.place, beforeToNow.apply(b.place)) && a.inTexture == b.inTexture;
            }));
}

bool isTheSameTransform(const Transform& one, const Transform& other)
{
    const auto fields = [](const Transform& t) { return std::tie(t.a, t.b, t.c, t.d, t.tx, t.ty); };
    return fields(one) == fields(other);
}

// Blending onto clear pixels leaves each colour multiplied by its cover, and the layer is blended once more when it
// is drawn, so each colour is divided by its cover again.
void undoCover(std::span<uint32_t> pixels)
{
    // Each channel of each cover, divided once.
    static const auto* const undone = [] {
        auto* table = new std::array<std::array<uint8_t, 256>, 256>;
        for (uint32_t cover = 1; cover < 256; ++cover)
            for (uint32_t channel = 0; channel < 256; ++channel)
                (*table)[cover][channel] =
                    static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + cover / 2) / cover));
        return table;
    }();
    const auto undoAll = [&](int first, int past) {
        for (uint32_t& pixel : pixels.subspan(first, past - first))
        {
            const uint32_t cover = pixel >> 24;
            if (cover == 0 || cover == 255)
                continue;
            const std::array<uint8_t, 256>& undo = (*undone)[cover];
            pixel = cover << 24 | uint32_t{undo[pixel >> 16 & 0xff]} << 16 | uint32_t{undo[pixel >> 8 & 0xff]} << 8 |
                    undo[pixel & 0xff];
        }
    };
    inBands(static_cast<int>(pixels.size()), 50'000, std::cref(undoAll));
}

// Pictures that turn over more pixels than this are turned here, over the part that shows.
constexpr int kMostPixelsTurnedBySdl = 160 * 160;

bool isTurnedHere(const DrawCall& call)
{
    return call.kind == DrawCall::Kind::Copy && (call.degrees != 0 || call.mirrored) &&
           call.place.width * call.place.height > kMostPixelsTurnedBySdl;
}

Texture::Turned::Turn turnOf(const DrawCall& call)
{
    return {call.degrees, call.place.width, call.place.height, call.mirrored};
}

SDL_Rect sourceOf(const DrawCall& call)
{
    return {call.source.x, call.source.y, call.source.width, call.source.height};
}

// The same call, to the pixel.
bool isTheSameCall(const DrawCall& one, const DrawCall& other)
{
    return whatItDraws(one) == whatItDraws(other) && whereItDraws(one) == whereItDraws(other) &&
           std::ranges::equal(one.corners, other.corners, [](const auto& a, const auto& b) {
               return a.place == b.place && a.inTexture == b.inTexture;
           });
}

// Between two pixels, by `share` of 256 towards the second, each channel apart.
uint32_t between(uint32_t first, uint32_t second, uint32_t share)
{
    const uint32_t keep = 256 - share;
    const uint32_t redBlue = ((first & 0x00ff00ff) * keep + (second & 0x00ff00ff) * share) >> 8 & 0x00ff00ff;
    const uint32_t greenCover =
        (((first >> 8) & 0x00ff00ff) * keep + ((second >> 8) & 0x00ff00ff) * share) & 0xff00ff00;
    return redBlue | greenCover;
}

// Eight channels of 16 bits: two pixels side by side, or a pixel weighed two ways.
using Channels = uint16_t __attribute__((vector_size(16)));
using FourChannels = uint16_t __attribute__((vector_size(8)));
using TwoPixels = uint8_t __attribute__((vector_size(8)));
using OnePixel = uint8_t __attribute__((vector_size(4)));

Channels channelsOf(const uint32_t* pair)
{
    TwoPixels bytes;
    std::memcpy(&bytes, pair, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

Channels weights(uint32_t share)
{
    const auto keep = static_cast<uint16_t>(256 - share);
    const auto towards = static_cast<uint16_t>(share);
    return Channels{keep, keep, keep, keep, towards, towards, towards, towards};
}

// `between` across a pixel and the one on its right, the same below them, and then down, every channel at once. No
// sum reaches 16 bits, so each is the same as there.
uint32_t betweenFour(const uint32_t* corner, int width, uint32_t shareX, uint32_t shareY)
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

// Turns a picture clockwise about the centre of its place, as SDL turns it, over the pixels of `region` alone, into
// rows `pitch` pixels apart. Each pixel is taken between the four nearest of the picture, with SDL's edges.
void turn(const Texture::Turned& from, const SDL_Rect& place, double degrees, bool mirrored, const SDL_Rect& region,
          uint32_t* into, int pitch)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double mirror = mirrored ? -1 : 1;
    // SDL mirrors the whole pixels of a place and keeps the share between them, which moves the picture by one pixel.
    const double mirrorShift = mirrored ? 1 : 0;
    const double toSourceX = from.width / static_cast<double>(place.w);
    const double toSourceY = from.height / static_cast<double>(place.h);
    const double centreX = place.x + place.w / 2.0;
    const double centreY = place.y + place.h / 2.0;
    constexpr double kOne = 65536;
    const int64_t stepX = std::llround(mirror * cosine * toSourceX * kOne);
    const int64_t stepY = std::llround(-sine * toSourceY * kOne);
    const int width = from.width;
    const int height = from.height;
    const uint32_t* pixels = from.pixels.data();
    const auto at = [&](int64_t x, int64_t y) {
        return pixels[std::clamp<int64_t>(y, 0, height - 1) * width + std::clamp<int64_t>(x, 0, width - 1)];
    };
    // SDL takes a pixel of the stretched picture only from between the centres of its first and last pixels; beyond
    // them it is clear.
    const double lowX = (0.5 * toSourceX - 0.5) * kOne;
    const double highX = ((place.w - 0.5) * toSourceX - 0.5) * kOne;
    const double lowY = (0.5 * toSourceY - 0.5) * kOne;
    const double highY = ((place.h - 0.5) * toSourceY - 0.5) * kOne;
    // The same bounds for whole numbers.
    const auto whole = [](double bound) { return static_cast<int64_t>(std::ceil(bound)); };
    const int64_t firstX = whole(lowX), pastX = whole(highX), firstY = whole(lowY), pastY = whole(highY);
    const auto turnRows = [&](int firstRow, int pastRow) {
        for (int row = firstRow; row < pastRow; ++row)
        {
            const double down = region.y + row + 0.5 - centreY;
            const double across = region.x + 0.5 - centreX;
            int64_t x = std::llround(
                ((across * cosine + down * sine) * mirror + place.w / 2.0 + mirrorShift) * toSourceX * kOne - kOne / 2);
            int64_t y = std::llround((down * cosine - across * sine + place.h / 2.0) * toSourceY * kOne - kOne / 2);
            uint32_t* line = into + static_cast<ptrdiff_t>(row) * pitch;
            // The columns whose pixels come from the picture or its edge; the others are clear.
            double first = 0;
            double last = region.w;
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
            const int from = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(region.w)));
            const int to = std::max(from, static_cast<int>(std::clamp(last, 0.0, static_cast<double>(region.w))));
            std::fill(line, line + from, 0u);
            std::fill(line + to, line + region.w, 0u);
            x += stepX * from;
            y += stepY * from;
            for (int column = from; column < to; ++column, x += stepX, y += stepY)
            {
                const int64_t left = x >> 16;
                const int64_t top = y >> 16;
                const auto shareX = static_cast<uint32_t>(x >> 8 & 0xff);
                const auto shareY = static_cast<uint32_t>(y >> 8 & 0xff);
                if (x < firstX || x >= pastX || y < firstY || y >= pastY)
                    line[column] = 0;
                else if (left >= 0 && top >= 0 && left < width - 1 && top < height - 1)
                    line[column] = betweenFour(pixels + top * width + left, width, shareX, shareY);
                else
                    line[column] = between(between(at(left, top), at(left + 1, top), shareX),
                                           between(at(left, top + 1), at(left + 1, top + 1), shareX), shareY);
            }
        }
    };
    // A band of rows for a core is worth handing over from about 20,000 pixels.
    inBands(region.h, std::max(1, 20'000 / std::max(1, region.w)), std::cref(turnRows));
}
} // namespace

Canvas::Canvas(SDL_Renderer* renderer) : renderer(renderer), keepsStretchedCopies(isSoftware(renderer)) {}

Canvas::Canvas(Size pixels)
    : memory(makeSurface(static_cast<int>(pixels.width), static_cast<int>(pixels.height))),
      renderer(SDL_CreateSoftwareRenderer(memory)), keepsStretchedCopies(true)
{
}

Canvas::~Canvas()
{
    Texture::rendererDestroyed();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(memory);
}

void Canvas::beginFrame(const Transform& worldToPixels)
{
    dropUndrawnLayers();
    view = worldToPixels;
    pointPixels = view.a;
    ++frames;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    clip = frame = {0, 0, width, height};
    pending.clear();
    pending.push_back({.kind = DrawCall::Kind::Clear});
    frameBegun = true;
    applyClip();
}

void Canvas::present()
{
    flush();
    SDL_RenderPresent(renderer);
}

// What an opaque picture over the whole frame hides is not drawn: a page over the main page, a battle over its page.
void Canvas::flush()
{
    if (pending.empty())
        return;
    const auto hides =
        std::find_if(pending.rbegin(), pending.rend(), [](const DrawCall& call) { return call.hidesAll; });
    const auto first = hides == pending.rend() ? pending.begin() : std::prev(hides.base());
    if (first != pending.begin())
        *std::prev(first) = {.kind = DrawCall::Kind::Clip, .place = recordable(toSdl(frame))};
    const auto from = first == pending.begin() ? first : std::prev(first);
    if (recorded)
        recorded->insert(recorded->end(), from, pending.end());
    else
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // A frame read before it is presented goes on over what was made of it.
        callsMade = static_cast<size_t>(pending.end() - from);
        if (keepsStretchedCopies && frameBegun)
            drawFromStill({&*from, callsMade});
        else
            std::for_each(from, pending.end(), [this](const DrawCall& call) { execute(call); });
    }
    frameBegun = false;
    pending.clear();
}

// A frame begins from the longest still whose calls it begins with. Copying the frame back costs about as much as an
// opaque picture over all of it, so a still is kept only of calls that cover more pixels than that.
void Canvas::drawFromStill(std::span<const DrawCall> calls)
{
    size_t same = 0;
    while (same < calls.size() && same < lastCalls.size() && isTheSameCall(calls[same], lastCalls[same]))
        ++same;
    const SDL_Rect whole = toSdl(frame);
    Still* from = nullptr;
    for (Still& still : stills)
        if (still.pixels && !still.made.empty() && still.made.size() <= calls.size() &&
            (!from || still.made.size() > from->made.size()) && still.width == whole.w && still.height == whole.h &&
            std::equal(still.made.begin(), still.made.end(), calls.begin(), isTheSameCall) &&
            !Texture::isAnyGoneSince(still.texturesGone, still.textures) && holdsSdlsTurns(still.made))
            from = &still;
    const size_t begin = from ? from->made.size() : 0;
    callsMade = calls.size() - begin;
    if (from)
    {
        from->lastUse = ++stillFrames;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, from->pixels, nullptr, nullptr);
        // What the calls left out leave behind: the clip in force, and the turns they keep.
        const DrawCall* lastClip = nullptr;
        for (const DrawCall& call : calls.first(begin))
            if (call.kind == DrawCall::Kind::Clip)
                lastClip = &call;
            else if (isTurnedHere(call))
                keepsItsTurn(call, sourceOf(call));
        if (lastClip)
            execute(*lastClip);
    }
    // Where the calls differ from frame to frame at several places by turns, a still is kept before the first of
    // them, so that it holds in every frame: a new one where they stayed the same twice, and a longer one where they
    // stayed so for a second. The shorter one stays beside it, for when the calls after it change again.
    size_t steady = same;
    for (const size_t before : recentSame)
        steady = std::min(steady, before);
    const size_t lastSame = recentSame[(sameCounted + recentSame.size() - 1) % recentSame.size()];
    recentSame[sameCounted++ % recentSame.size()] = same;
    const size_t stillFor = from ? steady : std::min(same, lastSame);
    int64_t covered = 0;
    size_t keepAt = calls.size() + 1;
    if (stillFor > begin)
    {
        for (const DrawCall& call : calls.first(stillFor))
            if (SDL_Rect reach = reachOf(call), shown;
                call.kind != DrawCall::Kind::Clear && SDL_IntersectRect(&reach, &whole, &shown))
                covered += int64_t{shown.w} * shown.h;
        if (covered > int64_t{whole.w} * whole.h)
            keepAt = stillFor;
    }
    // In place of one of this page that no longer holds, or else of the one drawn from least lately; never of this
    // frame's.
    const auto keep = [&](std::span<const DrawCall> made) {
        // Its calls up to the first picture or fill, the page's background, are this frame's.
        const auto isOfThisPage = [&](const Still& still) {
            const auto background = std::ranges::find_if(still.made, [](const DrawCall& call) {
                return call.kind != DrawCall::Kind::Clear && call.kind != DrawCall::Kind::Clip;
            });
            const auto count = std::distance(still.made.begin(), background);
            return background != still.made.end() && static_cast<size_t>(count) < calls.size() &&
                   std::equal(still.made.begin(), background + 1, calls.begin(), isTheSameCall);
        };
        if (!holdsSdlsTurns(made))
            return;
        Still* into = nullptr;
        for (Still& still : stills)
            if (&still != from && (!into || std::pair(!isOfThisPage(still), still.lastUse) <
                                                std::pair(!isOfThisPage(*into), into->lastUse)))
                into = &still;
        keepStill(*into, made);
    };
    for (size_t i = begin; i < calls.size(); ++i)
    {
        if (i == keepAt)
            keep(calls.first(i));
        execute(calls[i]);
    }
    if (keepAt == calls.size())
        keep(calls);
    lastCalls.assign(calls.begin(), calls.end());
}

void Canvas::keepStill(Still& still, std::span<const DrawCall> calls)
{
    const SDL_Rect whole = toSdl(frame);
    still.made.clear();
    if (!still.pixels || still.width != whole.w || still.height != whole.h)
    {
        if (still.pixels)
            SDL_DestroyTexture(still.pixels);
        const uint32_t format =
            memory ? memory->format->format : SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
        still.pixels = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, whole.w, whole.h);
        still.width = whole.w;
        still.height = whole.h;
        if (!still.pixels)
            return;
        SDL_SetTextureBlendMode(still.pixels, SDL_BLENDMODE_NONE);
    }
    uint32_t format = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(still.pixels, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(still.pixels, nullptr, &pixels, &pitch) != 0)
        return;
    const bool read = SDL_RenderReadPixels(renderer, nullptr, format, pixels, pitch) == 0;
    SDL_UnlockTexture(still.pixels);
    if (!read)
        return;
    still.made.assign(calls.begin(), calls.end());
    still.lastUse = ++stillFrames;
    still.texturesGone = Texture::texturesGone();
    still.textures.clear();
    for (const DrawCall& call : calls)
        if (call.texture)
            still.textures.push_back(call.texture);
    std::ranges::sort(still.textures);
    still.textures.erase(std::ranges::unique(still.textures).begin(), still.textures.end());
}

void Canvas::execute(const DrawCall& call)
{
    const SDL_Rect place{call.place.x, call.place.y, call.place.width, call.place.height};
    const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
    switch (call.kind)
    {
    case DrawCall::Kind::Clear:
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        break;
    case DrawCall::Kind::Copy:
        executeCopy(call, source, place);
        break;
    case DrawCall::Kind::Fill:
        // SDL blends every pixel of a fill that is not switched off, even an opaque one, for the same pixels.
        SDL_SetRenderDrawBlendMode(renderer, call.opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.opacity);
        SDL_RenderFillRect(renderer, &place);
        break;
    case DrawCall::Kind::Triangle: {
        // An untextured triangle blends by the renderer's mode.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_Vertex vertices[3];
        for (size_t i = 0; i < call.corners.size(); ++i)
            vertices[i] = {{call.corners[i].place.x, call.corners[i].place.y},
                           {call.color.r, call.color.g, call.color.b, call.opacity},
                           {call.corners[i].inTexture.x, call.corners[i].inTexture.y}};
        if (call.texture)
        {
            // A whole copy of an opaque picture may have turned its blending off.
            SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(call.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(call.texture, 255);
        }
        SDL_RenderGeometry(renderer, call.texture, vertices, 3, nullptr, 0);
        break;
    }
    case DrawCall::Kind::Clip:
        SDL_RenderSetClipRect(renderer, &place);
        break;
    }
}

// The software renderer stretches a scaled picture into a scratch surface of the place's size at every drawing, and
// blends that; before turning a picture it copies it into one likewise, unless it can turn it directly. A kept copy of
// that surface gives the same pixels without the work. Where the clip cuts a scaled picture inside the frame, SDL
// stretches only the part that shows, at a slightly different scale, so that picture is left to it.
void Canvas::executeCopy(const DrawCall& call, SDL_Rect source, const SDL_Rect& place)
{
    SDL_Texture* texture = call.texture;
    bool opaque = call.opaque;
    const bool turned = call.degrees != 0 || call.mirrored;
    if (keepsStretchedCopies)
    {
        const SDL_Rect whole = toSdl(frame);
        SDL_Rect shown;
        SDL_RenderGetClipRect(renderer, &shown);
        shown = SDL_RectEmpty(&shown) ? whole : shown;
        if (isTurnedHere(call) && turnAlone(call, source, place, shown))
            return;
        const bool scaled = source.w != place.w || source.h != place.h;
        const bool wanted = turned ? !isTurnedAsItIs(texture, source, place)
                                   : scaled && SDL_HasIntersection(&place, &shown) &&
                                         (isInside(place, shown) || !isInside(place, whole));
        const Texture::Stretched copy =
            wanted ? Texture::stretched(renderer, texture, source, place.w, place.h,
                                        turned ? kTurnedFormat : uint32_t{SDL_PIXELFORMAT_UNKNOWN})
                   : Texture::Stretched{};
        // A copy is made on a target of its own, and coming back to a layer's target loses the clip.
        if (SDL_GetRenderTarget(renderer))
            SDL_RenderSetClipRect(renderer, SDL_RectEquals(&shown, &whole) ? nullptr : &shown);
        if (copy.pixels)
        {
            texture = copy.pixels;
            opaque = copy.opaque;
            source = {0, 0, place.w, place.h};
        }
    }
    // Blending an opaque pixel gives the pixel itself.
    SDL_SetTextureBlendMode(texture,
                            opaque && !turned && call.opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(texture, call.opacity);
    if (!turned)
        SDL_RenderCopy(renderer, texture, &source, &place);
    else
        SDL_RenderCopyEx(renderer, texture, &source, &place, call.degrees, nullptr,
                         call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// SDL turns the whole of a picture, also what lies beyond the frame, and stretches it first where it is scaled. A
// picture that turns from frame to frame is turned here over the pixels that show, in one step, which differs from
// SDL's two by a little; one that keeps its angle is left to SDL from its second frame on, for SDL's own pixels.
bool Canvas::turnAlone(const DrawCall& call, const SDL_Rect& source, const SDL_Rect& place, const SDL_Rect& shown)
{
    Texture::Turned& turned = Texture::turnedOf(renderer, call.texture, source);
    if (SDL_GetRenderTarget(renderer))
        SDL_RenderSetClipRect(renderer, &shown);
    if (keepsItsTurn(call, source) || turned.pixels.empty())
        return false;

    const double radians = call.degrees * std::numbers::pi / 180;
    const double halfWidth = std::abs(place.w / 2.0 * std::cos(radians)) + std::abs(place.h / 2.0 * std::sin(radians));
    const double halfHeight = std::abs(place.w / 2.0 * std::sin(radians)) + std::abs(place.h / 2.0 * std::cos(radians));
    const double centreX = place.x + place.w / 2.0;
    const double centreY = place.y + place.h / 2.0;
    const int left = static_cast<int>(std::floor(centreX - halfWidth)) - 1;
    const int top = static_cast<int>(std::floor(centreY - halfHeight)) - 1;
    const SDL_Rect reach{left, top, static_cast<int>(std::ceil(centreX + halfWidth)) + 1 - left,
                         static_cast<int>(std::ceil(centreY + halfHeight)) + 1 - top};
    SDL_Rect region;
    if (!SDL_IntersectRect(&reach, &shown, &region))
        return true;
    if (!turned.shown || turned.shownWidth < region.w || turned.shownHeight < region.h)
    {
        if (turned.shown)
            SDL_DestroyTexture(turned.shown);
        turned.shownWidth = std::max(turned.shownWidth, region.w);
        turned.shownHeight = std::max(turned.shownHeight, region.h);
        turned.shown = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         turned.shownWidth, turned.shownHeight);
        if (!turned.shown)
            return false;
    }
    const SDL_Rect part{0, 0, region.w, region.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turned.shown, &part, &pixels, &pitch) != 0)
        return false;
    turn(turned, place, call.degrees, call.mirrored, region, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(turned.shown);
    SDL_SetTextureBlendMode(turned.shown, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(turned.shown, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(turned.shown, call.opacity);
    SDL_RenderCopy(renderer, turned.shown, &part, &region);
    return true;
}

bool Canvas::keepsItsTurn(const DrawCall& call, const SDL_Rect& source)
{
    Texture::Turned& turned = Texture::turnedOf(renderer, call.texture, source);
    if (turned.frame != frames)
    {
        turned.lastFrame = std::exchange(turned.thisFrame, {});
        turned.frame = frames;
    }
    const Texture::Turned::Turn drawing = turnOf(call);
    const bool kept = std::ranges::find(turned.lastFrame, drawing) != turned.lastFrame.end();
    if (std::ranges::find(turned.thisFrame, drawing) == turned.thisFrame.end())
        turned.thisFrame.push_back(drawing);
    return kept;
}

// A picture that turns anew in this frame is turned here, and a still has SDL's turning of it.
bool Canvas::holdsSdlsTurns(std::span<const DrawCall> calls)
{
    return std::ranges::all_of(calls, [this](const DrawCall& call) {
        if (!isTurnedHere(call))
            return true;
        const Texture::Turned& turned = Texture::turnedOf(renderer, call.texture, sourceOf(call));
        const std::vector<Texture::Turned::Turn>& before = turned.frame == frames ? turned.lastFrame : turned.thisFrame;
        return turned.pixels.empty() || std::ranges::find(before, turnOf(call)) != before.end();
    });
}

// The renderer joins consecutive copies from one texture into a batch; that is what the sheets are for.
void Canvas::drawPicture(const Picture& picture, const Rect& target, const Paint& paint)
{
    const Transform toPixels = paint.toWorld.then(view);
    const Rect box = toPixels.apply(target);
    const SDL_Rect source = toSdl(picture.region);
    if (!picture.texture || SDL_RectEmpty(&source) || !isWorthDrawing(box, clip))
        return;
    if (isSkewed(toPixels))
    {
        const Rect& from = picture.region;
        const Corner topLeft{{target.x, target.maxY()}, from.origin()};
        const Corner bottomRight{{target.maxX(), target.y}, {from.maxX(), from.maxY()}};
        drawTriangle(topLeft, {target.origin(), {from.x, from.maxY()}}, bottomRight, &picture, paint);
        drawTriangle(topLeft, {{target.maxX(), target.maxY()}, {from.maxX(), from.y}}, bottomRight, &picture, paint);
        return;
    }

    SDL_Texture* texture = picture.texture->upload(renderer);
    // Pixels count downwards, so an unmirrored picture has a negative determinant.
    const bool mirrored = toPixels.a * toPixels.d - toPixels.b * toPixels.c > 0;
    if (isUpright(toPixels) && toPixels.a > 0 && !mirrored)
        return copy(texture, source, toSdl(snapped(box)), 0, false, paint, picture.texture->isOpaque());
    const Size size{target.width * std::hypot(toPixels.a, toPixels.b),
                    target.height * std::hypot(toPixels.c, toPixels.d)};
    const double degrees = std::atan2(toPixels.c, -toPixels.d) * 180 / std::numbers::pi;
    copy(texture, source, toSdl(snapped({box.centre() - size.centre(), size})), std::round(degrees * 100) / 100,
         mirrored, paint, false);
}

void Canvas::copy(SDL_Texture* texture, SDL_Rect source, SDL_Rect place, double degrees, bool mirrored,
                  const Paint& paint, bool opaque)
{
    if (SDL_RectEmpty(&place))
        return;
    const SDL_Rect shown = toSdl(clip);
    const bool hidesAll = opaque && paint.opacity == 255 && clip == frame && place.x <= 0 && place.y <= 0 &&
                          place.x + place.w >= shown.w && place.y + place.h >= shown.h;
    if (degrees == 0 && !mirrored)
        cropToClip(source, place, shown);
    pending.push_back({.kind = DrawCall::Kind::Copy,
                       .texture = texture,
                       .source = recordable(source),
                       .place = recordable(place),
                       .degrees = degrees,
                       .mirrored = mirrored,
                       .color = paint.color,
                       .opacity = paint.opacity,
                       .opaque = opaque,
                       .hidesAll = hidesAll});
}

void Canvas::fillRect(const Rect& target, const Paint& paint)
{
    const Transform toPixels = paint.toWorld.then(view);
    if (!isUpright(toPixels))
    {
        const std::array<Vec2, 4> corners{
            target.origin(), {target.maxX(), target.y}, {target.maxX(), target.maxY()}, {target.x, target.maxY()}};
        return drawFan(corners, nullptr, paint);
    }
    const Rect shown = snapped(toPixels.apply(target).intersection(clip));
    if (!isWorthDrawing(shown, clip))
        return;
    pending.push_back({.kind = DrawCall::Kind::Fill,
                       .place = recordable(toSdl(shown)),
                       .color = paint.color,
                       .opacity = paint.opacity,
                       .hidesAll = paint.opacity == 255 && clip == frame && shown == frame});
}

void Canvas::drawFan(std::span<const Vec2> points, const Picture* picture, const Paint& paint)
{
    if (picture && !picture->texture)
        return;
    const Rect region = picture ? picture->region : Rect{};
    const auto corner = [&](size_t i) {
        return Corner{points[i], {region.x + points[i].x, region.maxY() - points[i].y}};
    };
    for (size_t i = 2; i < points.size(); ++i)
        drawTriangle(corner(0), corner(i - 1), corner(i), picture, paint);
}

void Canvas::drawTriangle(const Corner& first, const Corner& second, const Corner& third, const Picture* picture,
                          const Paint& paint)
{
    const Transform toPixels = paint.toWorld.then(view);
    const Size whole = picture ? picture->texture->getSize() : Size{1, 1};
    const auto vertex = [&](const Corner& corner) {
        const Vec2 place = toPixels.apply(corner.place);
        return SDL_Vertex{{place.x, place.y},
                          {paint.color.r, paint.color.g, paint.color.b, paint.opacity},
                          {std::clamp(corner.inTexture.x / whole.width, 0.f, 1.f),
                           std::clamp(corner.inTexture.y / whole.height, 0.f, 1.f)}};
    };
    const SDL_Vertex vertices[] = {vertex(first), vertex(second), vertex(third)};
    DrawCall call{.kind = DrawCall::Kind::Triangle,
                  .texture = picture ? picture->texture->upload(renderer) : nullptr,
                  .color = paint.color,
                  .opacity = paint.opacity};
    for (size_t i = 0; i < call.corners.size(); ++i)
        call.corners[i] = {{vertices[i].position.x, vertices[i].position.y},
                           {vertices[i].tex_coord.x, vertices[i].tex_coord.y}};
    pending.push_back(call);
}

void Canvas::drawAsOne(const void* node, const Transform& shown, const Transform& whole,
                       const std::function<void()>& drawInside)
{
    const Transform wholeToShown = view.inverse().then(whole.inverse()).then(shown).then(view);
    if (!keepsStretchedCopies || drawingLayer || !isUpright(wholeToShown) || wholeToShown.a * wholeToShown.d < 1e-6f ||
        wholeToShown.a <= 0 || wholeToShown.d <= 0 || (wholeToShown.a == 1 && wholeToShown.d == 1))
        return drawInside();

    // The calls at the size the node is made at, in pixels of the frame, over all that shows once it is scaled.
    const Transform outerView = std::exchange(view, shown.inverse().then(whole).then(view));
    const Rect outerClip = std::exchange(clip, snapped(wholeToShown.inverse().apply(clip)));
    const size_t first = pending.size();
    drawingLayer = true;
    applyClip();
    drawInside();
    drawingLayer = false;
    view = outerView;
    clip = outerClip;
    std::vector<DrawCall> calls(pending.begin() + static_cast<ptrdiff_t>(first), pending.end());
    pending.resize(first);
    // The pieces are made within the frame; a node that reaches beyond it at that size is drawn as it is.
    SDL_Rect reach{};
    for (const DrawCall& call : calls)
        if (const SDL_Rect of = reachOf(call); !SDL_RectEmpty(&of))
            SDL_UnionRect(&reach, &of, &reach);
    if (const SDL_Rect screen = toSdl(frame); !SDL_RectEmpty(&reach) && !isInside(reach, screen))
        return drawInside();

    auto layer = std::ranges::find(layers, node, &Layer::node);
    if (layer == layers.end())
    {
        layer = layers.emplace(layers.end());
        layer->node = node;
    }
    layer->drawn = true;
    // At another size, or moved, no call compares with the last frame's but by what it draws, and where.
    const bool resized = !isTheSameTransform(layer->whole, whole);
    const Transform lastToNow = view.inverse().then(layer->whole.inverse()).then(whole).then(view);
    layer->whole = whole;
    updatePieces(*layer, calls, resized ? &lastToNow : nullptr);

    // The pieces, scaled, and the calls that changed in between, each on its own.
    const SDL_Rect outer = toSdl(outerClip);
    const auto mapped = [&](const SDL_Rect& rect) {
        return toSdl(snapped(wholeToShown.apply(Rect(rect.x, rect.y, rect.w, rect.h))));
    };
    SDL_Rect shownClip = outer;
    const auto clipTo = [&](const SDL_Rect& wanted) {
        if (!SDL_RectEquals(&wanted, &shownClip))
            pending.push_back({.kind = DrawCall::Kind::Clip, .place = recordable(shownClip = wanted)});
    };
    SDL_Rect clipOfCalls = outer;
    auto piece = layer->pieces.begin();
    for (size_t i = 0; i < calls.size();)
    {
        if (piece != layer->pieces.end() && piece->begin == i)
        {
            clipTo(outer);
            const SDL_Rect bounds{piece->bounds.x, piece->bounds.y, piece->bounds.width, piece->bounds.height};
            // One made at another size is scaled from there.
            const Transform pieceToShown = view.inverse().then(piece->whole.inverse()).then(shown).then(view);
            const SDL_Rect placed = toSdl(snapped(pieceToShown.apply(Rect(bounds.x, bounds.y, bounds.w, bounds.h))));
            copy(piece->pixels, {0, 0, bounds.w, bounds.h}, placed, 0, false, {{}, kWhite, 255}, false);
            for (; i < piece->end; ++i)
                if (calls[i].kind == DrawCall::Kind::Clip)
                    clipOfCalls =
                        mapped({calls[i].place.x, calls[i].place.y, calls[i].place.width, calls[i].place.height});
            ++piece;
            continue;
        }
        DrawCall call = calls[i++];
        const SDL_Rect place = mapped({call.place.x, call.place.y, call.place.width, call.place.height});
        if (call.kind == DrawCall::Kind::Clip)
        {
            clipOfCalls = place;
            continue;
        }
        SDL_Rect inside;
        clipTo(SDL_IntersectRect(&clipOfCalls, &outer, &inside) ? inside : SDL_Rect{-2, -2, 1, 1});
        call.place = recordable(place);
        for (DrawCall::Vertex& corner : call.corners)
            corner.place = wholeToShown.apply(corner.place);
        call.hidesAll = false;
        pending.push_back(call);
    }
    applyClip();
}

// A piece is a run of calls that has not changed since it was made. Where a call changes, its piece is made again
// from the runs around it, and the call is drawn on its own from then on. At another size the pieces still show what
// their calls draw, as long as these draw the same pictures in the same way; they are scaled from there until they are
// made again, a few in each frame, so that a box growing to its next size does not make all of them in one frame.
void Canvas::updatePieces(Layer& layer, const std::vector<DrawCall>& calls, const Transform* lastToNow)
{
    constexpr size_t kShortestPiece = 3;
    constexpr int64_t kMostPixelsMadeAgain = 200'000;
    const bool sameCalls = layer.calls.size() == calls.size() && layer.texturesGone == Texture::uploadsGone();
    const auto sameAsBefore = [&](size_t call) {
        return lastToNow ? drawsTheSamePicture(calls[call], layer.calls[call], *lastToNow)
                         : drawsTheSame(calls[call], layer.calls[call]);
    };
    // A call that changed is drawn on its own until it has stayed the same for two frames, also at another size, so
    // that one that changes by turns does not end a piece made in the frame before.
    constexpr uint64_t kSettledFrames = 2;
    layer.changedAt.resize(calls.size(), 0);
    for (size_t call = 0; sameCalls && call < calls.size(); ++call)
        if (!sameAsBefore(call))
            layer.changedAt[call] = frames;
    const auto unchanged = [&](size_t call) { return frames - layer.changedAt[call] >= kSettledFrames; };
    std::vector<Piece> pieces;
    int64_t madeAgain = 0;
    const auto makeRuns = [&](size_t begin, size_t end) {
        for (size_t run = begin; run < end;)
        {
            size_t past = run;
            while (past < end && unchanged(past))
                ++past;
            if (past - run >= kShortestPiece)
                if (Piece made = makePiece(calls, run, past); made.pixels)
                {
                    made.whole = layer.whole;
                    made.madeAt = frames;
                    madeAgain += int64_t{made.bounds.width} * made.bounds.height;
                    pieces.push_back(made);
                }
            run = past + 1;
        }
    };
    for (const Piece& piece : layer.pieces)
    {
        const bool holds = sameCalls && std::all_of(layer.changedAt.begin() + static_cast<ptrdiff_t>(piece.begin),
                                                    layer.changedAt.begin() + static_cast<ptrdiff_t>(piece.end),
                                                    [&](uint64_t changed) { return changed < piece.madeAt; });
        if (holds && (isTheSameTransform(piece.whole, layer.whole) || madeAgain >= kMostPixelsMadeAgain))
            pieces.push_back(piece);
        else
        {
            Texture::destroy(piece.pixels);
            if (sameCalls)
                makeRuns(piece.begin, piece.end);
        }
    }
    // A node seen for the first time draws each call on its own: it is small then, and what changes in every frame
    // does not become a piece. Afterwards what stayed the same is made into pieces.
    if (pieces.empty() && (sameCalls || !layer.calls.empty()))
        makeRuns(0, calls.size());
    layer.pieces = std::move(pieces);
    layer.calls = calls;
    layer.texturesGone = Texture::uploadsGone();
}

Canvas::Piece Canvas::makePiece(const std::vector<DrawCall>& calls, size_t begin, size_t end)
{
    // The clip in force where the piece begins.
    size_t from = begin;
    while (from > 0 && calls[from].kind != DrawCall::Kind::Clip)
        --from;
    SDL_Rect bounds{};
    for (size_t i = begin; i < end; ++i)
    {
        const SDL_Rect reach = reachOf(calls[i]);
        if (!SDL_RectEmpty(&reach))
            SDL_UnionRect(&bounds, &reach, &bounds);
    }
    const SDL_Rect screen = toSdl(frame);
    Piece piece;
    piece.begin = begin;
    piece.end = end;
    if (!SDL_IntersectRect(&bounds, &screen, &bounds))
        return piece;
    piece.bounds = recordable(bounds);
    piece.pixels = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h);
    if (!piece.pixels)
        return piece;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, piece.pixels);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const Rect outerFrame = std::exchange(frame, Rect(0, 0, bounds.w, bounds.h));
    for (size_t i = from; i < end; ++i)
        if (i >= begin || calls[i].kind == DrawCall::Kind::Clip)
        {
            DrawCall call = calls[i];
            shift(call, -bounds.x, -bounds.y);
            execute(call);
        }
    frame = outerFrame;
    std::vector<uint32_t> pixels(static_cast<size_t>(bounds.w) * bounds.h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), bounds.w * 4) == 0)
    {
        undoCover(pixels);
        SDL_UpdateTexture(piece.pixels, nullptr, pixels.data(), bounds.w * 4);
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(piece.pixels, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(piece.pixels, SDL_ScaleModeLinear);
    return piece;
}

void Canvas::dropUndrawnLayers()
{
    std::erase_if(layers, [](const Layer& layer) {
        if (!layer.drawn)
            for (const Piece& piece : layer.pieces)
                Texture::destroy(piece.pixels);
        return !layer.drawn;
    });
    for (Layer& layer : layers)
        layer.drawn = false;
}

void Canvas::clipToRect(const Rect& worldRect, const std::function<void()>& drawInside)
{
    clipToPixels(snapped(view.apply(worldRect)), drawInside);
}

void Canvas::clipToPolygon(std::span<const Vec2> corners, const Transform& toWorld, bool inverted,
                           const std::function<void()>& drawInside)
{
    const Transform toPixels = toWorld.then(view);
    const Rect area = clip;
    const auto spanOfRow = [&](int row) { return spanAt(corners, toPixels, area.y + row + 0.5f, area.x); };
    const int rows = static_cast<int>(area.height);
    for (int top = 0, bottom = 0; top < rows; top = bottom)
    {
        const auto span = spanOfRow(top);
        for (bottom = top + 1; bottom < rows && spanOfRow(bottom) == span;)
            ++bottom;
        const auto strip = [&](float left, float right) {
            clipToPixels({left, area.y + top, right - left, bottom - top}, drawInside);
        };
        if (inverted)
        {
            strip(area.x, span.first);
            strip(span.second, area.maxX());
        }
        else
            strip(span.first, span.second);
    }
}

void Canvas::clipToPixels(const Rect& pixels, const std::function<void()>& drawInside)
{
    // The walk goes on under an empty clip, which draws nothing, so that the nodes' cached transforms stay true.
    const Rect inner = clip.intersection(pixels);
    const bool isEmpty = !(inner.width >= 1 && inner.height >= 1);
    const Rect outer = std::exchange(clip, isEmpty ? Rect(-2, -2, 1, 1) : inner);
    applyClip();
    drawInside();
    clip = outer;
    applyClip();
}

void Canvas::applyClip()
{
    pending.push_back({.kind = DrawCall::Kind::Clip, .place = recordable(toSdl(clip))});
}

Color Canvas::pixelAt(int x, int y)
{
    const std::vector<Color> pixel = pixelsIn(x, y, 1, 1);
    return pixel.empty() ? Color{0, 0, 0} : pixel.front();
}

std::vector<Color> Canvas::pixelsIn(int x, int y, int width, int height)
{
    flush();
    int frameWidth = 0;
    int frameHeight = 0;
    SDL_GetRendererOutputSize(renderer, &frameWidth, &frameHeight);
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > frameWidth || y + height > frameHeight)
        return {};
    const SDL_Rect place{x, y, width, height};
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    SDL_RenderReadPixels(renderer, &place, SDL_PIXELFORMAT_RGBA32, bytes.data(), width * 4);
    std::vector<Color> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]};
    return pixels;
}

bool Canvas::savePng(const std::filesystem::path& file)
{
    flush();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> copy(makeSurface(width, height), SDL_FreeSurface);
    return copy && SDL_RenderReadPixels(renderer, nullptr, copy->format->format, copy->pixels, copy->pitch) == 0 &&
           IMG_SavePNG(copy.get(), file.c_str()) == 0;
}
} // namespace engine
