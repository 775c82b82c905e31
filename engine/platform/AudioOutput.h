#pragma once
// Sound output: clips of PCM registered by name, and players (one clip each, like a speaker in the
// scene) with volume, pitch and loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Interleaved signed 16-bit samples.
struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    // Seconds of sound (0 for an empty or malformed clip).
    double Duration() const {
        if (sampleRate <= 0 || channels <= 0) return 0.0;
        return static_cast<double>(samples.size()) / (static_cast<double>(sampleRate) * channels);
    }
};

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // The name of a registered clip; an unknown name plays nothing (a warning when played).
    virtual void SetClip(std::string_view clipName) = 0;
    virtual const std::string& Clip() const = 0;
    // Starts the clip from its beginning (again, when it is playing).
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    // 0 (silent) to 1; values outside are clamped.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // 1 is the clip's own speed.
    virtual void SetPitch(float pitch) = 0;
    virtual float Pitch() const = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Registers (or replaces) a clip under a name.
    virtual void RegisterClip(std::string name, AudioClip clip) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    // A new player; it stops when destroyed.
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
};

}  // namespace engine
