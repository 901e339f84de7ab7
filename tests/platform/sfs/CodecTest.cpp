/*
 * Checks the binary format of typed objects and the frames that carry them, in both directions.
 * Expected bytes are written as hex digits; objects go through EncodeObject or EncodeFrame, and
 * come back through DecodeObject or a FrameReader, which is fed bytes and asked for the next
 * object. Further tests hold the reader to its limits: malformed input ends in a WireError,
 * compressed frames inflate a slice at a time within a cost told beforehand, and time grows in
 * step with size.
 */
#include "platform/sfs/Codec.h"
#include "platform/sfs/Envelope.h"
#include "support/DearFrames.h"
#include "support/Growth.h"
#include "support/WideObject.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace
{

using namespace sfs;

// Spaces are there for the reader and dropped first; the digits left must be even in number, as
// they are taken in pairs: "01 0a" gives the two bytes 1 and 10.
std::string Hex(std::string digits)
{
    std::erase(digits, ' ');
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// Uses a new reader for each call, so nothing is left over from another frame. The result is empty
// when the bytes end before the frame does.
std::optional<Object> ReadFrame(std::string_view bytes)
{
    FrameReader reader;
    reader.Feed(bytes);
    return reader.Next();
}

// One row for each type, with its tag first, from 00 to 12. Numbers have their high byte first.
// Texts and arrays have a count of two bytes, except the byte array, which has four. The count of
// a text is in bytes, so the one character of the "08" row counts 3. The last row puts "b" before
// "a" to show that an object keeps the order of its entries.
std::vector<std::pair<Value, const char*>> EveryType()
{
    return {
        {Value(), "00"},
        {true, "01 01"},
        {Byte(200), "02 c8"},
        {Short(-2), "03 fffe"},
        {-1000, "04 fffffc18"},
        {Long(0x0102030405060708), "05 0102030405060708"},
        {1.5f, "06 3fc00000"},
        {-2.0, "07 c000000000000000"},
        {"霜", "08 0003 e99c9c"},
        {Value::TypedArray(Type::BoolArray, {true, false}), "09 0002 01 00"},
        {Value::TypedArray(Type::ByteArray, {7}), "0a 00000001 07"},
        {Value::TypedArray(Type::ShortArray, {7}), "0b 0001 0007"},
        {IntArray(std::vector{1, 2}), "0c 0002 00000001 00000002"},
        {Value::TypedArray(Type::LongArray, {-1}), "0d 0001 ffffffffffffffff"},
        {Value::TypedArray(Type::FloatArray, {1}), "0e 0001 3f800000"},
        {Value::TypedArray(Type::DoubleArray, {1}), "0f 0001 3ff0000000000000"},
        {Value::TypedArray(Type::UtfStringArray, {"a", ""}), "10 0002 0001 61 0000"},
        {Array{Byte(1), "a"}, "11 0002 02 01 08 0001 61"},
        {Object{{"b", true}, {"a", Value()}}, "12 0002 0001 62 01 01 0001 61 00"},
    };
}

TEST(Wire, EveryTypeHasItsBytes)
{
    for (const auto& [value, digits] : EveryType())
    {
        const Object object{{"k", value}};
        // An object of one entry, whose key has a length but no tag of its own: 12, the count
        // 0001, the length 0001, then "k".
        const std::string bytes = Hex("12 0001 0001 6b") + Hex(digits);
        EXPECT_EQ(EncodeObject(object), bytes) << digits;
        EXPECT_TRUE(DecodeObject(bytes) == object) << digits;
    }
}

TEST(Wire, AnExtensionRequestHasItsEnvelope)
{
    // The length 0022 is the 34 bytes after it. The outer object holds a byte "c", a short "a" of
    // 13 and the content "p", in which "c" is the command and the inner "p" its empty parameters.
    EXPECT_EQ(
        EncodeFrame(Wrap(Extension{"go", {}})),
        Hex("80 0022 12 0003  0001 63 02 01  0001 61 03 000d  0001 70 12 0002  0001 63 08 0002 676f  0001 70 12 0000"));
}

TEST(Wire, ReadsPlainLongAndCompressedFramesHoweverTheyArrive)
{
    // The same object three times: with a length of two bytes, with one of four, which the bit 08
    // announces, and compressed, which the bit 20 announces.
    const std::string stream = Hex("80 000b 12 0001 0001 6b 04 00000007"
                                   "88 0000000b 12 0001 0001 6b 04 00000007"
                                   "a0 0013 789c1362606460cc66616060600700037e008b");
    FrameReader reader;
    std::vector<int> read;
    for (const char byte : stream)
    {
        // The view lasts for one turn of the loop, so the reader has to copy the byte. Fed like
        // this, it must cope with a stop inside the header, the length and the payload.
        reader.Feed({&byte, 1});
        if (const auto object = reader.Next())
            read.push_back(object->GetInt("k"));
    }
    EXPECT_EQ(read, std::vector({7, 7, 7}));
}

TEST(Wire, ALargeObjectIsCompressedUnderALongLength)
{
    // Keeps its default seed, so the numbers are the same in each run. Four of the five bytes of
    // each integer are random, so some 80,000 bytes remain after compression, too many for a
    // length of two bytes.
    std::mt19937 dice;
    Array noise;
    for (int i = 0; i < 20'000; ++i)
        noise.Add(Int(dice()));
    const Object object{{"noise", noise}};
    const std::string frame = EncodeFrame(object);
    // 80 for a frame, 20 for compressed and 08 for the long length.
    EXPECT_EQ(frame[0], '\xa8');
    EXPECT_TRUE(ReadFrame(frame) == object);
    // One byte more than the 65,535 that a text's two-byte length can tell.
    EXPECT_THROW(EncodeFrame({{"text", std::string(65536, 'x')}}), WireError);
}

// What a digest of a large request is made from: the same bytes, never held whole. Each piece is at most a piece's
// worth and the value that takes it past, so that a typed array of a megabyte goes in pieces too.
TEST(Wire, AnObjectEncodedInPiecesHasItsBytesInPiecesOfSomeKiB)
{
    Array bytes;
    for (int i = 0; i < (1 << 20); ++i)
        bytes.Add(Byte(i));
    Object wide = test::WideObject(2000);
    wide.Put("nested", Object{{"bytes", Value::TypedArray(Type::ByteArray, bytes)}, {"text", std::string(60000, 't')}});
    for (const Object& object : {Object{}, Object{{"a", 1}}, wide})
    {
        std::string joined;
        std::size_t largest = 0;
        EncodeObject(object, [&](std::string_view piece) {
            joined += piece;
            largest = std::max(largest, piece.size());
        });
        EXPECT_EQ(joined, EncodeObject(object));
        // Leaves room for the longest possible text, just under 64 KiB, on top of as much again.
        EXPECT_LE(largest, std::size_t{128} << 10);
    }
}

TEST(Wire, RejectsWhatIsMalformedOrBeyondTheLimits)
{
    // In order: the top bit missing, an unknown bit set, a length refused before any payload
    // comes, no payload, a bool in place of an object, a byte after the object's end, a type 13
    // just past the last one, a payload marked compressed that is no zlib stream, and a byte array
    // whose count goes far beyond the frame.
    for (const char* digits :
         {"00 0003 120000", "c0 0003 120000", "88 7fffffff", "80 0000", "80 0002 0101", "80 0004 120000 00",
          "80 0007 12 0001 0001 6b 13", "a0 0003 120000", "80 000b 12 0001 0001 6b 0a ffffffff"})
        EXPECT_THROW(ReadFrame(Hex(digits)), WireError) << digits;

    Object deep;
    // Runs once more than kMaxDepth, and each turn wraps the object in another. Writing such an
    // object is allowed; reading it is what fails.
    for (int depth = 0; depth <= kMaxDepth; ++depth)
        deep = Object{{"in", deep}};
    EXPECT_THROW(ReadFrame(EncodeFrame(deep)), WireError);

    // Each array's count fits its two bytes, but together they hold 240,000 values. At a byte for
    // a null they are also far smaller than the large object read below, so it is not their size
    // that is refused.
    const Value nulls = Array::Of(std::vector<Value>(60'000));
    EXPECT_THROW(ReadFrame(EncodeFrame({{"many", Array{nulls, nulls, nulls, nulls}}})), WireError);
}

// Sixteen texts of 60,000 letters: almost 1 MB once inflated, a few KiB compressed.
Object LargeObject()
{
    Object object;
    for (int i = 0; i < 16; ++i)
        object.Put("text" + std::to_string(i), std::string(60'000, static_cast<char>('a' + i)));
    return object;
}

// Reads the frame call by call with slices of 64 KiB, checking each call's cost against what was told before it.
struct SliceReading
{
    std::optional<Object> read;
    std::size_t calls = 0;
    // The sum of what LastCost gave after each call, while mostOfASlice comes from what NextCost
    // told before it.
    std::size_t cost = 0;
    std::size_t mostOfASlice = 0; // told for a call that did not read the frame
};

// Ends after the given number of calls even if the reader makes no progress; read is then empty,
// which the callers check.
SliceReading ReadInSlices(FrameReader& reader, std::size_t most = 5000)
{
    constexpr std::size_t kSlice = 64 << 10;
    SliceReading reading;
    while (!reading.read && reading.calls < most)
    {
        // Asked before the call, since Next changes what it speaks of.
        const std::size_t bound = reader.NextCost(kSlice);
        reading.read = reader.Next(kMaxInflatedSize, kSlice);
        EXPECT_LE(reader.LastCost(), bound) << reading.calls;
        // The call that reads the object is left out: it may rightly cost more than a slice.
        if (!reading.read)
            reading.mostOfASlice = std::max(reading.mostOfASlice, bound);
        reading.cost += reader.LastCost();
        ++reading.calls;
    }
    return reading;
}

TEST(Wire, ACompressedFrameInflatesASliceACallWithinTheCostToldBeforeIt)
{
    constexpr std::size_t kSlice = 64 << 10;
    const Object large = LargeObject();
    const std::size_t plainSize = EncodeObject(large).size();
    const std::string frame = EncodeFrame(large);
    FrameReader reader;
    reader.Feed(frame);
    // What comes meanwhile waits for the frame being inflated.
    ASSERT_FALSE(reader.Next(kMaxInflatedSize, kSlice));
    EXPECT_TRUE(reader.Inflating());
    // Kept apart because ReadInSlices counts from the second call on; the checks below add this
    // cost and this call again.
    const std::size_t first = reader.LastCost();
    // Arrives while the first frame is half inflated, and must neither disturb it nor overtake it.
    reader.Feed(EncodeFrame({{"k", 7}}));
    // Reading the frame inflated costs what it inflated to and its values, and is told before as that: no call that
    // is told about a slice reads megabytes.
    const std::size_t readingCost = plainSize + 17 * FrameReader::kValueCost;
    EXPECT_EQ(reader.NextCost(kSlice), FrameReader::InflatingCost(kSlice));
    const SliceReading reading = ReadInSlices(reader);
    ASSERT_TRUE(reading.read);
    EXPECT_TRUE(*reading.read == large);
    EXPECT_LE(reading.mostOfASlice, FrameReader::InflatingCost(kSlice));
    // A short header, what zlib read and inflated, a few blocks, and reading that.
    const std::size_t cost = first + reading.cost;
    // The compressed bytes read, the plain bytes they became, and then the reading of those, with
    // 17 values for the 16 texts and the object around them.
    EXPECT_GE(cost, frame.size() + plainSize + readingCost);
    EXPECT_LE(cost, frame.size() + plainSize + readingCost + 8 * FrameReader::kBlockCost);
    // Ties the number of calls to the work done, so a reader that does next to nothing in each
    // call fails here.
    EXPECT_LE(reading.calls + 1, cost / kSlice + 2);
    // The small frame is plain, so it costs its own bytes and two values, the object and its
    // integer.
    EXPECT_EQ(reader.NextCost(kSlice), EncodeFrame({{"k", 7}}).size() + 2 * FrameReader::kValueCost);
    EXPECT_EQ(reader.Next(kMaxInflatedSize, kSlice)->GetInt("k"), 7);
    EXPECT_EQ(reader.NextCost(kSlice), 0u);
}

// Frames cheap in the bytes that they inflate to and dear to read: counted by those alone, a megabyte of empty deflate
// blocks that took 150 ms to inflate was counted as 241 bytes, and a byte array as one byte for each of its values,
// each of which took 115 ns to make where a byte of a long text took 0.1 ns. A frame's cost counts the blocks, what
// zlib read, and the values made, and a call never takes more than its slice's worth.
TEST(Wire, FramesDearToReadForTheirSizeCostWhatTheyTakeToRead)
{
    constexpr std::size_t kBlocks = 20'000;
    Array bytes;
    for (int i = 0; i < 60'000; ++i)
        bytes.Add(Byte(i));
    const Object denseObject{{"b", Value::TypedArray(Type::ByteArray, bytes)}};
    const Object nulls{{"n", Array::Of(std::vector<Value>(30'000))}};
    std::string plainNulls = EncodeObject(nulls);
    // Framed by hand to stay uncompressed. The two upper bytes of the long length are fixed at 0,
    // which holds for a payload below 65,536 bytes: here it is 30,009, or 7539 in hex, 9 bytes
    // around 30,000 nulls.
    plainNulls =
        std::string{'\x88', 0, 0, static_cast<char>(plainNulls.size() >> 8), static_cast<char>(plainNulls.size())} +
        plainNulls;
    const struct
    {
        const char* what;
        std::string frame;
        Object object;
        std::size_t leastCost;
    } cases[] = {
        {"empty deflate blocks",
         test::FrameOfEmptyBlocks({{"k", 7}}, kBlocks),
         {{"k", 7}},
         kBlocks * FrameReader::kBlockCost},
        {"a compressed byte array", EncodeFrame(denseObject), denseObject, 60'000 * FrameReader::kValueCost},
        {"a plain array of nulls", plainNulls, nulls, 30'000 * FrameReader::kValueCost},
    };
    for (const auto& each : cases)
    {
        FrameReader reader;
        reader.Feed(each.frame);
        const SliceReading reading = ReadInSlices(reader);
        ASSERT_TRUE(reading.read) << each.what;
        EXPECT_TRUE(*reading.read == each.object) << each.what;
        // A lower bound, so that a frame counted by its size alone fails.
        EXPECT_GE(reading.cost, each.leastCost) << each.what;
        // The 5 is the longest header, one byte and a length of four.
        EXPECT_LE(reading.mostOfASlice, 5 + FrameReader::InflatingCost(64 << 10) + (64 << 10)) << each.what;
    }
}

TEST(Wire, ACompressedFrameCutShortOrInflatingTooFarIsAnErrorWhateverTheSlice)
{
    const std::string frame = EncodeFrame(LargeObject());
    // Makes sure of the short header, whose three bytes are cut off in the next step.
    ASSERT_EQ(frame[0], '\xa0');
    const std::string payload = frame.substr(3);
    // The frames made here have a length that fits their payload, so the fault lies in the zlib
    // stream itself: the reader must report it and not wait for more bytes. The second case is a
    // sound frame of 960,169 plain bytes read under a limit of 300,000.
    const struct
    {
        const char* what;
        std::string frame;
        std::size_t largest;
    } cases[] = {
        {"cut short", test::Frame(0x20, payload.substr(0, payload.size() / 2)), kMaxInflatedSize},
        {"too far", frame, 300'000},
        {"bytes after its end", test::Frame(0x20, payload + "x"), kMaxInflatedSize},
    };
    // The error may come in any call, so the whole loop is expected to throw. Its 2000 calls are
    // ample for the smallest slice, of which the plain bytes fill about 235.
    for (const auto& each : cases)
        for (const std::size_t slice : {std::size_t{1} << 12, std::size_t{64} << 10, kMaxInflatedSize})
        {
            FrameReader reader;
            reader.Feed(each.frame);
            EXPECT_THROW(for (int call = 0; call < 2000; ++call) reader.Next(each.largest, slice), WireError)
                << each.what << ", slices of " << slice;
        }
}

TEST(Wire, AKeySentTwiceKeepsItsFirstPlaceAndItsLastValue)
{
    // Four entries are sent but three remain: "b" comes with 1 and later with 3, and stays ahead
    // of "a".
    const Object object = DecodeObject(Hex("12 0004  0001 62 04 00000001  0001 61 04 00000002"
                                           "          0001 62 04 00000003  0001 63 04 00000004"));
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [key, value] : object)
        entries.emplace_back(key, value.AsInt());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}, {"c", 4}}));
}

// Keys of 1900 bytes that differ only at their ends, as many as a peer may send.
std::string WideObjectBytes(int keys)
{
    std::string bytes = Hex("12") + static_cast<char>(keys >> 8) + static_cast<char>(keys);
    // 076c is 1900, which is 1890 letters and ten digits. Counting up from a thousand million
    // keeps the digits at ten. With such a long common start, comparing two keys is about as dear
    // as it can be.
    for (int i = 0; i < keys; ++i)
        bytes += Hex("076c") + std::string(1890, 'k') + std::to_string(1'000'000'000 + i) + Hex("00");
    return bytes;
}

TEST(Wire, AWideObjectDecodesInTimeThatGrowsWithItsSize)
{
    // Built before the clock runs. The sizes must be those that QuickestOfEach asks for, as at()
    // throws on others.
    const std::map<int, std::string> frames = {{256, WideObjectBytes(256)}, {2048, WideObjectBytes(2048)}};
    const auto growth = test::QuickestOfEach(
        [&](int keys) {
            return test::ProcessorMillisecondsOf(
                [&] { EXPECT_EQ(DecodeObject(frames.at(keys)).Size(), static_cast<std::size_t>(keys)); });
        },
        256);
    EXPECT_TRUE(test::GrowsInProportion(growth));
}

// Differs from the test above in going through Unwrap too, so turning the entries into variables
// must not cost more with each one already there.
TEST(Wire, ManyUserVariablesAreReadInTimeThatGrowsWithTheirNumber)
{
    std::map<int, std::string> frames;
    for (const int names : {500, 4000})
        frames[names] = EncodeObject(Wrap(VariablesChanged{7, test::WideObject(names)}));
    const auto growth = test::QuickestOfEach(
        [&](int names) {
            return test::ProcessorMillisecondsOf([&] {
                const Message message = Unwrap(DecodeObject(frames.at(names)));
                EXPECT_EQ(std::get<VariablesChanged>(message).variables.Size(), static_cast<std::size_t>(names));
            });
        },
        500);
    EXPECT_TRUE(test::GrowsInProportion(growth));
}

TEST(Wire, TruncatedAndFlippedFramesAreErrorsOrObjectsButNeverACrash)
{
    Array values;
    for (const auto& row : EveryType())
        values.Add(row.first);
    const Object object = Wrap(Extension{"all", {{"values", values}}});

    // The bare object and not a frame, because a frame cut short counts as incomplete and gives no
    // error. Counts and lengths stand ahead of what they count, so no shorter piece can pass for a
    // whole object.
    const std::string bytes = EncodeObject(object);
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(DecodeObject(bytes.substr(0, length)), WireError) << length;

    for (const std::string& frame :
         {EncodeFrame(object), EncodeFrame({{"o", object}, {"pad", std::string(2000, 'x')}})})
    {
        int errors = 0;
        for (std::size_t bit = 0; bit < frame.size() * 8; ++bit)
        {
            std::string flipped = frame;
            // Bit 13, for example, is in byte 1 under the mask 20 hex.
            flipped[bit / 8] ^= static_cast<char>(1 << bit % 8);
            try
            {
                // A flip in the length can make the frame look incomplete; an empty object then
                // stands in for it. Anything thrown other than a WireError fails the test.
                Unwrap(ReadFrame(flipped).value_or(Object()));
            }
            catch (const WireError&)
            {
                ++errors;
            }
        }
        // Shows that the flips reach the checks, and that damage isn't quietly read as objects
        // throughout.
        EXPECT_GT(errors, 100);
    }
}

TEST(TypedObject, ReadsAnyIntegerAndNothingElseAsANumber)
{
    // The byte is unsigned and stays 200. The long is more than an int can hold and keeps its low
    // 32 bits, which are 5. The text isn't parsed, so the given default comes back.
    const Object object{{"byte", Byte(200)}, {"long", Long(0x1'0000'0005)}, {"text", "7"}, {"null", Value()}};
    EXPECT_EQ(object.GetInt("byte"), 200);
    EXPECT_EQ(object.GetInt("long"), 5);
    EXPECT_EQ(object.GetInt("text", -1), -1);
    // A null is in the object but counts as absent.
    EXPECT_FALSE(object.Has("null"));
    // Each step misses: a text is no array, it has no element 3, and that has no such key. The
    // chain must still end in an empty text without a check in between.
    EXPECT_EQ(object.GetSFSArray("text").GetSFSObject(3).GetUtfString("absent"), "");
}

TEST(TypedObject, PuttingManyKeysAtOnceKeepsThePlacesOfThoseAlreadyThere)
{
    // A few keys and many, so that a different way of merging large objects would have to keep the
    // same order.
    for (const int added : {3, 40})
    {
        Object object{{"b", 1}, {"a", 2}};
        Object other;
        for (int i = 0; i < added; ++i)
            other.Put("k" + std::to_string(i), i);
        // Put last in the other object but already second in the first, so it must change its
        // value there and not move. With 40 added keys the size is 42, as "a" counts once.
        other.Put("a", 20);
        object.PutAll(other);
        ASSERT_EQ(object.Size(), added + 2u);
        std::vector<std::string> keys;
        for (const auto& entry : object)
            keys.push_back(entry.key);
        EXPECT_EQ(keys[0], "b");
        EXPECT_EQ(keys[1], "a");
        EXPECT_EQ(keys[2], "k0");
        EXPECT_EQ(keys.back(), "k" + std::to_string(added - 1));
        EXPECT_EQ(object.GetInt("a"), 20);
    }
}

} // namespace
