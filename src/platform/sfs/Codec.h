// Typed objects as bytes, and the frames that carry them over a socket. All numbers are big-endian.
#pragma once

#include "platform/sfs/Object.h"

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
Object DecodeObject(std::string_view bytes);
// Large objects are compressed.
std::string EncodeFrame(const Object& object);

// Cuts a stream of bytes into objects, however it arrives.
class FrameReader
{
public:
    void Feed(std::string_view bytes) { buffer += bytes; }
    // Nothing until a whole frame is there. After a WireError the stream cannot be read further. A compressed frame may
    // inflate to at most `largestInflated`, itself no more than kMaxInflatedSize.
    std::optional<Object> Next(std::size_t largestInflated = kMaxInflatedSize);
    // Whether part of a frame is waiting for the rest.
    bool Pending() const { return !buffer.empty(); }
    // The bytes fed and not read yet.
    std::size_t Buffered() const { return buffer.size(); }
    // What the last object that Next gave took on the wire, counted inflated: what reading it cost.
    std::size_t LastSize() const { return lastSize; }

private:
    std::string buffer;
    std::size_t lastSize = 0;
};

} // namespace sfs
