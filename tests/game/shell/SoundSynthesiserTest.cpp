/*
 * Generates sounds in memory and judges them by their raw 16-bit samples, so no audio device takes
 * part. One pass measures the level, length and peak of each sound the helper lists; the others
 * compare whole sample arrays and look at how clips end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/shell/AudioHelper.h"
#include "game/shell/audio/SoundSynthesiser.h"

namespace {

// The rms is a fraction of full scale, while the peak stays in raw sample units.
struct Measure {
    double seconds;
    double rms;
    int peak;
};

Measure Of(const engine::AudioClip& clip) {
    double sum = 0.0;
    int peak = 0;
    for (const std::int16_t s : clip.samples) {
        sum += static_cast<double>(s) * s;
        // Widening to int first matters for -32768, whose absolute value doesn't fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // An empty clip counts as silence instead of dividing by zero. A constant sample of 16384
    // gives 0.5.
    const double rms =
        clip.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
    return {clip.Duration(), rms, peak};
}

TEST(SoundSynthesiser, EverySoundIsAudibleOfSensibleLengthAndNeverClips) {
    const AudioHelper helper;
    // Walking the helper's own list brings a newly added sound under these limits without a change
    // here.
    for (const auto& member : helper.Members()) {
        const engine::AudioClip clip =
            SoundSynthesiser::Synthesise(static_cast<AudioHelper::AudioTags>(member.value));
        const Measure m = Of(clip);
        SCOPED_TRACE(member.name);
        EXPECT_EQ(clip.sampleRate, SoundSynthesiser::kSampleRate);
        EXPECT_EQ(clip.channels, 1);
        EXPECT_GE(m.seconds, 0.02);
        EXPECT_LE(m.seconds, member.name == "Background" ? 12.0 : 1.5);
        EXPECT_GT(m.rms, 0.02) << "audible";
        EXPECT_LT(m.peak, 32767) << "no clipping";
        // Loud and quiet sounds alike must reach the same peak, give or take two units for
        // rounding.
        EXPECT_NEAR(m.peak, SoundSynthesiser::kPeak * 32767.0, 2.0);
    }
}

TEST(SoundSynthesiser, SoundsAreDeterministicAndDistinct) {
    using Tags = AudioHelper::AudioTags;
    EXPECT_EQ(SoundSynthesiser::Synthesise(Tags::Coins).samples,
              SoundSynthesiser::Synthesise(Tags::Coins).samples);
    EXPECT_NE(SoundSynthesiser::Synthesise(Tags::Clock_slow).samples,
              SoundSynthesiser::Synthesise(Tags::Clock_fast).samples);
    EXPECT_NE(SoundSynthesiser::Synthesise(Tags::Win).samples,
              SoundSynthesiser::Synthesise(Tags::Loose).samples);
}

TEST(SoundSynthesiser, TheBackgroundLoopsWithoutASeamAndShortSoundsEndInSilence) {
    using Tags = AudioHelper::AudioTags;
    const auto background = SoundSynthesiser::Synthesise(Tags::Background).samples;
    ASSERT_GT(background.size(), 2u);
    // The largest jump between neighbouring samples serves as the yardstick: a step from the last
    // sample back to the first that is no bigger than one already inside the clip doesn't stand
    // out as a click.
    int largestStep = 0;
    for (size_t i = 1; i < background.size(); ++i)
        largestStep = std::max(largestStep, std::abs(background[i] - background[i - 1]));
    EXPECT_LE(std::abs(background.front() - background.back()), largestStep) << "the end runs into the start";
    for (const Tags tag : {Tags::Click, Tags::Win, Tags::Error, Tags::Alert}) {
        // 200 is about 0.6 percent of full scale, low enough for the sound to stop without an
        // audible cut.
        EXPECT_LT(std::abs(SoundSynthesiser::Synthesise(tag).samples.back()), 200) << static_cast<int>(tag);
    }
}

}  // namespace
