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

    Value Typed(int depth) { return Bare(TypeByte(), depth); }

    // Goes over a value as Typed reads it, making nothing: far quicker than making them, so that what reading will
    // cost is known before.
    void SkimTyped(int depth) { SkimBare(TypeByte(), depth); }

    // The values made, or gone over, so far.
    std::size_t Values() const { return values; }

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

    Type TypeByte()
    {
        const std::uint64_t type = Number(1);
        if (type > static_cast<std::uint8_t>(Type::Object))
            throw WireError("unknown type");
        return static_cast<Type>(type);
    }

    void Count(int depth)
    {
        if (depth > kMaxDepth || ++values > kMaxValues)
            throw WireError("too deep or too many values");
    }

    void SkimBare(Type type, int depth)
    {
        Count(depth);
        constexpr std::size_t kWidths[] = {0, 1, 1, 2, 4, 8, 4, 8};
        if (type < Type::UtfString)
            return void(Take(kWidths[static_cast<int>(type)]));
        if (type == Type::UtfString)
            return void(Text());
        const bool isObject = type == Type::Object;
        std::uint64_t count = Number(isObject ? 2 : CountWidth(type));
        if (isObject && count > kMaxKeys)
            throw WireError("too many keys");
        for (; count > 0; --count)
        {
            if (isObject)
                Text();
            type == Type::Array || isObject ? SkimTyped(depth + 1) : SkimBare(ElementType(type), depth + 1);
        }
    }

    Value Bare(Type type, int depth)
    {
        Count(depth);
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

// Also tells how many values it made.
Object Decode(std::string_view bytes, std::size_t& values)
{
    Reader reader(bytes);
    const Value value = reader.Typed(0);
    values = reader.Values();
    if (value.GetType() != Type::Object || !reader.AtEnd())
        throw WireError("not exactly one object");
    return value.AsObject();
}

// What reading an object costs, as a turn counts it: its bytes, and each value that it makes, gone over beforehand
// without making them. One that cannot be read costs what was gone over until then.
std::size_t CostToRead(std::string_view bytes)
{
    Reader reader(bytes);
    try
    {
        reader.SkimTyped(0);
    }
    catch (const WireError&)
    {
    }
    return bytes.size() + FrameReader::kValueCost * reader.Values();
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
    std::size_t values = 0;
    return Decode(bytes, values);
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
        if (inflateInit(&stream) != Z_OK)
            throw WireError("cannot inflate");
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&stream); }

    // Inflates for at most about `slice` of cost, as InflatingCost counts it. Returns that cost.
    std::size_t Run(std::size_t slice)
    {
        std::size_t spent = 0;
        // A block at a time, so that each is counted: a block's tables take zlib longer to make than a few bytes to
        // inflate, and a frame of a few KiB may hold thousands of empty blocks.
        while (!ended && spent < slice)
        {
            const std::size_t budget = slice - spent;
            // One byte beyond the largest tells a frame that inflates too far.
            const std::size_t room = std::min({budget, largest + 1 - inflated, std::size_t{1} << 30});
            // Grown as a string would, but never past what the frame may hold: many frames may be inflating at once.
            // Each byte of room is made once, not for each block.
            if (inflated + room > plain.size())
            {
                if (inflated + room > plain.capacity())
                {
                    std::string grown;
                    grown.reserve(std::min(largest + 1, std::max(inflated + room, 2 * plain.capacity())));
                    plain = std::move(grown.append(plain, 0, inflated));
                }
                plain.resize(inflated + room);
            }
            const std::size_t fed = std::min(packed.size() - stream.total_in, budget);
            stream.avail_in = static_cast<uInt>(fed);
            stream.next_out = reinterpret_cast<Bytef*>(plain.data() + inflated);
            stream.avail_out = static_cast<uInt>(room);
            const int result = inflate(&stream, Z_BLOCK);
            const std::size_t read = fed - stream.avail_in;
            const std::size_t unwritten = stream.avail_out;
            inflated += room - unwritten;
            const bool atBlock = (stream.data_type & 128) != 0;
            ended = result == Z_STREAM_END;
            // All of it given, room left and no end means that the frame is cut short.
            const bool cutShort = !ended && stream.total_in == packed.size() && unwritten != 0;
            if ((result != Z_OK && !ended) || cutShort || inflated > largest ||
                (ended && stream.total_in != packed.size()) || (read == 0 && unwritten == room && !atBlock && !ended))
                throw WireError("bad compressed frame");
            spent += read + (room - unwritten) + (atBlock ? kBlockCost : 0);
        }
        if (ended)
        {
            plain.resize(inflated);
            readingCost = CostToRead(plain);
        }
        return spent;
    }

    std::string Take() { return std::move(plain); }
    bool Begun() const { return stream.total_in != 0; }
    bool Ended() const { return ended; }
    // Once it has ended.
    std::size_t ReadingCost() const { return readingCost; }

