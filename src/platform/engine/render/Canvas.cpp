// Records what a frame draws as calls of the renderer, and makes them with what the parts of the canvas keep.
#include "platform/engine/render/Canvas.h"

#include "platform/engine/render/Blend.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/FrameChanges.h"
#include "platform/engine/render/Pieces.h"
#include "platform/engine/render/ReadBacks.h"
#include "platform/engine/render/Stills.h"
#include "platform/engine/render/StretchedCopies.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TurnedPictures.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>

namespace engine
{
namespace
{
// Keeps a wild scale from overflowing pixel coordinates.
constexpr float kLargestExtent = 16000;
constexpr int kLargestPixel = 1 << 20;

SDL_Surface* makeSurface(int width, int height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, Blending::kFrameFormat);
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

// The part of the frame that a picture call covers with opaque pixels within `clip`, whatever lies below: of an
// opaque picture drawn unfaded, all of its place; of another, the part it is known to cover (DrawCall::opaquePart).
// None for a turned picture, for one that may leave pixels of the part that shows unpainted
// (StretchedCopies::paintsAllThatShows), nor where it is too small to be worth looking under.
SDL_Rect coveredBy(const DrawCall& call, const SDL_Rect& clip)
{
    if (call.kind != DrawCall::Kind::Picture || call.opacity != 255 || TurnedPictures::isTurned(call) ||
        !StretchedCopies::paintsAllThatShows(call, clip))
        return {};
    const SDL_Rect opaque =
        call.opaque ? placeOf(call)
                    : SDL_Rect{call.opaquePart.x, call.opaquePart.y, call.opaquePart.width, call.opaquePart.height};
    SDL_Rect covered;
    if (!SDL_IntersectRect(&opaque, &clip, &covered) || int64_t{covered.w} * covered.h < Canvas::kLeastCovered)
        return {};
    return covered;
}

// Drops the calls from `first` on that draw nothing but what a later picture covers with opaque pixels: without them
// the frame has the very same pixels. The clips stay, and so do turned pictures, which the turned pictures count by
// the frames in which they show.
void dropHidden(std::vector<DrawCall>& calls, size_t first)
{
    struct Cover
    {
        size_t at;
        SDL_Rect area;
    };
    std::vector<Cover> covers;
    SDL_Rect clip{-kLargestPixel, -kLargestPixel, 2 * kLargestPixel, 2 * kLargestPixel};
    for (size_t i = first; i < calls.size(); ++i)
        if (calls[i].kind == DrawCall::Kind::Clip)
            clip = placeOf(calls[i]);
        else if (const SDL_Rect covered = coveredBy(calls[i], clip); !SDL_RectEmpty(&covered))
            covers.push_back({i, covered});
    if (covers.empty())
        return;
    const auto isHidden = [&](size_t i) {
        const DrawCall& call = calls[i];
        if (call.kind == DrawCall::Kind::Clip || call.kind == DrawCall::Kind::Clear ||
            (call.kind == DrawCall::Kind::Picture && TurnedPictures::isTurned(call)))
            return false;
        const SDL_Rect reach = reachOf(call);
        return std::ranges::any_of(covers, [&](const Cover& cover) {
            return cover.at > i && !SDL_RectEmpty(&reach) && isInside(reach, cover.area);
        });
    };
    size_t kept = first;
    for (size_t i = first; i < calls.size(); ++i)
        if (!isHidden(i))
            calls[kept++] = calls[i];
    calls.resize(kept);
}

bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

Canvas::Canvas(SDL_Renderer* renderer) : renderer(renderer), drawsThroughCaches(isSoftware(renderer))
{
    createParts();
}

Canvas::Canvas(Size pixels)
    : memory(makeSurface(static_cast<int>(pixels.width), static_cast<int>(pixels.height))),
      renderer(SDL_CreateSoftwareRenderer(memory)), drawsThroughCaches(true)
{
    createParts();
}

void Canvas::createParts()
{
    uploads = std::make_unique<Uploads>(renderer);
    readBacks = std::make_unique<ReadBacks>(*uploads);
    blending = std::make_unique<Blending>(renderer, memory, drawsThroughCaches, *readBacks);
    stretchedCopies = std::make_unique<StretchedCopies>(*uploads, *readBacks);
    turning = std::make_unique<TurnedPictures>(*uploads, *readBacks, *blending);
    const uint32_t format = memory ? memory->format->format : SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    stills = std::make_unique<Stills>(*uploads, *turning, format);
    pieces = std::make_unique<Pieces>(*uploads);
    changes = std::make_unique<FrameChanges>(*turning, *stills, drawsThroughCaches);
}

// The parts go before the uploads, and those before the renderer, which frees every texture left.
Canvas::~Canvas()
{
    changes.reset();
    pieces.reset();
    stills.reset();
    turning.reset();
    stretchedCopies.reset();
    blending.reset();
    readBacks.reset();
    uploads.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(memory);
}

void Canvas::beginFrame(const Transform& worldToPixels)
{
    view = worldToPixels;
    pointPixels = view.a;
    ++frames;
    readBacks->beginFrame(frames);
    stretchedCopies->beginFrame(frames);
    turning->beginFrame(frames);
    stills->beginFrame(frames);
    pieces->beginFrame(frames);
    changes->beginFrame(frames);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    clip = frameRect = {0, 0, width, height};
    pending.clear();
    pending.push_back({.kind = DrawCall::Kind::Clear});
    frameBegun = true;
    applyClip();
}

// The software renderer draws into the window's own pixels, and shows them all; only the areas made again are
// shown where no other pixel changed.
bool Canvas::present()
{
    flush();
    if (!unshownWhole && unshownAreas.empty())
        return false;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer); window && drawsThroughCaches && !unshownWhole)
    {
        std::vector<SDL_Rect> areas;
        for (const DrawCall::Pixels& area : unshownAreas)
            areas.push_back({area.x, area.y, area.width, area.height});
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
    }
    else
        SDL_RenderPresent(renderer);
    unshownWhole = false;
    unshownAreas.clear();
    return true;
}

