// The little-endian, unpadded encoding of the table caches and the account file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How many bytes the length of a text or the count of a list takes.
enum class eLengthWidth
{
    Short = 2,
    Long = 4
};

// Reads from bytes that it does not own. The first read past the end fails the reader for good: from then on every
// read gives zero or an empty text.
class CBinaryReader
{
public:
    explicit CBinaryReader(std::string_view bytes) : rest(bytes) {}

    std::uint8_t ReadByte();
    int ReadInt();
    float ReadFloat();
    // Fails when that many elements, of at least elementSize bytes each, cannot follow.
    std::size_t ReadCount(eLengthWidth width, std::size_t elementSize = 1);
    std::string ReadText(eLengthWidth width);

    void Fail();
    bool Failed() const { return failed; }
    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view Take(std::size_t size);
    std::uint32_t ReadUnsigned(std::size_t size);

    std::string_view rest;
    bool failed = false;
};

// Collects bytes. A length that does not fit its width fails the writer, and its bytes are then not to be used.
class CBinaryWriter
{
public:
    void WriteByte(std::uint8_t value);
    void WriteInt(int value);
    void WriteFloat(float value);
    void WriteCount(eLengthWidth width, std::size_t count);
    void WriteText(eLengthWidth width, std::string_view text);

    bool Failed() const { return failed; }
    const std::string& Bytes() const { return bytes; }

private:
    void WriteUnsigned(std::uint32_t value, std::size_t size);

    std::string bytes;
    bool failed = false;
};
