#include "platform/engine/render/Pieces.h"

#include "platform/engine/render/Bands.h"
#include "platform/engine/render/CanvasPixels.h"
#include "platform/engine/render/DrawnInto.h"
#include "platform/engine/render/SameCalls.h"
#include "platform/engine/render/Stretch.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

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
    inBands(static_cast<int>(pixels.size()), kLeastPixelsInABandOfLookUps, std::cref(undoAll));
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

int64_t areaOf(const SDL_Rect& rect)
{
    return int64_t{rect.w} * rect.h;
}

// Where a run of calls that leaves more than Pieces::kMostUncoveredInAPiece pixels of what it reaches uncovered by its
// calls, as far as their own reaches, summed, tell, is best cut in two: before the call that leaves the two runs
// reaching the fewest pixels. `end` where it leaves no more, or no cut reaches fewer.
size_t bestCut(const std::vector<DrawCall>& calls, size_t begin, size_t end)
{
    // What the calls from each on reach.
    std::vector<SDL_Rect> after(end - begin + 1, SDL_Rect{});
    int64_t covered = 0;
    for (size_t i = end; i-- > begin;)
    {
        const SDL_Rect reach = reachOf(calls[i]);
        SDL_UnionRect(&after[i + 1 - begin], &reach, &after[i - begin]);
        covered += SDL_RectEmpty(&reach) ? 0 : areaOf(reach);
    }
    int64_t fewest = areaOf(after[0]);
    if (fewest - covered <= Pieces::kMostUncoveredInAPiece)
        return end;
    size_t best = end;
    SDL_Rect before{};
    for (size_t i = begin + 1; i < end; ++i)
    {
        const SDL_Rect reach = reachOf(calls[i - 1]);
        SDL_UnionRect(&before, &reach, &before);
        if (const int64_t both = areaOf(before) + areaOf(after[i - begin]); both < fewest)
        {
            fewest = both;
            best = i;
        }
    }
    return best;
}

// The part of a clip that a run of calls reaches, as a clip of its own.
DrawCall cutOf(const DrawCall& clip, const SDL_Rect& reach)
{
    const SDL_Rect all{clip.place.x, clip.place.y, clip.place.width, clip.place.height};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&all, &reach, &cut))
        cut = {};
    return {.kind = DrawCall::Kind::Clip, .place = recordable(cut)};
}

// The run of opaque pixels within [left, right) of a row that takes in its column `middle`, as [first, past).
std::pair<int, int> opaqueRun(const uint32_t* row, int middle, int left, int right)
{
    const auto opaque = [&](int x) { return row[x] >> 24 == 255; };
    if (middle < left || middle >= right || !opaque(middle))
        return {middle, middle};
    int first = middle;
    int past = middle + 1;
    while (first > left && opaque(first - 1))
        --first;
    while (past < right && opaque(past))
        ++past;
    return {first, past};
}

// The largest upright rectangle of opaque pixels found by growing one from the middle row, a row at a time upwards or
// downwards, whichever keeps it wider, each row narrowing it to its run of opaque pixels through the middle column.
SDL_Rect opaqueMiddleOf(std::span<const uint32_t> pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return {};
    const int middle = width / 2;
    const auto runAt = [&](int y, int left, int right) {
        return opaqueRun(pixels.data() + static_cast<ptrdiff_t>(y) * width, middle, left, right);
    };
    int top = height / 2;
    int bottom = top + 1;
    auto [left, right] = runAt(top, 0, width);
    SDL_Rect best{left, top, right - left, 1};
    std::pair<int, int> up = top > 0 ? runAt(top - 1, left, right) : std::pair{middle, middle};
    std::pair<int, int> down = bottom < height ? runAt(bottom, left, right) : std::pair{middle, middle};
    while (left < right)
    {
        const bool upwards = up.second - up.first >= down.second - down.first;
        std::tie(left, right) = upwards ? up : down;
        if (left >= right)
            break;
        if (upwards)
            --top;
        else
            ++bottom;
        if (int64_t{right - left} * (bottom - top) > int64_t{best.w} * best.h)
            best = {left, top, right - left, bottom - top};
        up = top > 0 ? runAt(top - 1, left, right) : std::pair{middle, middle};
        down = bottom < height ? runAt(bottom, left, right) : std::pair{middle, middle};
    }
    return best.w > 0 ? best : SDL_Rect{};
}
} // namespace

