// Nodes drawn as one while they are scaled, such as a box popping in: the runs of their calls that stay the same from
// frame to frame, made into pictures of their own, the pieces, once. The canvas decides which nodes come here
// (Canvas::drawAsOne): only on SDL's software renderer, which stretches a scaled picture anew at every drawing; only a
// node scaled upright from the size it is made at, and not at that size; and only where its calls at that size lie
// within the frame where they show, so that every piece lies within the frame; and not a node inside one that is being
// drawn as one (Canvas::drawingAsOne), whose calls are among that one's, and in its pieces so. Any other node is drawn
// call by call, and the pieces never see it.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <functional>
#include <optional>
#include <vector>

namespace engine
{
class Pieces
{
public:
    // Makes a call onto a target of the given size.
    using MakeCall = std::function<void(const DrawCall& call, const SDL_Rect& target)>;
    // A call that changed is drawn on its own until it has stayed the same for two frames, also at another size, so
    // that one that changes by turns does not end a piece made in the frame before; and only a run of so many calls
    // that stayed the same becomes a piece.
    static constexpr uint64_t kSettledFrames = 2;
    static constexpr size_t kShortestPiece = 3;
    // A run that would leave more of its piece's pixels than this uncovered by any of its calls, as a button at the
    // top of a box and a bar at its bottom would, is cut in two where the two reach the fewest pixels, and so on: a
    // piece is stretched and blended over all of its pixels in every frame in which the node grows. Calls that lie
    // over one another count each time, so what is taken for uncovered is never more than is.
    static constexpr int64_t kMostUncoveredInAPiece = 20'000;
    // Of the pieces made at another size, beyond so many pixels of pieces made in a frame (new ones too), of all the
    // nodes drawn in it and of each time a node is drawn, the rest are scaled from the size they were made at until a
    // later frame.
    static constexpr int64_t kMostPixelsRemade = 200'000;
    // Where a node is drawn: the transform from points to the frame's pixels, the frame, and the clip in force
    // around the node.
    struct Where
    {
        Transform view;
        SDL_Rect frame;
        SDL_Rect clip;
    };
    // A node drawn as one: its transform at the size it is made at, and now.
    struct Node
    {
        const void* id = nullptr;
        Transform asMade, now;
    };

    // A piece's stretch grows with the node from frame to frame. Its texture is created with room for the piece at the
    // size it was made at, and once the stretch is larger, for a third more, as far as a node grows from three quarters
    // of its size, so that it is created again seldom rather than in every frame.
    static constexpr int kRoomBeyondThePiecePerThree = 4;

