#pragma once
// Uniform pseudo-random numbers, reproducible after `Seed`. The same seed gives the same sequence on
// every platform (the mapping to ranges is our own, not the standard library's distributions).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Seeded from the system's random source.
    Random();
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) { generator_.seed(seed); }

    // In [min, max); min when min >= max.
    int Range(int min, int max);
    // In [min, max], both ends included (either order).
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
