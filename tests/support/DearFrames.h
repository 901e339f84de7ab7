// Frames that cost far more to read than their bytes tell, such as a peer may send.
#pragma once

#include "platform/sfs/Codec.h"

#include <cstdint>
#include <string>

namespace test
{

// A frame of those bytes, compressed when `flags` says so, its length as the encoder writes it.
inline std::string Frame(std::uint8_t flags, const std::string& payload)
{
    const auto size = static_cast<std::uint32_t>(payload.size());
    const std::string length =
        size > 0xffff ? std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16)} : std::string();
    return std::string{static_cast<char>(0x80 | flags | (length.empty() ? 0 : 0x08))} + length +
           std::string{static_cast<char>(size >> 8), static_cast<char>(size)} + payload;
}

// The object in a frame that is not compressed, whatever its size.
inline std::string PlainFrame(const sfs::Object& object)
{
    return Frame(0, sfs::EncodeObject(object));
}

// A compressed frame of `blocks` empty dynamic deflate blocks, each of 10 bytes that make zlib build its tables, then
// the object itself.
inline std::string FrameOfEmptyBlocks(const sfs::Object& object, std::size_t blocks)
{
    std::string packed = "\x78\x01";
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i, value >>= 1)
        {
            bits |= (value & 1) << count;
            if (++count == 8)
                packed += static_cast<char>(bits), bits = 0, count = 0;
        }
    };
    // Not the last block, dynamic, 257 lengths and 1 distance, code lengths for 18 of the alphabet: 18, 0 and 1 only.
    constexpr int kOrder[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (std::size_t block = 0; block < blocks; ++block)
    {
        put(0, 1), put(2, 2), put(0, 5), put(0, 5), put(14, 4);
        for (const int symbol : kOrder)
            put(symbol == 18 ? 1 : symbol <= 1 ? 2 : 0, 3);
        // 138 and 118 zeros for the literals, 1 for the end of block, none for the distance; then the end of block.
        put(0, 1), put(127, 7), put(0, 1), put(107, 7), put(3, 2), put(1, 2), put(0, 1);
    }
    put(0, 3); // an empty stored block ends the run on a byte
    if (count != 0)
        packed += static_cast<char>(bits);
    packed += std::string("\x00\x00\xff\xff", 4);
    // The object in the last block, stored, and the check of all that was inflated.
    const std::string plain = sfs::EncodeObject(object);
    const auto size = static_cast<std::uint16_t>(plain.size());
    packed += std::string{'\x01', static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(~size),
                          static_cast<char>(~size >> 8)} +
              plain;
    std::uint32_t sum = 1;
    std::uint32_t sums = 0;
    for (const char byte : plain)
    {
        sum = (sum + static_cast<std::uint8_t>(byte)) % 65521;
        sums = (sums + sum) % 65521;
    }
    for (const std::uint32_t half : {sums, sum})
        packed += std::string{static_cast<char>(half >> 8), static_cast<char>(half)};
    return Frame(0x20, packed);
}

} // namespace test