// What an update of a node's pieces works with.
struct Pieces::Update
{
    Layer& layer;
    const std::vector<DrawCall>& calls;
    const Where& where;
    const MakeCall& make;
    // This frame's number.
    uint64_t now = 0;
    // Where the node is drawn at another size than in the last frame, from its pixels then to those of now.
    std::optional<Transform> lastToNow{};
    bool sameCalls = false;
    // Of each piece, whether the part of the clip in force before it that its calls reach changed.
    std::vector<bool> cutChanged{};
    std::vector<Piece> pieces{};
    // The memory of the pieces made again, for those made in their place.
    struct Spare
    {
        std::vector<uint32_t> source;
        GrowingTexture stretch;
    };
    std::vector<Spare> spares{};

    bool isSettled(size_t call) const { return now - layer.changedAt[call] >= kSettledFrames; }
};

// The calls between the pieces keep the clips that the node's calls set, scaled, within the clip in force around the
// node; a piece is drawn under that clip, as it was made under the clip in force where it begins.
std::vector<DrawCall> Pieces::callsAtSizeNow(const Node& node, const std::vector<DrawCall>& calls, const Where& where,
                                             const MakeCall& make)
{
    std::vector<Piece>& ofNode = update(node, calls, where, make);
    const Transform madeToNow = pixelsBetween(where.view, node.asMade, node.now);
    const SDL_Rect& outer = where.clip;
    const auto mapped = [&](const DrawCall& call) { return toSdl(snapped(madeToNow.apply(rectOf(call)))); };
    std::vector<DrawCall> drawn;
    SDL_Rect clipInForce = outer;
    const auto clipTo = [&](const SDL_Rect& wanted) {
        if (!SDL_RectEquals(&wanted, &clipInForce))
            drawn.push_back({.kind = DrawCall::Kind::Clip, .place = recordable(clipInForce = wanted)});
    };
    SDL_Rect clipOfCalls = outer;
    auto piece = ofNode.begin();
    for (size_t i = 0; i < calls.size();)
    {
        if (piece != ofNode.end() && piece->begin == i)
        {
            clipTo(outer);
            if (const std::optional<DrawCall> call = stretchToPlace(*piece, node.now, where.view))
                drawn.push_back(*call);
            for (; i < piece->end; ++i)
                if (calls[i].kind == DrawCall::Kind::Clip)
                    clipOfCalls = mapped(calls[i]);
            ++piece;
            continue;
        }
        DrawCall call = calls[i++];
        const SDL_Rect place = mapped(call);
        if (call.kind == DrawCall::Kind::Clip)
        {
            clipOfCalls = place;
            continue;
        }
        SDL_Rect inside;
        clipTo(SDL_IntersectRect(&clipOfCalls, &outer, &inside) ? inside : kClipOfNothing);
        call.place = recordable(place);
        for (DrawCall::Vertex& corner : call.corners)
            corner.place = madeToNow.apply(corner.place);
        call.hidesAll = false;
        drawn.push_back(call);
    }
    return drawn;
}

