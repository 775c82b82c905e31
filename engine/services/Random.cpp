#include "engine/services/Random.h"

namespace engine {

Random::Random() {
    std::random_device device;
    Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely: draws above the largest multiple of span are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 2^24 + 1 equally spaced values, so that both 0 and 1 can come out.
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(static_cast<double>(generator_() % (kSteps + 1)) / static_cast<double>(kSteps));
}

float Random::Range(float min, float max) {
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * Value();
    return static_cast<float>(value);
}

}  // namespace engine