void Canvas::showAgain()
{
    changes->frameLost();
    unshownWhole = true;
}

// What an opaque picture or fill over the whole frame hides is not drawn: a page over the main page, a battle over its
// page; nor is what lies wholly under the opaque pixels of a large picture, such as the main page under a box that pops
// in.
void Canvas::flush()
{
    if (pending.empty())
        return;
    const auto hides =
        std::find_if(pending.rbegin(), pending.rend(), [](const DrawCall& call) { return call.hidesAll; });
    const auto first = hides == pending.rend() ? pending.begin() : std::prev(hides.base());
    if (first != pending.begin())
        *std::prev(first) = {.kind = DrawCall::Kind::Clip, .place = recordable(toSdl(frameRect))};
    const auto from = first == pending.begin() ? first : std::prev(first);
    if (recorded)
        recorded->insert(recorded->end(), from, pending.end());
    else
    {
        const auto made = static_cast<size_t>(from - pending.begin());
        if (drawsThroughCaches)
            dropHidden(pending, made);
        makeFrame({pending.data() + made, pending.size() - made});
    }
    frameBegun = false;
    pending.clear();
}

// A frame read before it is presented goes on over what was made of it.
void Canvas::makeFrame(std::span<const DrawCall> calls)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Rect target = toSdl(frameRect);
    const auto makeOne = [&](const DrawCall& call) { make(call, target); };
    callsMade = calls.size();
    pixelsMade = int64_t{target.w} * target.h;
    if (drawsThroughCaches)
        turning->noteShown(calls);
    if (!frameBegun || !stillsKept)
    {
        if (frameBegun)
            changes->takeFrame(calls, target);
        else
            changes->madeOver(calls);
        std::ranges::for_each(calls, makeOne);
    }
    else if (const std::optional<FrameChanges::Made> redrawn = changes->redraw(calls, target, makeOne))
    {
        callsMade = redrawn->calls;
        pixelsMade = redrawn->pixels;
        stills->passOver(calls);
        for (const SDL_Rect& area : changes->changedAreas())
            unshownAreas.push_back(recordable(area));
        return;
    }
    else if (drawsThroughCaches)
        callsMade = stills->makeFrame(calls, target, makeOne);
    else
        std::ranges::for_each(calls, makeOne);
    unshownWhole = true;
}

void Canvas::execute(const DrawCall& call)
{
    changes->frameLost();
    unshownWhole = true;
    make(call, toSdl(frameRect));
}

void Canvas::make(const DrawCall& call, const SDL_Rect& target)
{
    const SDL_Rect place = placeOf(call);
    switch (call.kind)
    {
    case DrawCall::Kind::Clear:
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        break;
    case DrawCall::Kind::Picture:
        makePicture(call, target);
        break;
    case DrawCall::Kind::Fill:
        if (blending->fill(call))
            break;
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
        // A texture drawn unblended before, being opaque, may have its blending off still.
        if (call.texture)
            setPaint(call.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, call.texture, vertices, 3, nullptr, 0);
        break;
    }
    case DrawCall::Kind::Clip:
        SDL_RenderSetClipRect(renderer, &place);
        break;
    }
}

