#pragma once
// Sound through SDL2_mixer: each registered clip is converted once to the device's format; each
// player plays its clip on a mixer channel with its volume and loop flag. A pitch other than 1 plays
// a resampled copy of the clip (made once per clip and pitch).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioOutput.h"

struct Mix_Chunk;

namespace sdlplatform {

class MixerAudioPlayer;

class MixerAudioOutput : public engine::AudioOutput {
public:
    static constexpr int kChannels = 32;

    // Null, with `error` set, when no audio device opens.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& error);
    ~MixerAudioOutput() override;

    void RegisterClip(std::string name, engine::AudioClip clip) override;
    bool HasClip(std::string_view name) const override;
    std::unique_ptr<engine::AudioPlayer> CreatePlayer() override;

private:
    friend class MixerAudioPlayer;
    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        engine::AudioClip source;
        // Keyed by pitch in thousandths; 1000 is the clip itself.
        std::map<int, std::unique_ptr<Converted>> byPitch;
    };

    MixerAudioOutput() = default;
    // The chunk of a clip at a pitch, made on first use; null for an unknown or empty clip.
    Mix_Chunk* ChunkOf(const std::string& name, float pitch);
    std::unique_ptr<Converted> Convert(const engine::AudioClip& clip, float pitch) const;
    // Plays on a free channel (or the oldest one) for `player`; the channel, or -1.
    int Play(MixerAudioPlayer* player, Mix_Chunk* chunk, bool loop, float volume);
    void Halt(const MixerAudioPlayer* player, int channel);
    bool Owns(const MixerAudioPlayer* player, int channel, const Mix_Chunk* chunk) const;
    void Forget(const MixerAudioPlayer* player);

    int deviceRate_ = 44100;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 2;
    std::unordered_map<std::string, Clip> clips_;
    const MixerAudioPlayer* owners_[kChannels] = {};
};

}  // namespace sdlplatform