    explicit Pieces(Uploads& uploads) : uploads(uploads) {}
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    // The calls that draw a node at its size now, from its calls at the size it is made at, in pixels of the frame:
    // its pieces, made with `make` where they are new and stretched to their place, and the calls between them scaled
    // to theirs, each under the clip of the node's calls that is in force where it lies, within the frame's clip. The
    // clip in force after them is any of these. A node may be drawn so several times in a frame: the textures of the
    // calls given before hold what they held until the next frame begins. So it is under a clip of another shape than
    // a rectangle, drawn strip by strip (Canvas::clipToPolygon), at a cost: each strip's clip cuts the pieces
    // otherwise, so in each strip every piece that its edges cross is made again, over all of it that lies in the
    // frame and beyond kMostPixelsRemade, and the strip keeps a stretch of its own until the next frame. A box of
    // 600 x 900 pixels, made at that size, under a slanted clip of seven strips makes its 540,000 pixels again in each
    // strip, 3,780,000 a frame, where under a rectangle it makes them once. No screen draws a node as one under such
    // a clip.
    std::vector<DrawCall> callsAtSizeNow(const Node& node, const std::vector<DrawCall>& calls, const Where& where,
                                         const MakeCall& make);
    // At the beginning of each frame, its number. The pieces of a node that the frame begun before this one did not
    // draw go (FrameClock.h), and so do the stretches that it drew and then replaced.
    void beginFrame(uint64_t number);

private:
    // A run of a node's calls made into one picture; in pixels of the frame, at the size the node is made at.
    struct Piece
    {
        size_t begin = 0, end = 0;
        // The clip call in force before the first call, which the piece is made under, and the part of that clip that
        // its calls reach; `clipAt` is `begin` where there is none.
        size_t clipAt = 0;
        DrawCall cut{};
        DrawCall::Pixels bounds{};
        // The node's transform at the size it was made at, the frame it was made in, and the calls it was made from.
        Transform asMade;
        uint64_t madeInFrame = 0;
        std::vector<DrawCall> calls;
        // Its pixels, as they were made, and what they were last stretched to, in the top left of a texture with
        // room to spare beyond the largest stretch so far. They have no budget of their own: a piece lies within the
        // frame, and they go with the piece, as the node is drawn otherwise or not at all; those of a piece made again
        // serve the pieces made in its place.
        std::vector<uint32_t> source;
        // A part of its pixels found opaque, around its middle; empty where none is.
        SDL_Rect opaqueMiddle{};
        GrowingTexture stretch;
        int stretchWidth = 0, stretchHeight = 0;
        // The last frame that drew the stretch.
        uint64_t stretchedIn = 0;
    };
    struct Layer
    {
        const void* node = nullptr;
        // The node's transform at the size it is made at, and the calls, of the last frame.
        Transform asMade;
        std::vector<DrawCall> calls;
        std::vector<Piece> pieces;
        // The frame in which each call last changed, and the last frame that drew the node.
        std::vector<uint64_t> changedAt;
        uint64_t drawnAt = 0;
    };
    struct Update;
    // The pieces of a node's calls in this frame, by their first call, made with `make` where they are new.
    std::vector<Piece>& update(const Node& node, const std::vector<DrawCall>& calls, const Where& where,
                               const MakeCall& make);
    void noteChanges(Update& update);
    void keepOrMakeAgain(Update& update);
    void makeRuns(Update& update, size_t begin, size_t end);
    void makeCompactRuns(Update& update, size_t begin, size_t end);
    // The piece of calls [begin, end), where its pixels can be read, taking the memory of one made again.
    void addPiece(Update& update, size_t begin, size_t end);
    // Its pixels are read into `reused`, the memory of a piece that went, where there is one. None made where they
    // cannot be read.
    Piece makePiece(const std::vector<DrawCall>& calls, size_t begin, size_t end, const Where& where,
                    const MakeCall& makeCall, std::vector<uint32_t> reused);
    // The call that draws a piece at its place at the node's size now, with the piece stretched to that place first
    // where it is not yet (which gives its stretch a new number), and the part of that place that its opaque middle
    // covers once stretched; none where that place is empty or SDL cannot create the texture it is stretched into.
    std::optional<DrawCall> stretchToPlace(Piece& piece, const Transform& now, const Transform& view);
    // A piece stretched to a size, as SDL would stretch it, over the helper threads: a texture whose top left holds
    // it, with a number of its own whenever its pixels change. Null where it cannot be created.
    SDL_Texture* stretchTo(Piece& piece, int width, int height);
    // A piece's stretch, to be written again, with its size unknown until it is: one that this frame drew already
    // stays as it is until the next frame begins, and an empty one comes in its place.
    GrowingTexture takeStretch(Piece& piece);

    Uploads& uploads;
    FrameClock clock;
    std::vector<Layer> layers;
    // The pixels of every piece made in this frame, new ones as well as those made again; beyond kMostPixelsRemade, no
    // piece made at another size is made again.
    int64_t pixelsRemade = 0;
    // The stretches of pieces made again, or stretched to another size, after this frame drew them: a node may be drawn
    // as one several times in a frame, under another clip each time (Canvas::clipToPolygon), and the calls recorded
    // before draw these when the frame is made.
    std::vector<GrowingTexture> drawnThisFrame;
    // What a piece is drawn into before its pixels are read back: as large as the largest piece so far, and no
    // larger than the frame.
    GrowingTexture makeInto{nullptr, {SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET}};
};
} // namespace engine