// What the stretched copies and the turned pictures keep serves where it can, and the canvas's blending where it
// takes the picture; the rest is SDL's.
void Canvas::makePicture(const DrawCall& call, const SDL_Rect& target)
{
    StretchedCopies::Drawing drawing{.texture = call.texture,
                                     .number = call.textureNumber,
                                     .source = sourceOf(call),
                                     .place = placeOf(call),
                                     .opaque = call.opaque};
    if (drawsThroughCaches)
    {
        SDL_Rect clipArea;
        SDL_RenderGetClipRect(renderer, &clipArea);
        clipArea = SDL_RectEmpty(&clipArea) ? target : clipArea;
        if (turning->make(call, clipArea))
            return;
        drawing = stretchedCopies->prepareDrawing(call, clipArea);
    }
    if (blending->picture(call, drawing))
        return;
    const bool turned = TurnedPictures::isTurned(call);
    // Blending an opaque pixel gives the pixel itself.
    const bool blends = turned || !drawing.opaque || call.opacity != 255;
    setPaint(drawing.texture, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, drawing.tinted ? kWhite : call.color,
             call.opacity);
    if (!turned)
        SDL_RenderCopy(renderer, drawing.texture, &drawing.source, &drawing.place);
    else
        TurnedPictures::turnBySdl(renderer, drawing.texture, drawing.source, drawing.place, call);
}

SDL_Texture* Canvas::textureOf(const Picture& picture)
{
    return picture.texture ? picture.texture->upload(*uploads) : nullptr;
}

size_t Canvas::stretchedBytes() const
{
    return stretchedCopies->bytes();
}

size_t Canvas::turnedBytes() const
{
    return turning->bytes();
}

void Canvas::drawAsOne(const void* node, const Transform& now, const Transform& asMade,
                       const std::function<void()>& drawInside)
{
    const AsOne asOne{node, now, asMade, pixelsBetween(view, asMade, now)};
    const Transform& scale = asOne.madeToNow;
    if (!drawsThroughCaches || drawingAsOne || !isUpright(scale) || scale.a * scale.d < 1e-6f || scale.a <= 0 ||
        scale.d <= 0 || (scale.a == 1 && scale.d == 1))
        return drawInside();
    if (const std::optional<std::vector<DrawCall>> calls = recordAsOne(asOne, drawInside))
        placeAsOne(asOne, *calls);
    else
        drawInside();
}

std::optional<std::vector<DrawCall>> Canvas::recordAsOne(const AsOne& node, const std::function<void()>& drawInside)
{
    // The calls at the size the node is made at, in pixels of the frame, over all that shows once it is scaled.
    const Transform outerView = std::exchange(view, node.now.inverse().then(node.asMade).then(view));
    const Rect outerClip = std::exchange(clip, snapped(node.madeToNow.inverse().apply(clip)));
    const SDL_Rect shows = toSdl(clip);
    const size_t first = pending.size();
    drawingAsOne = true;
    applyClip();
    drawInside();
    drawingAsOne = false;
    view = outerView;
    clip = outerClip;
    std::vector<DrawCall> calls(pending.begin() + static_cast<ptrdiff_t>(first), pending.end());
    pending.resize(first);
    // The pieces are made within the frame; a node that shows beyond it at that size is drawn as it is.
    SDL_Rect reach{};
    for (const DrawCall& call : calls)
        if (SDL_Rect of = reachOf(call); SDL_IntersectRect(&of, &shows, &of))
            SDL_UnionRect(&reach, &of, &reach);
    if (const SDL_Rect screen = toSdl(frameRect); !SDL_RectEmpty(&reach) && !isInside(reach, screen))
        return std::nullopt;
    return calls;
}

void Canvas::placeAsOne(const AsOne& node, const std::vector<DrawCall>& calls)
{
    const Pieces::Where where{view, toSdl(frameRect), toSdl(clip)};
    const auto makeOnto = [this](const DrawCall& call, const SDL_Rect& target) { make(call, target); };
    const std::vector<DrawCall> drawn =
        pieces->callsAtSizeNow({node.node, node.asMade, node.now}, calls, where, makeOnto);
    pending.insert(pending.end(), drawn.begin(), drawn.end());
    applyClip();
}

