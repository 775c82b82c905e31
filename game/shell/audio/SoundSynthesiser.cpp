/*
 * Computes the game's sounds from formulas instead of loading recordings. Synthesise picks a
 * recipe by tag; a recipe mixes tones and noise into a Buffer of doubles, and ToClip scales the
 * mix to 16-bit mono. RegisterAll makes the clips once, then hands them to an output under their
 * tag names. Noise uses fixed seeds, so a recipe gives the same samples on each run. Times are in
 * seconds and frequencies in hertz throughout.
 */
#include "game/shell/audio/SoundSynthesiser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kRate = SoundSynthesiser::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Wave { Sine, Triangle, SoftSquare };

double WaveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            // asin(sin(phase)) is a triangle between -pi/2 and pi/2; the factor brings it to -1 to
            // 1.
            return (2.0 / std::numbers::pi) * std::asin(std::sin(phase));
        case Wave::SoftSquare:
            // The first three odd harmonics: buzzy without harsh edges.
            return std::sin(phase) + std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0;
    }
    return 0.0;
}

// A tone from `start` for `length` seconds, gliding from one frequency to another, with a linear
// attack and an exponential decay (`decay` seconds to fall to 1/e; 0 holds the level).
struct Tone {
    // Positions count from the start of the buffer. `length` and both frequencies must be above
    // zero, since Add divides by `length` and `fromHz`.
    double start = 0.0;
    double length = 0.1;
    double fromHz = 440.0;
    double toHz = 440.0;
    double amplitude = 1.0;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double decay = 0.0;
    // Vibrato depth as a fraction of the frequency, at 5 Hz.
    double vibrato = 0.0;
};

class Buffer {
public:
    // The length is fixed here. Whatever is added past the end is cut off, without the release
    // that a tone's own end gets.
    explicit Buffer(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0) {}

    void Add(const Tone& tone) {
        const size_t first = static_cast<size_t>(tone.start * kRate);
        const size_t count = static_cast<size_t>(tone.length * kRate);
        double phase = 0.0;
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double progress = t / tone.length;
            // Glides by equal ratios, which the ear hears as an even slide. From 2000 to 1500 Hz
            // the halfway point is 2000 * sqrt(0.75), about 1732 Hz, not 1750.
            double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
            if (tone.vibrato > 0.0) hz *= 1.0 + tone.vibrato * std::sin(kTwoPi * 5.0 * t);
            // The phase is summed sample by sample, so a changing frequency bends the wave without
            // jumps. Using sin(2 * pi * hz * t) with a moving hz would give wrong pitches.
            phase += kTwoPi * hz / kRate;
            // Added to what is there, so overlapping tones mix. Sums above 1 are fine, because
            // ToClip rescales.
            samples_[first + i] += tone.amplitude * Envelope(tone, t) * WaveAt(tone.wave, phase);
        }
    }

    // White noise from a fixed seed, with the tone's envelope.
    void AddNoise(double start, double length, double amplitude, double decay, std::uint32_t seed) {
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t count = static_cast<size_t>(length * kRate);
        // Only carries the envelope settings; its frequencies and wave are not used.
        Tone shape;
        shape.length = length;
        shape.attack = 0.001;
        shape.decay = decay;
        std::uint32_t state = seed;
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            // A linear congruential generator that relies on unsigned wrap-around at 32 bits.
            state = state * 1664525u + 1013904223u;
            // The low eight bits are dropped because they repeat quickly in such a generator. The
            // remaining 24 bits map to -1 up to just under 1: a shifted value of 2^23 gives 0.5 *
            // 2 - 1 = 0.
            const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            samples_[first + i] += amplitude * Envelope(shape, static_cast<double>(i) / kRate) * white;
        }
    }

    // Direct access for Background, which writes around the end of the clip, something Add cannot
    // do.
    std::vector<double>& Samples() { return samples_; }

    engine::AudioClip ToClip() const {
        double peak = 0.0;
        for (const double s : samples_) peak = std::max(peak, std::abs(s));
        // The loudest sample of each clip lands on kPeak of full scale, so amplitudes matter only
        // relative to each other within a clip. A silent buffer gets gain 0 instead of a division
        // by zero. kPeak must not exceed 1, or the cast to 16 bits below would overflow.
        const double gain = peak > 0.0 ? SoundSynthesiser::kPeak * 32767.0 / peak : 0.0;
        engine::AudioClip clip;
        clip.sampleRate = SoundSynthesiser::kSampleRate;
        clip.channels = 1;
        clip.samples.reserve(samples_.size());
        for (const double s : samples_)
            clip.samples.push_back(static_cast<std::int16_t>(std::lround(s * gain)));
        return clip;
    }

