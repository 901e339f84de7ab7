// A node drawn as one while it is scaled: the runs of its calls that stay the same, made into pieces once and scaled.
#include "platform/engine/render/Canvas.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/SameCalls.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <array>

namespace engine
{
namespace
{
void shift(DrawCall& call, int x, int y)
{
    call.place.x += x;
    call.place.y += y;
    for (DrawCall::Vertex& corner : call.corners)
        corner.place = corner.place + Vec2{static_cast<float>(x), static_cast<float>(y)};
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
// What a run of calls reaches, in pixels.
SDL_Rect reachOfRun(const std::vector<DrawCall>& calls, size_t begin, size_t end)
{
    SDL_Rect bounds{};
    for (size_t i = begin; i < end; ++i)
        if (const SDL_Rect reach = reachOf(calls[i]); !SDL_RectEmpty(&reach))
            SDL_UnionRect(&bounds, &reach, &bounds);
    return bounds;
}

// The part of a clip that a run of calls reaches, as a clip of its own.
DrawCall cutOf(const DrawCall& clip, const SDL_Rect& reach)
{
    const SDL_Rect whole{clip.place.x, clip.place.y, clip.place.width, clip.place.height};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&whole, &reach, &cut))
        cut = {};
    return {.kind = DrawCall::Kind::Clip, .place = recordable(cut)};
}
} // namespace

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
    const SDL_Rect shows = toSdl(clip);
    const size_t first = pending.size();
    drawingLayer = true;
    applyClip();
    drawInside();
    drawingLayer = false;
    view = outerView;
    clip = outerClip;
    std::vector<DrawCall> calls(pending.begin() + static_cast<ptrdiff_t>(first), pending.end());
    pending.resize(first);
    // The pieces are made within the frame; a node that shows beyond it at that size is drawn as it is.
    SDL_Rect reach{};
    for (const DrawCall& call : calls)
        if (SDL_Rect of = reachOf(call); SDL_IntersectRect(&of, &shows, &of))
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
    // Compared only with the frame before, within what rounding may shift, a part that moves a little in every frame as
    // the box slides or grows would never change; so each call of a piece is compared with the call it was made from
    // too. Fills and scaled pictures are cut as they are recorded, but turned pictures and triangles are not, so the
    // piece holds only while the part of the clip in force before it that its calls reach stays the same.
    std::vector<bool> cutChanged(layer.pieces.size(), false);
    for (size_t index = 0; sameCalls && index < layer.pieces.size(); ++index)
    {
        const Piece& piece = layer.pieces[index];
        const bool sameSize = isTheSameTransform(piece.whole, layer.whole);
        const Transform madeToNow = view.inverse().then(piece.whole.inverse()).then(layer.whole).then(view);
        const auto differs = [&](const DrawCall& now, const DrawCall& made) {
            return sameSize ? !drawsTheSame(now, made) : !drawsTheSamePicture(now, made, madeToNow);
        };
        for (size_t call = piece.begin; call < piece.end; ++call)
            if (differs(calls[call], piece.made[call - piece.begin]))
                layer.changedAt[call] = frames;
        if (piece.clipAt < piece.begin)
            cutChanged[index] =
                differs(cutOf(calls[piece.clipAt], reachOfRun(calls, piece.begin, piece.end)), piece.cut);
    }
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
                    made.made.assign(calls.begin() + static_cast<ptrdiff_t>(run),
                                     calls.begin() + static_cast<ptrdiff_t>(past));
                    madeAgain += int64_t{made.bounds.width} * made.bounds.height;
                    pieces.push_back(std::move(made));
                }
            run = past + 1;
        }
    };
    const auto makeAgain = [&](const Piece& piece) {
        Texture::destroy(piece.pixels);
        if (sameCalls)
            makeRuns(piece.begin, piece.end);
    };
    // A piece whose calls changed is made again at once. One made at another size is made again while the frame's
    // budget lasts, those made longest ago first, so that a box that keeps moving makes each of them again in turn.
    std::vector<const Piece*> atAnotherSize;
    for (size_t index = 0; index < layer.pieces.size(); ++index)
    {
        const Piece& piece = layer.pieces[index];
        const bool holds = sameCalls && !cutChanged[index] &&
                           std::all_of(layer.changedAt.begin() + static_cast<ptrdiff_t>(piece.begin),
                                       layer.changedAt.begin() + static_cast<ptrdiff_t>(piece.end),
                                       [&](uint64_t changed) { return changed < piece.madeAt; });
        if (!holds)
            makeAgain(piece);
        else if (isTheSameTransform(piece.whole, layer.whole))
            pieces.push_back(piece);
        else
            atAnotherSize.push_back(&piece);
    }
    std::ranges::stable_sort(atAnotherSize, {}, [](const Piece* piece) { return piece->madeAt; });
    for (const Piece* piece : atAnotherSize)
        if (madeAgain >= kMostPixelsMadeAgain)
            pieces.push_back(*piece);
        else
            makeAgain(*piece);
    std::ranges::sort(pieces, {}, &Piece::begin);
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
    SDL_Rect bounds = reachOfRun(calls, begin, end);
    const SDL_Rect screen = toSdl(frame);
    Piece piece;
    piece.begin = begin;
    piece.end = end;
    piece.clipAt = calls[from].kind == DrawCall::Kind::Clip ? from : begin;
    if (piece.clipAt < begin)
        piece.cut = cutOf(calls[piece.clipAt], bounds);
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
} // namespace engine
