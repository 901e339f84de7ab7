// The vectors in which the canvas's own pixel work (stretching, turning) weighs pixels: each channel of a 32-bit pixel
// widened to 16 bits, so that a weight of up to 256 times a channel still fits.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine::pixels
{
// Eight channels of 16 bits: two pixels side by side, or a pixel weighed two ways.
using Channels = uint16_t __attribute__((vector_size(16)));
using FourChannels = uint16_t __attribute__((vector_size(8)));
using TwoPixels = uint8_t __attribute__((vector_size(8)));
using OnePixel = uint8_t __attribute__((vector_size(4)));

// The two pixels from `pair` on.
inline Channels channelsOf(const uint32_t* pair)
{
    TwoPixels bytes;
    std::memcpy(&bytes, pair, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

inline FourChannels channelsOf(uint32_t pixel)
{
    OnePixel bytes;
    std::memcpy(&bytes, &pixel, sizeof bytes);
    return __builtin_convertvector(bytes, FourChannels);
}
} // namespace engine::pixels