// One made at another size is scaled from there, stretched here over the helper threads rather than by SDL on the
// drawing thread where it can be.
std::optional<DrawCall> Pieces::stretchToPlace(Piece& piece, const Transform& now, const Transform& view)
{
    const Rect bounds(piece.bounds.x, piece.bounds.y, piece.bounds.width, piece.bounds.height);
    const SDL_Rect place = toSdl(snapped(pixelsBetween(view, piece.asMade, now).apply(bounds)));
    if (SDL_RectEmpty(&place))
        return std::nullopt;
    SDL_Texture* texture = stretchTo(piece, place.w, place.h);
    if (!texture)
        return std::nullopt;
    const SDL_Rect source{0, 0, place.w, place.h};
    const SDL_Rect& opaque = piece.opaqueMiddle;
    const auto [left, right] = stretchedRun(opaque.x, opaque.x + opaque.w, piece.bounds.width, place.w);
    const auto [top, bottom] = stretchedRun(opaque.y, opaque.y + opaque.h, piece.bounds.height, place.h);
    const SDL_Rect covered = left < right && top < bottom && !SDL_RectEmpty(&opaque)
                                 ? SDL_Rect{place.x + left, place.y + top, right - left, bottom - top}
                                 : SDL_Rect{};
    return DrawCall{.kind = DrawCall::Kind::Picture,
                    .texture = texture,
                    .textureNumber = Uploads::numberOf(texture),
                    .source = recordable(source),
                    .place = recordable(place),
                    .color = kWhite,
                    .opacity = 255,
                    .opaquePart = recordable(covered)};
}

// A piece is a run of calls that has not changed since it was made. Where a call changes, its piece is made again
// from the runs around it, and the call is drawn on its own from then on. At another size the pieces still show what
// their calls draw, as long as these draw the same pictures in the same way; they are scaled from there until they are
// made again, a few in each frame, so that a box growing to its next size does not make all of them in one frame.
std::vector<Pieces::Piece>& Pieces::update(const Node& node, const std::vector<DrawCall>& calls, const Where& where,
                                           const MakeCall& make)
{
    auto layer = std::ranges::find(layers, node.id, &Layer::node);
    if (layer == layers.end())
    {
        layer = layers.emplace(layers.end());
        layer->node = node.id;
    }
    Update update{.layer = *layer, .calls = calls, .where = where, .make = make, .now = clock.work()};
    layer->drawnAt = update.now;
    // At another size, or moved, no call compares with the last frame's but by what it draws, and where.
    if (!isTheSameTransform(layer->asMade, node.asMade))
        update.lastToNow = pixelsBetween(where.view, layer->asMade, node.asMade);
    layer->asMade = node.asMade;
    update.sameCalls = layer->calls.size() == calls.size();
    noteChanges(update);
    keepOrMakeAgain(update);
    // A node seen for the first time draws each call on its own: it is small then, and what changes in every frame
    // does not become a piece. Afterwards what stayed the same is made into pieces.
    if (update.pieces.empty() && (update.sameCalls || !layer->calls.empty()))
        makeRuns(update, 0, calls.size());
    layer->pieces = std::move(update.pieces);
    layer->calls = calls;
    return layer->pieces;
}

// Compared only with the frame before, within what rounding may shift, a part that moves a little in every frame as
// the box slides or grows would never change; so each call of a piece is compared with the call it was made from
// too. Fills are cut to the clip as they are recorded, but scaled pictures (handed over uncut, Canvas::recordPicture),
// turned pictures and triangles are not, so the piece holds only while the part of the clip in force before it that
// its calls reach stays the same.
void Pieces::noteChanges(Update& update)
{
    Layer& layer = update.layer;
    const std::vector<DrawCall>& calls = update.calls;
    const uint64_t now = update.now;
    update.cutChanged.assign(layer.pieces.size(), false);
    // Where the number of calls changed, no call is where it was, and each has changed; those of a node seen for the
    // first time are compared from the next frame on.
    if (!update.sameCalls)
    {
        layer.changedAt.assign(calls.size(), layer.calls.empty() ? 0 : now);
        return;
    }
    for (size_t call = 0; call < calls.size(); ++call)
        if (update.lastToNow ? !drawsTheSamePicture(calls[call], layer.calls[call], *update.lastToNow)
                             : !drawsTheSame(calls[call], layer.calls[call]))
            layer.changedAt[call] = now;
    for (size_t index = 0; index < layer.pieces.size(); ++index)
    {
        const Piece& piece = layer.pieces[index];
        const bool sameSize = isTheSameTransform(piece.asMade, layer.asMade);
        const Transform pieceToLayer = pixelsBetween(update.where.view, piece.asMade, layer.asMade);
        const auto differs = [&](const DrawCall& now, const DrawCall& made) {
            return sameSize ? !drawsTheSame(now, made) : !drawsTheSamePicture(now, made, pieceToLayer);
        };
        for (size_t call = piece.begin; call < piece.end; ++call)
            if (differs(calls[call], piece.calls[call - piece.begin]))
                layer.changedAt[call] = now;
        if (piece.clipAt < piece.begin)
            update.cutChanged[index] =
                differs(cutOf(calls[piece.clipAt], reachOfRun(calls, piece.begin, piece.end)), piece.cut);
    }
}

