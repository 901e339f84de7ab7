// What nodes draw on: a window's renderer, or pixels in memory.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/Pictures.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{
class Blending;
class FrameChanges;
class Pieces;
class ReadBacks;
class Stills;
class StretchedCopies;
class TurnedPictures;
class Uploads;

struct Paint
{
    Transform toWorld;
    Color color;
    uint8_t opacity;
};

// A frame is recorded as calls of the renderer, and made when it is presented or read: from the last opaque picture or
// fill over all of it, without, on the software renderer, each call that lies wholly under the opaque pixels of a later
// picture where these are kLeastCovered or more and that picture paints every one of them (flush), and as far as it can
// from what the parts below keep of the frames before. Each part owns its state, and is told the frame's number as the
// frame begins, the one clock that all of them go by, counting the frames begun, drawn or only recorded (FrameClock.h);
// "the frame before", to the stretched copies and the turned pictures, is the last one in which they were at work, and
// FrameClock.h says which frames the pieces, the stills and the frame's changes go by instead. Each part says beside
// each of its stores what it keeps and what goes first. What a part keeps of a texture it keeps by the texture's
// number. A texture of the canvas's own whose pixels it writes itself, such as a still, a piece's stretch, a copy
// stretched here or the scratch of turning, is written through a TextureWrite, and takes a new number first; one that
// SDL draws into only as it is made, before its first drawing, such as a copy that SDL stretches, keeps the number it
// was made with. A part that keeps pixels by number tells the uploads that it does, which tell it as each number goes
// (KeepsByNumber). The stills and the pieces compare calls in full, the textures' numbers with them; the pieces find a
// node's by its address, which a node made later at the same address takes over only as far as its calls are the same.
//
// Words, each in one meaning: a call (DrawCall.h) is recorded, then made; so are the frame, a piece and pixels that a
// part puts down itself made, while a texture is created (Uploads::createOwned); a picture call
// (DrawCall::Kind::Picture) draws a part of a texture; a call's place is where it draws, and a clip call's the clip it
// sets (DrawCall::place), as a corner's is where it lies; a copy is a picture that the stretched copies made of a part
// of one, stretched, kept or for one drawing; a frame made whole makes every call over all of it, and one made in part
// only the areas where it changed, which are never called places; a frame is shown when it is presented, and a call or
// a picture shows in it where its pixels are in the frame shown; the part of a picture that shows within the clip is
// its visible part; a node drawn as one is made at `asMade` and drawn at `now`; a size is a width and a height, never a
// rectangle; a call blended here is blended by the canvas itself into the frame's pixels (Blending), and any other is
// drawn by SDL.
//
// - Uploads (Texture.h): the textures that the renderer holds, numbered; the pictures' uploads go with the canvas. A
//   part holds a texture of its own by an OwnedTexture, or a GrowingTexture where it is drawn into at changing sizes.
// - ReadBacks (ReadBacks.h): the pixels of parts of pictures read back, once, for the parts that work on pixels
//   themselves, within one budget.
// - StretchedCopies (StretchedCopies.h): how a picture call is drawn (prepareDrawing): from a scaled picture kept
//   stretched to the size it is drawn at, which SDL's software renderer would stretch anew at every drawing, or a
//   picture kept in the form that SDL turns it from; an opaque part of a picture kept tinted too, and drawn without
//   blending; and a scaled picture that is large or cut stretched here over the part that shows, for one drawing.
// - TurnedPictures (TurnedPictures.h): all that the canvas knows of turning: large pictures that turn from frame to
//   frame, turned here over the part that shows in one scratch that each turning writes anew, and the rules that
//   tell its turning from SDL's, which the stills and the frame's changes ask; how SDL turns a picture, and where a
//   turned picture reaches.
// - Stills (Stills.h): the frame as it stood after a run of calls that stays the same, drawn at the start of a
//   frame that begins with them.
// - FrameChanges (FrameChanges.h): the calls that made the frame before, and the areas where a frame's calls differ
//   from them, where alone a frame is made again over the frame as it stood, when little changed; and when nothing
//   did, it is neither made nor presented.
// - Pieces (Pieces.h): the runs of calls of a node drawn as one (drawAsOne), made into pictures once, and the calls
//   that draw the node at its size now: its pieces, stretched to their places, and the calls between them, scaled,
//   under the clips they set, each piece with the part of its place that its opaque middle covers, under which the
//   canvas makes no call (flush). The canvas records what they give, also for a node drawn so several times in a frame.
//   A piece's pixels and its last stretch have no budget: a piece lies within the frame, and its pixels go with it,
//   when the node is drawn otherwise or a frame does not draw it.
// - DrawnInto (DrawnInto.h): the one way in which any of them draws into a texture, leaving the renderer's target,
//   clip, draw colour and blend mode as they were, and readTarget, the one way in which the canvas reads back what it
//   drew, the frame or a texture.
// - Blending (Blend.h): the one part that decides whether the canvas blends a call itself, straight into the frame's
//   pixels over the helper threads, or SDL draws it: a large translucent fill, a faded picture drawn unscaled, a large
//   translucent picture of the canvas's own (GrowingTexture::kOwnPicture: a piece's stretch, a copy stretched here of a
//   picture of that layout), and a faded picture turned
//   here, which TurnedPictures hands it; with the frame's format, the cut-offs, and SDL's blending, tried as the canvas
//   starts, and its sums, blendPicture and blendFill, SDL's to the pixel.
// - stretchLinear (Stretch.h) and inBands (Bands.h): SDL's linear stretching to the pixel, for the pieces and for the
//   part that shows of a picture that the target's edge or a clip cuts, and pixel work shared over the helper threads,
//   for that stretching, for turning, for blending, and for a piece's pixels as they are made.
//
// A picture is drawn on one canvas at a time, so a process has one; one made after it draws the same pictures, and one
// made while it lives takes over each picture that it draws.
class Canvas
{
public:
    // A picture that covers fewer pixels than this with opaque ones is not looked under as a frame is made: what it
    // hides is little.
    static constexpr int64_t kLeastCovered = 40'000;

