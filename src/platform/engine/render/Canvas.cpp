#include "platform/engine/render/Canvas.h"

#include "platform/engine/render/Texture.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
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
} // namespace

Canvas::Canvas(Size pixels)
    : memory(makeSurface(static_cast<int>(pixels.width), static_cast<int>(pixels.height))),
      renderer(SDL_CreateSoftwareRenderer(memory))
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
    view = worldToPixels;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    clip = {0, 0, width, height};
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void Canvas::present()
{
    SDL_RenderPresent(renderer);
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
    SDL_SetTextureColorMod(texture, paint.color.r, paint.color.g, paint.color.b);
    SDL_SetTextureAlphaMod(texture, paint.opacity);
    // Pixels count downwards, so an unmirrored picture has a negative determinant.
    const bool mirrored = toPixels.a * toPixels.d - toPixels.b * toPixels.c > 0;
    if (isUpright(toPixels) && toPixels.a > 0 && !mirrored)
    {
        const SDL_Rect place = toSdl(snapped(box));
        if (!SDL_RectEmpty(&place))
            SDL_RenderCopy(renderer, texture, &source, &place);
        return;
    }
    const Size size{target.width * std::hypot(toPixels.a, toPixels.b),
                    target.height * std::hypot(toPixels.c, toPixels.d)};
    const SDL_Rect place = toSdl(snapped({box.centre() - size.centre(), size}));
    const double degrees = std::atan2(toPixels.c, -toPixels.d) * 180 / std::numbers::pi;
    if (!SDL_RectEmpty(&place))
        SDL_RenderCopyEx(renderer, texture, &source, &place, std::round(degrees * 100) / 100, nullptr,
                         mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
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
    const SDL_Rect place = toSdl(shown);
    SDL_SetRenderDrawColor(renderer, paint.color.r, paint.color.g, paint.color.b, paint.opacity);
    SDL_RenderFillRect(renderer, &place);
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
    SDL_Texture* texture = picture ? picture->texture->upload(renderer) : nullptr;
    if (texture)
    {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer, texture, vertices, 3, nullptr, 0);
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
    const SDL_Rect rect = toSdl(clip);
    SDL_RenderSetClipRect(renderer, &rect);
}

Color Canvas::pixelAt(int x, int y)
{
    const SDL_Rect place{x, y, 1, 1};
    uint8_t bytes[4] = {};
    SDL_RenderReadPixels(renderer, &place, SDL_PIXELFORMAT_RGBA32, bytes, sizeof bytes);
    return {bytes[0], bytes[1], bytes[2]};
}

bool Canvas::savePng(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> copy(makeSurface(width, height), SDL_FreeSurface);
    return copy && SDL_RenderReadPixels(renderer, nullptr, copy->format->format, copy->pixels, copy->pitch) == 0 &&
           IMG_SavePNG(copy.get(), file.c_str()) == 0;
}
} // namespace engine
