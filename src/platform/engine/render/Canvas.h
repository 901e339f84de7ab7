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

// A picture is drawn on one canvas at a time, so a process has one; one made after it draws the same pictures.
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
    // Of the frame, also while a node is drawn as one.
    float pixelsPerPoint() const { return pointPixels; }

    void drawPicture(const Picture& picture, const Rect& target, const Paint& paint);
    void fillRect(const Rect& target, const Paint& paint);
    // Triangles around the first point. With a picture, the points are also places in it, from its lower left.
    void drawFan(std::span<const Vec2> points, const Picture* picture, const Paint& paint);

    // Draws what `drawInside` draws as if it were one picture: at `whole`, the transform of its node at the size it is
    // made at, and then scaled to `shown`, its transform now. Runs of calls that stay the same from frame to frame are
    // made into pictures once. So it serves a node on its way to its own size, such as a box popping in: while it is
    // scaled, a player sees its edges, lines and words up to a pixel away from where each picture scaled alone would
    // put them, and a little softer. Over a popping box's own pixels, 5 to 18 in 100 then differ from those of its
    // pictures scaled alone by more than 8 levels (a quarter, in a box under a fifth of its size, a few dozen pixels
    // wide); at its own size it is drawn exactly as they are. Only upright scaling is drawn so, and only where the
    // renderer would stretch each picture anew.
    void drawAsOne(const void* node, const Transform& shown, const Transform& whole,
                   const std::function<void()>& drawInside);

    void clipToRect(const Rect& worldRect, const std::function<void()>& drawInside);
    // The polygon is convex. Calls back once for each upright strip of the area that is left.
    void clipToPolygon(std::span<const Vec2> corners, const Transform& toWorld, bool inverted,
                       const std::function<void()>& drawInside);

    // --- Reading the frame back.

    Color pixelAt(int x, int y);
    // Row by row from the top left; empty where the rectangle leaves the frame.
    std::vector<Color> pixelsIn(int x, int y, int width, int height);
    [[nodiscard]] bool savePng(const std::filesystem::path& file);
    // For the benchmark, which compares the engine with plain drawing calls.
    SDL_Renderer* getRenderer() const { return renderer; }
    // While a list is given, the frame's calls are added to it instead of being made. Null draws again.
    void recordInto(std::vector<DrawCall>* list) { recorded = list; }
    // Makes one such call, straight away.
    void execute(const DrawCall& call);
    // How many of the last frame's calls were made; the others came from a still of it.
    size_t madeLastFrame() const { return callsMade; }
    // Whether frames begin from stills, as they do unless the benchmark sets the calls alone against the same calls.
    void keepStills(bool kept) { stillsKept = kept; }

private:
    // --- Recording the calls, and making them (Canvas.cpp).
    struct Corner
    {
        Vec2 place;
        Vec2 inTexture;
    };
    void copy(SDL_Texture* texture, SDL_Rect source, SDL_Rect place, double degrees, bool mirrored, const Paint& paint,
              bool opaque);
    void drawTriangle(const Corner& first, const Corner& second, const Corner& third, const Picture* picture,
                      const Paint& paint);
    void clipToPixels(const Rect& pixels, const std::function<void()>& drawInside);
    void applyClip();
    // Makes the calls kept since the frame began, from the last one that hides all before it.
    void flush();
    void executeCopy(const DrawCall& call, SDL_Rect source, const SDL_Rect& place);

    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer;
    // SDL's software renderer stretches a scaled picture anew at every drawing; this one keeps stretched copies.
    bool keepsStretchedCopies = false;
    // The frame's calls, made when it is presented or read.
    std::vector<DrawCall> pending;
    bool frameBegun = false;
    size_t callsMade = 0;
    std::vector<DrawCall>* recorded = nullptr;
    Transform view;
    float pointPixels = 1;
    // The frames begun. The turns and the pieces tell by it what the frame before did; the stills count their own.
    uint64_t frames = 0;
    // In pixels.
    Rect clip;
    Rect frame;

    // --- Turning large pictures (CanvasTurning.cpp). Each picture keeps the turns that it was drawn at in this frame
    // and the last one (Texture::Turned), which the stills read too.

    // Whether a large picture that turns drew at this turn in the last frame, noting that it draws so in this one.
    bool keepsItsTurn(const DrawCall& call, const SDL_Rect& source);
    // Whether every large picture among the calls that turns is left to SDL in this frame.
    bool holdsSdlsTurns(std::span<const DrawCall> calls);
    bool turnAlone(const DrawCall& call, const SDL_Rect& source, const SDL_Rect& place, const SDL_Rect& shown);

    // --- Stills (CanvasStills.cpp).

    // Makes a frame's calls, starting from a still of the frame where they begin as they began when it was kept.
    void drawFromStill(std::span<const DrawCall> calls);
    struct Still;
    void keepStill(Still& still, std::span<const DrawCall> calls);

    // The calls that the last frame made, and how many of them and of those of the frames before were the same as
    // those of the frame before each: about a second of frames.
    std::vector<DrawCall> lastCalls;
    std::array<size_t, 60> recentSame{};
    size_t sameCounted = 0;
    // Frames as they stood after a run of calls that stayed the same from one frame to the next, such as the page
    // under a box that pops in: a short one and a longer one of the main page, and of a page over it.
    struct Still
    {
        SDL_Texture* pixels = nullptr;
        std::vector<DrawCall> made;
        // The textures that they draw, sorted, and how many textures had gone by then.
        std::vector<SDL_Texture*> textures;
        size_t texturesGone = 0;
        int width = 0, height = 0;
        uint64_t lastUse = 0;
    };
    std::array<Still, 4> stills;
    uint64_t stillFrames = 0;
    bool stillsKept = true;

    // --- Nodes drawn as one (CanvasPieces.cpp).

    // A run of calls of a node drawn as one, made into one picture; in pixels of the frame.
    struct Piece
    {
        size_t begin = 0, end = 0;
        // The clip call in force before the first call, which the piece is made under, and the part of that clip that
        // its calls reach; `clipAt` is `begin` where there is none.
        size_t clipAt = 0;
        DrawCall cut{};
        SDL_Texture* pixels = nullptr;
        DrawCall::Pixels bounds{};
        // The node's transform at the size it was made at, the frame it was made in, and the calls it was made from.
        Transform whole;
        uint64_t madeAt = 0;
        std::vector<DrawCall> made;
    };
    struct Layer
    {
        const void* node = nullptr;
        // The node's transform at the size it is drawn at, and the calls, of the last frame.
        Transform whole;
        std::vector<DrawCall> calls;
        std::vector<Piece> pieces;
        // The frame in which each call last changed.
        std::vector<uint64_t> changedAt;
        size_t texturesGone = 0;
        bool drawn = true;
    };
    // With the transform from the node's pixels of the last frame to those of this one, where these differ.
    void updatePieces(Layer& layer, const std::vector<DrawCall>& calls, const Transform* lastToNow);
    Piece makePiece(const std::vector<DrawCall>& calls, size_t begin, size_t end);
    void dropUndrawnLayers();

    std::vector<Layer> layers;
    bool drawingLayer = false;
};
} // namespace engine
