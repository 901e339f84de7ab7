#include "platform/sfs/Codec.h"

#include <algorithm>
#include <bit>
#include <zlib.h>

namespace sfs
{
namespace
{

constexpr std::uint8_t kFlagAlways = 0x80;
constexpr std::uint8_t kFlagCompressed = 0x20;
constexpr std::uint8_t kFlagLongLength = 0x08;
constexpr std::size_t kMaxShortLength = 0xffff;
constexpr std::size_t kCompressAbove = 1024;

std::size_t CountWidth(Type arrayType)
{
    return arrayType == Type::ByteArray ? 4 : 2;
}

class Writer
{
public:
    Writer() = default;
    // Hands on what it has made whenever it has made a piece's worth, and keeps only the rest.
    explicit Writer(const std::function<void(std::string_view)>& piece) : spill(&piece) {}

    void Flush()
    {
        if (spill && !bytes.empty())
            (*spill)(bytes);
        bytes.clear();
    }

    void Number(std::uint64_t value, std::size_t width)
    {
        while (width-- > 0)
            bytes += static_cast<char>(value >> (8 * width));
    }

    void Typed(const Value& value)
    {
        Number(static_cast<std::uint8_t>(value.GetType()), 1);
        Bare(value);
    }

    std::string bytes;

private:
    static constexpr std::size_t kPiece = 64 << 10;

    void Count(std::size_t count, std::size_t width = 2)
    {
        if (count >> (8 * width) != 0)
            throw WireError("a text or list is too long to send");
        Number(count, width);
    }

    void Text(const std::string& text)
    {
        Count(text.size());
        bytes += text;
    }

    void Bare(const Value& value)
    {
        if (spill && bytes.size() >= kPiece)
            Flush();
        const auto integer = static_cast<std::uint64_t>(value.AsLong());
        switch (value.GetType())
        {
        case Type::Null:
            return;
        case Type::Bool:
        case Type::Byte:
            return Number(integer, 1);
        case Type::Short:
            return Number(integer, 2);
        case Type::Int:
            return Number(integer, 4);
        case Type::Long:
            return Number(integer, 8);
        case Type::Float:
            return Number(std::bit_cast<std::uint32_t>(static_cast<float>(value.AsDouble())), 4);
        case Type::Double:
            return Number(std::bit_cast<std::uint64_t>(value.AsDouble()), 8);
        case Type::UtfString:
            return Text(value.AsString());
        case Type::Object:
            return Entries(value.AsObject());
        default:
            return Items(value.GetType(), value.AsArray());
        }
    }

    void Entries(const Object& object)
    {
        Count(object.Size());
        for (const auto& [key, value] : object)
        {
            Text(key);
            Typed(value);
        }
    }

    void Items(Type type, const Array& array)
    {
        Count(array.Size(), CountWidth(type));
        for (const Value& item : array)
            type == Type::Array ? Typed(item) : Bare(item);
    }

    const std::function<void(std::string_view)>* spill = nullptr;
};

class Reader
{
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    bool AtEnd() const { return rest.empty(); }

    std::uint64_t Number(std::size_t width)
    {
        std::uint64_t value = 0;
        for (const char byte : Take(width))
            value = value << 8 | static_cast<std::uint8_t>(byte);
        return value;
    }

    Value Typed(int depth)
    {
        const std::uint64_t type = Number(1);
        if (type > static_cast<std::uint8_t>(Type::Object))
            throw WireError("unknown type");
        return Bare(static_cast<Type>(type), depth);
    }

private:
    // A reader looks keys up one by one, so an object from a peer stays of a size that our own objects have.
    static constexpr std::size_t kMaxKeys = 2048;

    std::string_view Take(std::size_t count)
    {
        if (count > rest.size())
            throw WireError("cut short");
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    std::string_view Text() { return Take(Number(2)); }

    Value Bare(Type type, int depth)
    {
        if (depth > kMaxDepth || ++values > kMaxValues)
            throw WireError("too deep or too many values");
        switch (type)
        {
        case Type::Null:
            return {};
        case Type::Bool:
            return Number(1) != 0;
        case Type::Byte:
            return static_cast<std::uint8_t>(Number(1));
        case Type::Short:
            return static_cast<std::int16_t>(Number(2));
        case Type::Int:
            return static_cast<int>(Number(4));
        case Type::Long:
            return static_cast<std::int64_t>(Number(8));
        case Type::Float:
            return std::bit_cast<float>(static_cast<std::uint32_t>(Number(4)));
        case Type::Double:
            return std::bit_cast<double>(Number(8));
        case Type::UtfString:
            return std::string(Text());
        case Type::Object:
            return Entries(depth + 1);
        default:
            return Items(type, depth + 1);
        }
    }

    Object Entries(int depth)
    {
        std::uint64_t count = Number(2);
        if (count > kMaxKeys)
            throw WireError("too many keys");
        std::vector<Object::Entry> entries;
        while (count-- > 0)
        {
            std::string key(Text());
            entries.push_back({std::move(key), Typed(depth)});
        }
        return Object::FromEntries(std::move(entries));
    }

    Value Items(Type type, int depth)
    {
        Array array;
        for (std::uint64_t count = Number(CountWidth(type)); count > 0; --count)
            array.Add(type == Type::Array ? Typed(depth) : Bare(ElementType(type), depth));
        return type == Type::Array ? Value(std::move(array)) : Value::TypedArray(type, array);
    }

    std::string_view rest;
    std::size_t values = 0;
};

std::string Deflate(std::string_view plain)
{
    uLongf size = compressBound(plain.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                  plain.size(), Z_BEST_SPEED) != Z_OK)
        throw WireError("cannot compress");
    packed.resize(size);
    return packed;
}

} // namespace

std::string EncodeObject(const Object& object)
{
    Writer writer;
    writer.Typed(object);
    return std::move(writer.bytes);
}

void EncodeObject(const Object& object, const std::function<void(std::string_view)>& piece)
{
    Writer writer(piece);
    writer.Typed(object);
    writer.Flush();
}

Object DecodeObject(std::string_view bytes)
{
    Reader reader(bytes);
    const Value value = reader.Typed(0);
    if (value.GetType() != Type::Object || !reader.AtEnd())
        throw WireError("not exactly one object");
    return value.AsObject();
}

std::string EncodeFrame(const Object& object)
{
    std::string payload = EncodeObject(object);
    const std::size_t plainSize = payload.size();
    const bool compressed = plainSize > kCompressAbove;
    if (compressed)
        payload = Deflate(payload);
    if (plainSize > kMaxInflatedSize || payload.size() > kMaxFrameSize)
        throw WireError("too large to send");

    const bool longLength = payload.size() > kMaxShortLength;
    Writer header;
    header.Number(kFlagAlways | (compressed ? kFlagCompressed : 0) | (longLength ? kFlagLongLength : 0), 1);
    header.Number(payload.size(), longLength ? 4 : 2);
    return header.bytes + payload;
}

// One compressed frame, inflated a slice at a time.
class FrameReader::Inflater
{
public:
    Inflater(std::string compressed, std::size_t largestInflated)
        : packed(std::move(compressed)), largest(largestInflated)
    {
        stream.next_in = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_in = static_cast<uInt>(packed.size());
        if (inflateInit(&stream) != Z_OK)
            throw WireError("cannot inflate");
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&stream); }

