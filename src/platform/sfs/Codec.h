// Typed objects as bytes, and the frames that carry them over a socket. All numbers are big-endian.
#pragma once

#include "platform/sfs/Object.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace sfs
{

// What a peer can make us hold.
constexpr std::size_t kMaxFrameSize = 1 << 20;
constexpr std::size_t kMaxInflatedSize = 4 << 20;
constexpr std::size_t kMaxValues = 200'000;
constexpr int kMaxDepth = 32;

// Bytes that are no valid frame or object, or an object too large for the format.
struct WireError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// All of these throw WireError.
std::string EncodeObject(const Object& object);
// The same bytes handed on in pieces of some KiB as they are made, so that what is done with them, such as a digest,
// never needs a whole copy of a large object.
void EncodeObject(const Object& object, const std::function<void(std::string_view)>& piece);
Object DecodeObject(std::string_view bytes);
// Large objects are compressed.
std::string EncodeFrame(const Object& object);

// Cuts a stream of bytes into objects, however it arrives. A compressed frame of a few KiB may inflate to megabytes,
// so it may be inflated over several calls, a slice in each, to share the time of one thread with others.
class FrameReader
{
public:
    FrameReader();
    ~FrameReader();
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    void Feed(std::string_view bytes) { buffer += bytes; }
    // Nothing until a whole frame is there, and inflated. After a WireError the stream cannot be read further. A
    // frame may hold at most `largestInflated` bytes, plain or compressed, and inflate to at most that, itself no more
    // than kMaxInflatedSize; a call inflates for at most about `slice` of cost (see LastCost), and goes on with it in
    // the next calls (see Inflating), the frame once inflated being read in a call of its own when reading it costs
    // more than a slice.
    std::optional<Object> Next(std::size_t largestInflated = kMaxInflatedSize,
                               std::size_t slice = std::numeric_limits<std::size_t>::max());
    // Whether a whole frame is being inflated, or is inflated and not yet read: the next call goes on with it,
    // whatever has been fed meanwhile.
    bool Inflating() const { return inflating != nullptr; }
    // Whether part of a frame is waiting for the rest.
    bool Pending() const { return !buffer.empty(); }
    // What the last call of Next cost, counted so as to grow with the time it took whatever the frame's shape: the
    // bytes of a frame read and kValueCost for each value made; of a compressed frame, the bytes that zlib read and
    // those that it inflated, and kBlockCost for each deflate block.
    std::size_t LastCost() const { return lastCost; }
    // What the next call with that slice will cost at most, as far as can be known before it.
    std::size_t NextCost(std::size_t slice) const;

    // Making a value takes about as long as inflating a hundred bytes: 60 to 220 ns each, where a byte inflates in
    // 0.5 to 3 ns. Counted by their bytes alone, frames dense with values took 400 times as long as a long text of
    // the same count.
    static constexpr std::size_t kValueCost = 128;
    // zlib makes a block's tables in some 1.6 us: a frame of 1 MiB of empty blocks that inflated to 230 bytes took
    // 150 ms, counted as 241 bytes.
    static constexpr std::size_t kBlockCost = 2048;
    // What a call that inflates costs at most, with that slice: the bytes that zlib reads and those that it inflates,
    // each up to a slice, and the block it ends in. One that inflates a whole frame may read it for a slice more.
    static constexpr std::size_t InflatingCost(std::size_t slice) { return 2 * slice + kBlockCost; }

private:
    class Inflater;

    // A buffer that held more than this is made smaller once what it holds fits in it again.
    static constexpr std::size_t kKeptBuffer = 64 << 10;

    std::string buffer;
    std::unique_ptr<Inflater> inflating;
    std::size_t lastCost = 0;
};

} // namespace sfs