private:
    static double Envelope(const Tone& tone, double t) {
        // With an attack of 0.005 the level is 0.2 at 0.001 seconds and full from 0.005 on. An
        // attack of 0 starts at full level.
        double level = tone.attack > 0.0 ? std::min(1.0, t / tone.attack) : 1.0;
        // The decay counts from the tone's start, not from the end of the attack, so a long attack
        // never reaches full level.
        if (tone.decay > 0.0) level *= std::exp(-t / tone.decay);
        // A short release so no tone ends on a step.
        const double release = std::min(0.01, tone.length / 4.0);
        // The release is at most a quarter of the tone: 0.01 seconds for a length of 0.04 or more,
        // 0.005 for 0.02. The level falls in a line to zero at the tone's end.
        const double left = tone.length - t;
        if (left < release) level *= std::max(0.0, left / release);
        return level;
    }

    std::vector<double> samples_;
};

double Note(int semitonesFromA4) {
    // Twelve semitones double the frequency: Note(3) is about 523 Hz (C5) and Note(-12) is 220 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A wooden tick: a short noise burst over two decaying tones.
void AddTick(Buffer& buffer, double start, double hz) {
    // The seed is fixed, so ticks share the same noise and differ only in `hz`.
    buffer.AddNoise(start, 0.02, 0.4, 0.004, 7u);
    buffer.Add({.start = start,
                .length = 0.06,
                .fromHz = hz,
                .toHz = hz,
                .amplitude = 0.8,
                .attack = 0.001,
                .decay = 0.012});
    // The factor 2.7 is not a whole number, so this tone does not blend into `hz` as an overtone
    // would; that makes the sound knock rather than ring.
    buffer.Add({.start = start,
                .length = 0.04,
                .fromHz = hz * 2.7,
                .toHz = hz * 2.7,
                .amplitude = 0.3,
                .attack = 0.001,
                .decay = 0.006});
}

// A bell-like ping: a sine with two quieter overtones, decaying.
void AddPing(Buffer& buffer, double start, double length, double hz, double amplitude) {
    // The higher the partial, the faster it dies. For a length of 0.3 the decays are 0.1, 0.06 and
    // 0.0375 seconds, so the ping starts bright and ends as a nearly pure tone.
    buffer.Add({.start = start,
                .length = length,
                .fromHz = hz,
                .toHz = hz,
                .amplitude = amplitude,
                .decay = length / 3.0});
    buffer.Add({.start = start,
                .length = length,
                .fromHz = hz * 2.0,
                .toHz = hz * 2.0,
                .amplitude = amplitude * 0.3,
                .decay = length / 5.0});
    buffer.Add({.start = start,
                .length = length,
                .fromHz = hz * 3.0,
                .toHz = hz * 3.0,
                .amplitude = amplitude * 0.12,
                .decay = length / 8.0});
}

// Four chords, two seconds each, softly overlapping; the last one fades into the first, so the clip
// loops without a seam.
engine::AudioClip Background() {
    constexpr double kChordSeconds = 2.0;
    constexpr double kOverlap = 0.4;
    // Semitones from A4, as Note takes them: -9, -5, -2 are C4, E4 and G4.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C, Am, F, G
    const double total = 4 * kChordSeconds;
    Buffer buffer(total);
    std::vector<double>& out = buffer.Samples();
    const size_t size = out.size();
    for (int c = 0; c < 4; ++c) {
        // Each chord starts 0.4 seconds early and ends 0.4 late. The second runs from 1.6 to 4.4
        // while the first lasts until 2.4, so neighbours cross-fade for 0.8 seconds.
        const double begin = c * kChordSeconds - kOverlap;
        const double length = kChordSeconds + 2.0 * kOverlap;
        const size_t count = static_cast<size_t>(length * kRate);
        for (int v = 0; v < 3; ++v) {
            const double hz = Note(chords[c][v]);
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / kRate;
                // Raised-cosine window over the chord with its overlaps.
                const double window = 0.5 - 0.5 * std::cos(kTwoPi * t / length);
                // The pitch is constant, so the phase can come straight from `t`. The second term
                // adds the octave at a quarter of the strength.
                const double voice = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t);
                // Wraps the time into the clip. The first chord begins at -0.4, and adding `total`
                // keeps fmod from returning a negative: -0.4 + 8 = 7.6, the clip's tail. The last
                // chord's end at 8.4 lands at 0.4 in the same way.
                const double at = std::fmod(begin + t + total, total);
                // The remainder keeps the index valid if rounding takes a time just below `total`
                // up to `size`.
                out[static_cast<size_t>(at * kRate) % size] += 0.3 * window * voice;
            }
        }
    }
    return buffer.ToClip();
}

}  // namespace