private:
    bool ended = false;
    std::string packed;
    const std::size_t largest;
    z_stream stream{};
    std::string plain;
    std::size_t inflated = 0; // of plain, the rest being room
    std::size_t readingCost = 0;
};

FrameReader::FrameReader() = default;
FrameReader::~FrameReader() = default;

std::size_t FrameReader::NextCost(std::size_t slice) const
{
    if (inflating)
        return inflating->Ended() ? inflating->ReadingCost() : InflatingCost(slice);
    Reader header(buffer);
    if (buffer.empty())
        return 0;
    const std::uint64_t flags = header.Number(1);
    const std::size_t lengthWidth = flags & kFlagLongLength ? 4 : 2;
    if (buffer.size() < 1 + lengthWidth)
        return 0;
    const std::size_t length = header.Number(lengthWidth);
    if (buffer.size() < 1 + lengthWidth + length)
        return 0; // it reads on
    if (flags & kFlagCompressed)
        return 1 + lengthWidth + InflatingCost(slice) + slice;
    return 1 + lengthWidth + CostToRead(std::string_view(buffer).substr(1 + lengthWidth, length));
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
        // What a frame may inflate to bounds its bytes too, plain or compressed: a stranger's plain frame of 1 MiB
        // could hold 200,000 values, and a compressed one 1 MiB of empty blocks.
        if (length > std::min(kMaxFrameSize, largestInflated))
            throw WireError("frame too large");
        if (buffer.size() < headerSize + length)
            return std::nullopt;

        std::string payload = buffer.substr(headerSize, length);
        buffer.erase(0, headerSize + length);
        // A large frame leaves no large buffer behind it: each idle link kept a megabyte after one.
        if (buffer.capacity() > kKeptBuffer && buffer.size() <= kKeptBuffer)
            buffer.shrink_to_fit();
        lastCost = headerSize;
        if (!(flags & kFlagCompressed))
        {
            std::size_t values = 0;
            Object object = Decode(payload, values);
            lastCost += payload.size() + kValueCost * values;
            return object;
        }
        inflating = std::make_unique<Inflater>(std::move(payload), std::min(largestInflated, kMaxInflatedSize));
    }
    // A frame that costs more than a slice to read is read in a call of its own, whose cost is known before it: read
    // in the call that inflated its last slice, megabytes were read where a slice was counted, and 38 such frames
    // ending at once held a thread that shares its time by these costs for 0.4 s. One inflated in a single call is
    // read in it when that costs a slice at most.
    if (!inflating->Ended())
    {
        const bool begun = inflating->Begun();
        lastCost += inflating->Run(slice);
        if (!inflating->Ended() || begun || inflating->ReadingCost() > slice)
            return std::nullopt;
    }
    const std::string plain = inflating->Take();
    inflating.reset();
    std::size_t values = 0;
    Object object = Decode(plain, values);
    lastCost += plain.size() + kValueCost * values;
    return object;
}

} // namespace sfs
