/*
 * Turns numbers and texts into bytes and back, lowest byte first. Every read goes through Take,
 * which checks the length, and every write of a number through WriteUnsigned. Errors are collected
 * in a flag, so callers can do a whole series of reads or writes and ask Failed once at the end.
 */
#include "core/BinaryStream.h"

#include <bit>
#include <climits>

std::uint8_t CBinaryReader::ReadByte()
{
    return static_cast<std::uint8_t>(ReadUnsigned(1));
}

int CBinaryReader::ReadInt()
{
    return static_cast<int>(ReadUnsigned(sizeof(std::uint32_t)));
}

float CBinaryReader::ReadFloat()
{
    return std::bit_cast<float>(ReadInt());
}

std::size_t CBinaryReader::ReadCount(eLengthWidth width, std::size_t elementSize)
{
    const std::size_t count = ReadUnsigned(static_cast<std::size_t>(width));
    // Dividing avoids a product that could overflow. With 10 bytes left and elements of 4, a count
    // of 3 fails because 10 / 4 is 2. elementSize must not be zero.
    if (count <= rest.size() / elementSize)
        return count;
    Fail();
    return 0;
}

std::string CBinaryReader::ReadText(eLengthWidth width)
{
    return std::string(Take(ReadCount(width)));
}

void CBinaryReader::Fail()
{
    failed = true;
    // Dropping the rest makes later reads fail too. AtEnd is then also true, so it does not prove
    // success without Failed.
    rest = {};
}

std::string_view CBinaryReader::Take(std::size_t size)
{
    if (size > rest.size())
    {
        Fail();
        return {};
    }
    const std::string_view taken = rest.substr(0, size);
    rest.remove_prefix(size);
    return taken;
}

std::uint32_t CBinaryReader::ReadUnsigned(std::size_t size)
{
    const std::string_view taken = Take(size);
    std::uint32_t value = 0;
    // The cast to an unsigned byte keeps values from 0x80 up from spreading their sign into higher
    // bits. The bytes 34 12 give 0x1234; a failed Take gives 0.
    for (std::size_t i = 0; i < taken.size(); ++i)
        value |= std::uint32_t{static_cast<std::uint8_t>(taken[i])} << (CHAR_BIT * i);
    return value;
}

void CBinaryWriter::WriteByte(std::uint8_t value)
{
    WriteUnsigned(value, 1);
}

void CBinaryWriter::WriteInt(int value)
{
    WriteUnsigned(static_cast<std::uint32_t>(value), sizeof(std::uint32_t));
}

void CBinaryWriter::WriteFloat(float value)
{
    WriteInt(std::bit_cast<int>(value));
}

void CBinaryWriter::WriteCount(eLengthWidth width, std::size_t count)
{
    const auto size = static_cast<std::size_t>(width);
    // The count is widened because shifting a 32-bit value by 32 is undefined. For Short, 65535
    // passes and 65536 fails.
    if (std::uint64_t{count} >> (CHAR_BIT * size) != 0)
        failed = true;
    WriteUnsigned(static_cast<std::uint32_t>(count), size);
}

void CBinaryWriter::WriteText(eLengthWidth width, std::string_view text)
{
    WriteCount(width, text.size());
    bytes += text;
}

void CBinaryWriter::WriteUnsigned(std::uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (CHAR_BIT * i));
}
