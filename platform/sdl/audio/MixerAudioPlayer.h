/*
 * Holds one player's settings together with the channel and chunk of its last start; loop and
 * pitch are only stored for the next Play, whereas volume also reaches a channel that is already
 * playing.
 */
#pragma once
// One player of the mixer output (a speaker in the scene): one clip, volume, pitch and loop.
#include <string>

#include "engine/platform/AudioOutput.h"

namespace sdlplatform {

class MixerAudioOutput;

class MixerAudioPlayer : public engine::AudioPlayer {
public:
    explicit MixerAudioPlayer(MixerAudioOutput& output) : output_(output) {}
    ~MixerAudioPlayer() override;

    void SetClip(std::string_view clipName) override;
    const std::string& Clip() const override { return clip_; }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }
    void SetPitch(float pitch) override { pitch_ = pitch; }
    float Pitch() const override { return pitch_; }

private:
    // Must outlive the player, whose destructor still calls it.
    MixerAudioOutput& output_;
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int channel_ = -1;
    // Handed back to the output with the channel to ask whether both are still this player's; null
    // once stopped.
    const void* chunk_ = nullptr;
};

}  // namespace sdlplatform
