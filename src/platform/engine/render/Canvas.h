// What nodes draw on: a window's renderer, or pixels in memory.
#pragma once

#include "platform/engine/render/Pictures.h"

#include <filesystem>
#include <functional>
#include <span>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine
{
struct Paint
{
    Transform toWorld;
    Color color;
    uint8_t opacity;
};

// A picture is drawn on one canvas only, so a process has one.
class Canvas
{
public:
    // Takes the renderer over.
    explicit Canvas(SDL_Renderer* renderer) : renderer(renderer) {}
    // Off screen.
    explicit Canvas(Size pixels);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    void beginFrame(const Transform& worldToPixels);
    void present();
    float pixelsPerPoint() const { return view.a; }

    void drawPicture(const Picture& picture, const Rect& target, const Paint& paint);
    void fillRect(const Rect& target, const Paint& paint);
    // Triangles around the first point. With a picture, the points are also places in it, from its lower left.
    void drawFan(std::span<const Vec2> points, const Picture* picture, const Paint& paint);

    void clipToRect(const Rect& worldRect, const std::function<void()>& drawInside);
    // The polygon is convex. Calls back once for each upright strip of the area that is left.
    void clipToPolygon(std::span<const Vec2> corners, const Transform& toWorld, bool inverted,
                       const std::function<void()>& drawInside);

    // --- Reading the frame back.

    Color pixelAt(int x, int y);
    [[nodiscard]] bool savePng(const std::filesystem::path& file);
    // For the benchmark, which compares the engine with plain drawing calls.
    SDL_Renderer* getRenderer() const { return renderer; }

private:
    struct Corner
    {
        Vec2 place;
        Vec2 inTexture;
    };

    void drawTriangle(const Corner& first, const Corner& second, const Corner& third, const Picture* picture,
                      const Paint& paint);
    void clipToPixels(const Rect& pixels, const std::function<void()>& drawInside);
    void applyClip();

    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer;
    Transform view;
    // In pixels.
    Rect clip;
};
} // namespace engine
