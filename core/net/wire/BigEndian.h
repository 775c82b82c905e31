/*
 * Converts integers to and from big-endian bytes by shifting, so the result does not depend on the
 * host's byte order; callers guarantee the 2 or 4 bytes.
 */
#pragma once
// Loads and stores of big-endian integers at a byte pointer (no alignment needed).
#include <cstdint>

namespace wire {

inline void StoreBigEndian16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

inline void StoreBigEndian32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

inline std::uint16_t LoadBigEndian16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

inline std::uint32_t LoadBigEndian32(const std::uint8_t* at) {
    // Widening first matters: a byte of 0x80 or more shifted by 24 would reach a signed int's sign
    // bit.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}

}  // namespace wire