// A piece whose calls changed is made again at once. One made at another size is made again while the frame's
// budget lasts, those made longest ago first, so that a box that keeps moving makes each of them again in turn.
void Pieces::keepOrMakeAgain(Update& update)
{
    Layer& layer = update.layer;
    const auto remake = [&](Piece& piece) {
        Piece gone = std::move(piece);
        update.spares.push_back({std::move(gone.source), takeStretch(gone)});
        if (update.sameCalls)
            makeRuns(update, gone.begin, gone.end);
    };
    std::vector<Piece*> atAnotherSize;
    for (size_t index = 0; index < layer.pieces.size(); ++index)
    {
        Piece& piece = layer.pieces[index];
        const bool holds = update.sameCalls && !update.cutChanged[index] &&
                           std::all_of(layer.changedAt.begin() + static_cast<ptrdiff_t>(piece.begin),
                                       layer.changedAt.begin() + static_cast<ptrdiff_t>(piece.end),
                                       [&](uint64_t changed) { return changed < piece.madeInFrame; });
        if (!holds)
            remake(piece);
        else if (isTheSameTransform(piece.asMade, layer.asMade))
            update.pieces.push_back(std::move(piece));
        else
            atAnotherSize.push_back(&piece);
    }
    std::ranges::stable_sort(atAnotherSize, {}, [](const Piece* piece) { return piece->madeInFrame; });
    for (Piece* piece : atAnotherSize)
        if (pixelsRemade >= kMostPixelsRemade)
            update.pieces.push_back(std::move(*piece));
        else
            remake(*piece);
    std::ranges::sort(update.pieces, {}, &Piece::begin);
}

// Each run of calls that have settled, long enough to be worth a picture.
void Pieces::makeRuns(Update& update, size_t begin, size_t end)
{
    for (size_t run = begin; run < end;)
    {
        size_t past = run;
        while (past < end && update.isSettled(past))
            ++past;
        makeCompactRuns(update, run, past);
        run = past + 1;
    }
}

// Cut where a piece would leave much of its pixels uncovered, and each part again, as long as it does.
void Pieces::makeCompactRuns(Update& update, size_t begin, size_t end)
{
    if (end - begin < kShortestPiece)
        return;
    if (const size_t cut = bestCut(update.calls, begin, end); cut != end)
    {
        makeCompactRuns(update, begin, cut);
        makeCompactRuns(update, cut, end);
    }
    else
        addPiece(update, begin, end);
}

void Pieces::addPiece(Update& update, size_t begin, size_t end)
{
    Update::Spare spare;
    if (!update.spares.empty())
    {
        spare = std::move(update.spares.back());
        update.spares.pop_back();
    }
    Piece piece = makePiece(update.calls, begin, end, update.where, update.make, std::move(spare.source));
    if (piece.source.empty())
        return;
    if (spare.stretch)
        piece.stretch = std::move(spare.stretch);
    piece.asMade = update.layer.asMade;
    piece.madeInFrame = update.now;
    piece.calls.assign(update.calls.begin() + static_cast<ptrdiff_t>(begin),
                       update.calls.begin() + static_cast<ptrdiff_t>(end));
    pixelsRemade += int64_t{piece.bounds.width} * piece.bounds.height;
    update.pieces.push_back(std::move(piece));
}

