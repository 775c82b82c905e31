/*
 * Keeps the settings and timing of one soundless player; a change of loop shows in IsPlaying at
 * once, while pitch counts only at the next Play, which fixes the length.
 */
#pragma once
// A player of the silent output: state only.
#include <string>

#include "engine/platform/AudioOutput.h"

namespace sdlplatform {

class SilentAudioOutput;

class SilentAudioPlayer : public engine::AudioPlayer {
public:
    explicit SilentAudioPlayer(const SilentAudioOutput& output) : output_(output) {}

    void SetClip(std::string_view clipName) override;
    const std::string& Clip() const override { return clip_; }
    void Play() override;
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override;
    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }
    void SetPitch(float pitch) override { pitch_ = pitch; }
    float Pitch() const override { return pitch_; }

private:
    // The output must outlive the player, which reads clips and clock through it.
    const SilentAudioOutput& output_;
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    // Stays true after a clip has run out, so IsPlaying also checks the time.
    bool playing_ = false;
    double startedAt_ = 0.0;
    double length_ = 0.0;
};

}  // namespace sdlplatform