    // Inflates at most `slice` more bytes. True once the frame has ended.
    bool Run(std::size_t slice)
    {
        // One byte beyond the largest tells a frame that inflates too far.
        const std::size_t room = std::min({slice, largest + 1 - plain.size(), std::size_t{1} << 30});
        const std::size_t before = plain.size();
        // Grown as a string would, but never past what the frame may hold: many frames may be inflating at once.
        if (before + room > plain.capacity())
        {
            std::string grown;
            grown.reserve(std::min(largest + 1, std::max(before + room, 2 * plain.capacity())));
            plain = std::move(grown.append(plain));
        }
        plain.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(plain.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t unwritten = stream.avail_out;
        plain.erase(before + room - unwritten);
        // Room left unwritten before the end means that the frame is cut short.
        if ((result != Z_OK && result != Z_STREAM_END) || (result == Z_OK && unwritten != 0) ||
            plain.size() > largest || (result == Z_STREAM_END && stream.avail_in != 0))
            throw WireError("bad compressed frame");
        ended = result == Z_STREAM_END;
        return ended;
    }

    std::string Take() { return std::move(plain); }
    std::size_t Inflated() const { return plain.size(); }
    bool Ended() const { return ended; }

private:
    bool ended = false;
    std::string packed;
    const std::size_t largest;
    z_stream stream{};
    std::string plain;
};

FrameReader::FrameReader() = default;
FrameReader::~FrameReader() = default;

std::size_t FrameReader::NextCost(std::size_t slice) const
{
    if (inflating)
        return inflating->Ended() ? inflating->Inflated() : slice;
    Reader header(buffer);
    if (buffer.empty())
        return 0;
    const std::uint64_t flags = header.Number(1);
    const std::size_t lengthWidth = flags & kFlagLongLength ? 4 : 2;
    if (buffer.size() < 1 + lengthWidth)
        return 0;
    const std::size_t size = 1 + lengthWidth + header.Number(lengthWidth);
    if (buffer.size() < size)
        return 0; // it reads on
    return flags & kFlagCompressed ? 1 + lengthWidth + 2 * slice : size;
}

std::optional<Object> FrameReader::Next(std::size_t largestInflated, std::size_t slice)
{
    lastCost = 0;
    if (!inflating)
    {
        if (buffer.empty())
            return std::nullopt;
        Reader header(buffer);
        const std::uint64_t flags = header.Number(1);
        if ((flags & ~(kFlagCompressed | kFlagLongLength)) != kFlagAlways)
            throw WireError("bad frame header");

        const std::size_t lengthWidth = flags & kFlagLongLength ? 4 : 2;
        const std::size_t headerSize = 1 + lengthWidth;
        if (buffer.size() < headerSize)
            return std::nullopt;
        const std::size_t length = header.Number(lengthWidth);
        if (length > kMaxFrameSize)
            throw WireError("frame too large");
        if (buffer.size() < headerSize + length)
            return std::nullopt;

        std::string payload = buffer.substr(headerSize, length);
        buffer.erase(0, headerSize + length);
        lastCost = headerSize;
        if (!(flags & kFlagCompressed))
        {
            lastCost += payload.size();
            return DecodeObject(payload);
        }
        inflating = std::make_unique<Inflater>(std::move(payload), std::min(largestInflated, kMaxInflatedSize));
    }
    // A frame that inflates to more than a slice is read in a call of its own, whose cost is known before it: read in
    // the call that inflated its last slice, megabytes were read where a slice was counted, and 38 such frames ending
    // at once held a thread that shares its time by these costs for 0.4 s. One inflated in a single call is read in it.
    if (!inflating->Ended())
    {
        const std::size_t before = inflating->Inflated();
        const bool ended = inflating->Run(slice);
        lastCost += inflating->Inflated() - before;
        if (!ended || before != 0)
            return std::nullopt;
    }
    const std::string plain = inflating->Take();
    inflating.reset();
    lastCost += plain.size();
    return DecodeObject(plain);
}

} // namespace sfs
