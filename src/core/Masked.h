// Numbers that are kept XOR-ed in memory, so that a memory scanner cannot find gold, levels or battle values by
// looking for them. They read and write like the plain number; pass `.Get()` to templates and format calls.
#pragma once

#include <cstdint>

template <typename Number>
class Masked
{
public:
    constexpr Masked(Number value = 0) : stored(Flip(value)) {}

    constexpr Number Get() const { return Flip(stored); }
    constexpr operator Number() const { return Get(); }

    // Sums wrap rather than overflow, because the amounts come from outside.
    constexpr Masked& operator+=(int amount) { return *this = Wrap(Bits(Get()) + Bits(amount)); }
    constexpr Masked& operator-=(int amount) { return *this = Wrap(Bits(Get()) - Bits(amount)); }
    constexpr Masked& operator++() { return *this += 1; }
    constexpr Masked& operator--() { return *this -= 1; }

    // The masked form, for files that keep it.
    constexpr Number Stored() const { return stored; }
    static constexpr Masked FromStored(Number masked) { return Flip(masked); }

private:
    // The account file holds masked numbers, so changing the mask spoils saved accounts.
    static constexpr std::uint32_t kMask = 0x5C3A96E7;

    static constexpr std::uint32_t Bits(int value) { return static_cast<std::uint32_t>(value); }
    static constexpr Number Wrap(std::uint32_t bits) { return static_cast<Number>(bits); }
    static constexpr Number Flip(Number value) { return Wrap(Bits(value) ^ kMask); }

    Number stored;
};

using MaskedInt = Masked<std::int32_t>;
using MaskedByte = Masked<std::uint8_t>;
