// What nodes draw on: a window's renderer, or pixels in memory.
#pragma once

#include "platform/engine/render/Pictures.h"

#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{
struct Paint
{
    Transform toWorld;
    Color color;
    uint8_t opacity;
};

// One call that a frame makes of the renderer, in pixels from the top left. The benchmark keeps them, to time the
// engine's own work apart from the drawing, and to make the same calls directly.
struct DrawCall
{
    enum class Kind : uint8_t
    {
        Clear,
        Copy,
        Fill,
        Triangle,
        Clip,
    };
    struct Pixels
    {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Vertex
    {
        Vec2 place;
        Vec2 inTexture; // from 0 to 1
    };

    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    Pixels source{};
    Pixels place{}; // the clip, for Clip
    double degrees = 0;
    bool mirrored = false;
    Color color{};
    uint8_t opacity = 255;
    std::array<Vertex, 3> corners{};
    // The picture has no translucent pixel, so an unfaded copy needs no blending.
    bool opaque = false;
    // An opaque copy over the whole frame, which nothing drawn before it shows through.
    bool hidesAll = false;
};

// A picture is drawn on one canvas only, so a process has one.
class Canvas
{
public:
    // Takes the renderer over.
    explicit Canvas(SDL_Renderer* renderer);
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
    // While a list is given, the frame's calls are added to it instead of being made. Null draws again.
    void recordInto(std::vector<DrawCall>* list) { recorded = list; }
    // Makes one such call, straight away.
    void execute(const DrawCall& call);

private:
    struct Corner
    {
        Vec2 place;
        Vec2 inTexture;
    };

    void copy(SDL_Texture* texture, SDL_Rect source, SDL_Rect place, double degrees, bool mirrored, const Paint& paint,
              bool opaque);
    void executeCopy(const DrawCall& call, SDL_Rect source, const SDL_Rect& place);
    // Makes the calls kept since the frame began, from the last one that hides all before it.
    void flush();
    void drawTriangle(const Corner& first, const Corner& second, const Corner& third, const Picture* picture,
                      const Paint& paint);
    void clipToPixels(const Rect& pixels, const std::function<void()>& drawInside);
    void applyClip();

    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer;
    // SDL's software renderer stretches a scaled picture anew at every drawing; this one keeps stretched copies.
    bool keepsStretchedCopies = false;
    // The frame's calls, made when it is presented or read.
    std::vector<DrawCall> pending;
    std::vector<DrawCall>* recorded = nullptr;
    Transform view;
    // In pixels.
    Rect clip;
    Rect frame;
};
} // namespace engine