    // Takes the renderer over.
    explicit Canvas(SDL_Renderer* renderer);
    // Off screen.
    explicit Canvas(Size pixels);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    void beginFrame(const Transform& worldToPixels);
    // Shows the frame; false where no pixel changed since the last frame shown, which is then shown no more.
    bool present();
    // The frame shown was lost, as a window's is when it was covered: the next is made whole and shown.
    void showAgain();
    // Of the frame, also while a node is drawn as one.
    float pixelsPerPoint() const { return pointPixels; }

    void drawPicture(const Picture& picture, const Rect& target, const Paint& paint);
    void fillRect(const Rect& target, const Paint& paint);
    // Triangles around the first point. With a picture, the points are also places in it, from its lower left.
    void drawFan(std::span<const Vec2> points, const Picture* picture, const Paint& paint);

    // Draws what `drawInside` draws as if it were one picture: at `asMade`, the transform of its node at the size it is
    // made at, and then scaled to `now`, its transform now. Runs of calls that stay the same from frame to frame are
    // made into pictures once. So it serves a node on its way to its own size, such as a box popping in: while it is
    // scaled, a player sees its edges, lines and words up to a pixel away from where each picture scaled alone would
    // put them, and a little softer. Over a popping box's own pixels, 5 to 18 in 100 then differ from those of its
    // pictures scaled alone by more than 8 levels (a quarter, in a box under a fifth of its size, a few dozen pixels
    // wide); at its own size it is drawn exactly as they are. Only upright scaling is drawn so, and only where the
    // renderer would stretch each picture anew.
    void drawAsOne(const void* node, const Transform& now, const Transform& asMade,
                   const std::function<void()>& drawInside);

    void clipToRect(const Rect& worldRect, const std::function<void()>& drawInside);
    // The polygon is convex. Calls back once for each upright strip of the area that is left.
    void clipToPolygon(std::span<const Vec2> corners, const Transform& toWorld, bool inverted,
                       const std::function<void()>& drawInside);

    // --- Reading the frame back.
    // Each of these three makes the frame from its calls so far, as presenting it would; what is drawn after, before
    // the frame is presented, is made over what they made, and the stills count none of it (Stills::beginFrame).

