/*
 * Turns lattice points into repeatable numbers and blends them into smooth, layered noise.
 * FractalNoise sums calls to ValueNoise, which wraps its four corners before hashing; tiling comes
 * from that wrapping, not from LatticeHash. No state is kept between calls.
 */
#include "game/profile/art/Noise.h"

#include <cmath>

namespace {

// C++ remainders keep the sign of value, so -1 with period 4 gives -1 and is lifted to 3. The
// period must be positive.
int Wrap(int value, int period) {
    const int wrapped = value % period;
    return wrapped < 0 ? wrapped + period : wrapped;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float LatticeHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so rounding cannot reach 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float a = LatticeHash(Wrap(x0, period), Wrap(y0, period), seed);
    const float b = LatticeHash(Wrap(x0 + 1, period), Wrap(y0, period), seed);
    const float c = LatticeHash(Wrap(x0, period), Wrap(y0 + 1, period), seed);
    const float d = LatticeHash(Wrap(x0 + 1, period), Wrap(y0 + 1, period), seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(x, y, period, seed + static_cast<std::uint32_t>(octave) * 101u) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // Doubles with the coordinates, so finer octaves still repeat over the original span. At
        // least one octave is needed, or total stays 0.
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}