engine::AudioClip SoundSynthesiser::Synthesise(AudioHelper::AudioTags tag) {
    using Tags = AudioHelper::AudioTags;
    switch (tag) {
        case Tags::Background:
            return Background();
        case Tags::Click: {
            Buffer b(0.04);
            // The noise lasts only the first 0.015 seconds and gives the click its edge; the
            // falling tone below is its body.
            b.AddNoise(0.0, 0.015, 0.5, 0.003, 1u);
            b.Add({.length = 0.04,
                   .fromHz = 2000.0,
                   .toHz = 1500.0,
                   .amplitude = 0.8,
                   .attack = 0.001,
                   .decay = 0.006});
            return b.ToClip();
        }
        case Tags::Clock_slow: {
            Buffer b(0.5);
            AddTick(b, 0.0, 900.0);
            return b.ToClip();
        }
        case Tags::Clock_fast: {
            Buffer b(0.5);
            AddTick(b, 0.0, 1400.0);
            // Halfway through the half-second clip, so playing it end to end keeps an even quarter
            // second between ticks.
            AddTick(b, 0.25, 1400.0);
            return b.ToClip();
        }
        case Tags::Error: {
            Buffer b(0.45);
            b.Add({.length = 0.18, .fromHz = 220.0, .toHz = 220.0, .wave = Wave::SoftSquare});
            // Starts 0.04 seconds after the first buzz ends, so two separate buzzes are heard.
            // Neither has a decay; they hold their level until the release.
            b.Add({.start = 0.22, .length = 0.22, .fromHz = 165.0, .toHz = 160.0, .wave = Wave::SoftSquare});
            return b.ToClip();
        }
        case Tags::LandScoreMinus: {
            Buffer b(0.3);
            // Falls by a little over an octave; the plus sound below rises by about as much with
            // the same wave and decay.
            b.Add({.length = 0.3, .fromHz = 600.0, .toHz = 280.0, .wave = Wave::Triangle, .decay = 0.15});
            return b.ToClip();
        }
        case Tags::LandScorePlus: {
            Buffer b(0.3);
            b.Add({.length = 0.3, .fromHz = 500.0, .toHz = 1050.0, .wave = Wave::Triangle, .decay = 0.15});
            return b.ToClip();
        }
        case Tags::Line: {
            Buffer b(0.15);
            b.Add({.length = 0.15,
                   .fromHz = 880.0,
                   .toHz = 870.0,
                   .wave = Wave::Triangle,
                   .attack = 0.002,
                   .decay = 0.04});
            return b.ToClip();
        }
        case Tags::Win: {
            // Rising arpeggio C5 E5 G5, then C6 held.
            Buffer b(1.0);
            const int notes[] = {3, 7, 10};
            // Pings start every 0.12 seconds but last 0.2, so each rings into the next. The final
            // one fills 0.36 to 1.0, exactly to the buffer's end; changing these times means
            // changing the buffer too.
            for (int i = 0; i < 3; ++i) AddPing(b, 0.12 * i, 0.2, Note(notes[i]), 0.8);
            AddPing(b, 0.36, 0.64, Note(15), 1.0);
            return b.ToClip();
        }
        case Tags::Loose: {
            // Falling G4 F#4 F4, then E4 with a sad wobble.
            Buffer b(1.3);
            const int notes[] = {-2, -3, -4};
            for (int i = 0; i < 3; ++i) {
                // Notes of 0.24 seconds in steps of 0.25 leave a gap of 0.01 between them.
                b.Add({.start = 0.25 * i,
                       .length = 0.24,
                       .fromHz = Note(notes[i]),
                       .toHz = Note(notes[i]),
                       .wave = Wave::Triangle,
                       .decay = 0.3});
            }
            // Slides down a semitone while the vibrato moves the pitch by 2 percent either way,
            // five times a second.
            b.Add({.start = 0.75,
                   .length = 0.55,
                   .fromHz = Note(-5),
                   .toHz = Note(-6),
                   .wave = Wave::Triangle,
                   .decay = 0.4,
                   .vibrato = 0.02});
            return b.ToClip();
        }
        case Tags::Welcome: {
            Buffer b(0.7);
            // G5 up to C6; the leaving sound plays the same two notes in reverse.
            AddPing(b, 0.0, 0.3, Note(10), 0.8);
            AddPing(b, 0.18, 0.52, Note(15), 1.0);
            return b.ToClip();
        }
        case Tags::Leave: {
            Buffer b(0.6);
            AddPing(b, 0.0, 0.3, Note(15), 0.8);
            AddPing(b, 0.18, 0.42, Note(10), 0.9);
            return b.ToClip();
        }
        case Tags::Alert: {
            Buffer b(0.5);
            for (int i = 0; i < 3; ++i) {
                // Beeps start at 0, 0.15 and 0.3; the last ends at 0.39 and leaves 0.11 seconds of
                // silence, which separates the groups if the clip repeats.
                b.Add({.start = 0.15 * i,
                       .length = 0.09,
                       .fromHz = 1000.0,
                       .toHz = 1000.0,
                       .amplitude = 0.7,
                       .wave = Wave::SoftSquare});
            }
            return b.ToClip();
        }
        case Tags::Coins: {
            // Two quick high pings and a little shimmer.
            Buffer b(0.45);
            // Still sounding for 0.01 seconds when the second ping starts, so there is no gap
            // between them.
            AddPing(b, 0.0, 0.08, 988.0, 0.8);
            AddPing(b, 0.07, 0.38, 1319.0, 1.0);
            b.AddNoise(0.07, 0.1, 0.05, 0.03, 3u);
            return b.ToClip();
        }
    }
    // A value without a case gives a default-made clip with no samples added.
    return {};
}

void SoundSynthesiser::RegisterAll(engine::AudioOutput& output) {
    // Made once per process: every start scene registers them with its platform's output.
    static const std::vector<std::pair<std::string, engine::AudioClip>> clips = [] {
        std::vector<std::pair<std::string, engine::AudioClip>> made;
        const AudioHelper helper;
        for (const TagsHelperUshort::Member& member : helper.Members()) {
            // The member's name becomes the clip name, so renaming a tag renames its clip. A new
            // tag also needs a case in Synthesise.
            made.emplace_back(member.name, Synthesise(static_cast<AudioHelper::AudioTags>(member.value)));
        }
        return made;
    }();
    for (const auto& [name, clip] : clips) {
        // A clip the output already has under that name is kept, which also makes repeated calls
        // harmless.
        if (!output.HasClip(name)) output.RegisterClip(name, clip);
    }
}