// The renderer joins consecutive drawings of one texture into a batch; that is what the sheets are for.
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

    SDL_Texture* texture = picture.texture->upload(*uploads);
    if (!texture)
        return;
    // Pixels count downwards, so an unmirrored picture has a negative determinant.
    const bool mirrored = toPixels.a * toPixels.d - toPixels.b * toPixels.c > 0;
    if (isUpright(toPixels) && toPixels.a > 0 && !mirrored)
        return recordPicture(texture, source, toSdl(snapped(box)), 0, false, paint, picture.texture->isOpaque());
    const Size size{target.width * std::hypot(toPixels.a, toPixels.b),
                    target.height * std::hypot(toPixels.c, toPixels.d)};
    recordPicture(texture, source, toSdl(snapped({box.centre() - size.centre(), size})),
                  TurnedPictures::degreesOf(toPixels), mirrored, paint, false);
}

void Canvas::recordPicture(SDL_Texture* texture, SDL_Rect source, SDL_Rect place, double degrees, bool mirrored,
                           const Paint& paint, bool opaque)
{
    if (SDL_RectEmpty(&place))
        return;
    const SDL_Rect clipArea = toSdl(clip);
    const bool hidesAll = opaque && paint.opacity == 255 && clip == frameRect && place.x <= 0 && place.y <= 0 &&
                          place.x + place.w >= clipArea.w && place.y + place.h >= clipArea.h;
    // A scaled picture is handed over uncut, also where the frame or a clip cuts it: stretched in part, it would be
    // stretched at another ratio and from another first pixel, and show other pixels than it shows uncut.
    pending.push_back({.kind = DrawCall::Kind::Picture,
                       .texture = texture,
                       .textureNumber = Uploads::numberOf(texture),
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
    const Rect visible = snapped(toPixels.apply(target).intersection(clip));
    if (!isWorthDrawing(visible, clip))
        return;
    pending.push_back({.kind = DrawCall::Kind::Fill,
                       .place = recordable(toSdl(visible)),
                       .color = paint.color,
                       .opacity = paint.opacity,
                       .hidesAll = paint.opacity == 255 && clip == frameRect && visible == frameRect});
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
    const Size textureSize = picture ? picture->texture->getSize() : Size{1, 1};
    const auto vertex = [&](const Corner& corner) {
        const Vec2 place = toPixels.apply(corner.place);
        return SDL_Vertex{{place.x, place.y},
                          {paint.color.r, paint.color.g, paint.color.b, paint.opacity},
                          {std::clamp(corner.inTexture.x / textureSize.width, 0.f, 1.f),
                           std::clamp(corner.inTexture.y / textureSize.height, 0.f, 1.f)}};
    };
    // A picture that could not be uploaded draws nothing, where a triangle without one would be a solid shape.
    SDL_Texture* texture = picture ? picture->texture->upload(*uploads) : nullptr;
    if (picture && !texture)
        return;
    const SDL_Vertex vertices[] = {vertex(first), vertex(second), vertex(third)};
    DrawCall call{.kind = DrawCall::Kind::Triangle,
                  .texture = texture,
                  .textureNumber = Uploads::numberOf(texture),
                  .color = paint.color,
                  .opacity = paint.opacity};
    for (size_t i = 0; i < call.corners.size(); ++i)
        call.corners[i] = {{vertices[i].position.x, vertices[i].position.y},
                           {vertices[i].tex_coord.x, vertices[i].tex_coord.y}};
    pending.push_back(call);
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
    const Rect nothing(kClipOfNothing.x, kClipOfNothing.y, kClipOfNothing.w, kClipOfNothing.h);
    const Rect outer = std::exchange(clip, isEmpty ? nothing : inner);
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
    const std::vector<uint32_t> read = readFrame({x, y, width, height});
    std::vector<Color> pixels(read.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {static_cast<uint8_t>(read[i] >> 16), static_cast<uint8_t>(read[i] >> 8),
                     static_cast<uint8_t>(read[i])};
    return pixels;
}

bool Canvas::savePng(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<uint32_t> pixels = readFrame({0, 0, width, height});
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    return !pixels.empty() && surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

std::vector<uint32_t> Canvas::readFrame(const SDL_Rect& part)
{
    flush();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > width || part.y + part.h > height)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(part.w) * part.h);
    if (!readTarget(renderer, &part, SDL_PIXELFORMAT_ARGB8888, pixels.data(), part.w * 4))
        return {};
    return pixels;
}
} // namespace engine
