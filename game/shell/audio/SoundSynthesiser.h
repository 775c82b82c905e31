#pragma once
// The game's sounds, made from short recipes (tones, noise, envelopes) into 16-bit mono PCM. The same
// sound name always gives the same samples.
#include "engine/platform/AudioOutput.h"
#include "game/shell/AudioHelper.h"

class SoundSynthesiser {
public:
    static constexpr int kSampleRate = 22050;
    // The loudest sample as a fraction of full scale, so no clip ever clips.
    static constexpr float kPeak = 0.7f;

    static engine::AudioClip Synthesise(AudioHelper::AudioTags tag);
    // Registers one clip per sound name, named as the sound, unless a clip of that name exists.
    static void RegisterAll(engine::AudioOutput& output);
};