// Under the clip in force where the piece begins, within the frame.
Pieces::Piece Pieces::makePiece(const std::vector<DrawCall>& calls, size_t begin, size_t end, const Where& where,
                                const MakeCall& makeCall, std::vector<uint32_t> reused)
{
    size_t from = begin;
    while (from > 0 && calls[from].kind != DrawCall::Kind::Clip)
        --from;
    SDL_Rect bounds = reachOfRun(calls, begin, end);
    Piece piece;
    piece.begin = begin;
    piece.end = end;
    piece.clipAt = calls[from].kind == DrawCall::Kind::Clip ? from : begin;
    if (piece.clipAt < begin)
        piece.cut = cutOf(calls[piece.clipAt], bounds);
    if (!SDL_IntersectRect(&bounds, &where.frame, &bounds))
        return piece;
    piece.bounds = recordable(bounds);
    // The piece's calls lie within its bounds, so a target larger than they are draws the same pixels there.
    SDL_Texture* texture = makeInto.roomFor(uploads, bounds.w, bounds.h);
    if (!texture)
        return piece;
    const DrawnInto into(uploads.getRenderer(), texture);
    into.clear(bounds.w, bounds.h);
    SDL_SetRenderDrawBlendMode(uploads.getRenderer(), SDL_BLENDMODE_BLEND);
    const SDL_Rect target{0, 0, bounds.w, bounds.h};
    for (size_t i = from; i < end; ++i)
        if (i >= begin || calls[i].kind == DrawCall::Kind::Clip)
        {
            DrawCall call = calls[i];
            shift(call, -bounds.x, -bounds.y);
            makeCall(call, target);
        }
    piece.source = into.read(bounds.w, bounds.h, SDL_PIXELFORMAT_ARGB8888, std::move(reused));
    undoCover(piece.source);
    piece.opaqueMiddle = opaqueMiddleOf(piece.source, bounds.w, bounds.h);
    return piece;
}

SDL_Texture* Pieces::stretchTo(Piece& piece, int width, int height)
{
    const int fromWidth = piece.bounds.width;
    const int fromHeight = piece.bounds.height;
    if (piece.source.size() != static_cast<size_t>(fromWidth) * fromHeight || width <= 0 || height <= 0)
        return nullptr;
    if (piece.stretch && piece.stretchWidth == width && piece.stretchHeight == height)
    {
        piece.stretchedIn = clock.now();
        return piece.stretch.get();
    }
    piece.stretch = takeStretch(piece);
    const bool beyond = width > fromWidth || height > fromHeight;
    const int per = beyond ? kRoomBeyondThePiecePerThree : 3;
    SDL_Texture* into = piece.stretch.roomFor(uploads, width, height, fromWidth * per / 3, fromHeight * per / 3);
    const SDL_Rect part{0, 0, width, height};
    const TextureWrite write(uploads, into, &part);
    if (!write)
        return nullptr;
    stretchLinear(piece.source.data(), fromWidth, fromHeight, fromWidth, write.rows(), width, height, write.pitch());
    piece.stretchWidth = width;
    piece.stretchHeight = height;
    piece.stretchedIn = clock.now();
    return into;
}

GrowingTexture Pieces::takeStretch(Piece& piece)
{
    GrowingTexture stretch = std::exchange(piece.stretch, GrowingTexture());
    piece.stretchWidth = piece.stretchHeight = 0;
    if (piece.stretchedIn != clock.now())
        return stretch;
    drawnThisFrame.push_back(std::move(stretch));
    return GrowingTexture();
}

void Pieces::beginFrame(uint64_t number)
{
    drawnThisFrame.clear();
    pixelsRemade = 0;
    std::erase_if(layers, [ended = clock.now()](const Layer& layer) { return layer.drawnAt != ended; });
    clock.begin(number);
}

} // namespace engine