    Color pixelAt(int x, int y);
    // Row by row from the top left; empty where the rectangle leaves the frame.
    std::vector<Color> pixelsIn(int x, int y, int width, int height);
    [[nodiscard]] bool savePng(const std::filesystem::path& file);
    // For the benchmark, which compares the engine with plain drawing calls: the renderer, and a picture's texture on
    // it, which this uploads where it is not yet, taking the picture from any other canvas that held it (Texture.h);
    // null where it cannot be uploaded.
    SDL_Renderer* getRenderer() const { return renderer; }
    SDL_Texture* textureOf(const Picture& picture);
    // While a list is given, the frame's calls are added to it instead of being made. Null draws again.
    void recordInto(std::vector<DrawCall>* list) { recorded = list; }
    // Makes one such call, straight away.
    void execute(const DrawCall& call);
    // How many of the last frame's calls were made, and over how many pixels; the others came from a still of it, stood
    // as they were in the frame before, or were left out, under an opaque picture or fill over all of the frame or
    // under the opaque pixels of a large one, which no count holds.
    size_t madeLastFrame() const { return callsMade; }
    int64_t pixelsMadeLastFrame() const { return pixelsMade; }
    // Whether frames are made from what stayed the same, from stills and from the frame before, as they are unless the
    // benchmark sets the calls alone against the same calls.
    void keepStills(bool kept) { stillsKept = kept; }
    // What the stretched copies and the turned pictures hold, in bytes.
    size_t stretchedBytes() const;
    size_t turnedBytes() const;

private:
    struct Corner
    {
        Vec2 place;
        Vec2 inTexture;
    };
    // --- Recording.
    void recordPicture(SDL_Texture* texture, SDL_Rect source, SDL_Rect place, double degrees, bool mirrored,
                       const Paint& paint, bool opaque);
    void drawTriangle(const Corner& first, const Corner& second, const Corner& third, const Picture* picture,
                      const Paint& paint);
    void clipToPixels(const Rect& pixels, const std::function<void()>& drawInside);
    void applyClip();
    // A node drawn as one: its transforms now and at the size it is made at, and from the
    // pixels of the one to those of the other.
    struct AsOne
    {
        const void* node;
        Transform now, asMade, madeToNow;
    };
    // Its calls at the size it is made at, where they show within the frame; none where they show beyond it, and
    // the node is to be drawn as it is.
    std::optional<std::vector<DrawCall>> recordAsOne(const AsOne& node, const std::function<void()>& drawInside);
    // Records what the pieces give to draw it at its size now.
    void placeAsOne(const AsOne& node, const std::vector<DrawCall>& calls);
    void createParts();

    // --- Making the calls.
    // Makes the calls kept since the frame began, from the last one that hides all before it, leaving out those that
    // lie wholly under the opaque pixels of a large picture after them.
    void flush();
    void makeFrame(std::span<const DrawCall> calls);
    // Onto a target of the given size: the frame, or a piece.
    void make(const DrawCall& call, const SDL_Rect& target);
    void makePicture(const DrawCall& call, const SDL_Rect& target);
    // The pixels of a part of the frame, made first, row by row in SDL_PIXELFORMAT_ARGB8888; empty where the part
    // leaves the frame or SDL cannot read it.
    std::vector<uint32_t> readFrame(const SDL_Rect& part);

    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer;
    // Whether frames are made through the parts that keep what was drawn (the stretched copies, the turned pictures,
    // the stills and the pieces): on SDL's software renderer, which stretches a scaled picture anew at every drawing.
    bool drawsThroughCaches = false;
    std::unique_ptr<Uploads> uploads;
    std::unique_ptr<ReadBacks> readBacks;
    std::unique_ptr<Blending> blending;
    std::unique_ptr<StretchedCopies> stretchedCopies;
    std::unique_ptr<TurnedPictures> turning;
    std::unique_ptr<Stills> stills;
    std::unique_ptr<Pieces> pieces;
    std::unique_ptr<FrameChanges> changes;
    bool stillsKept = true;

    // The frames begun, drawn or recorded: the clock of all the parts.
    uint64_t frames = 0;
    // The frame's calls, made when it is presented or read.
    std::vector<DrawCall> pending;
    bool frameBegun = false;
    size_t callsMade = 0;
    int64_t pixelsMade = 0;
    // What was made since the frame was last shown: all of it, or only these areas.
    bool unshownWhole = false;
    std::vector<DrawCall::Pixels> unshownAreas;
    std::vector<DrawCall>* recorded = nullptr;
    Transform view;
    float pointPixels = 1;
    // In pixels.
    Rect clip;
    Rect frameRect;
    // While a node drawn as one records its calls.
    bool drawingAsOne = false;
};
} // namespace engine
