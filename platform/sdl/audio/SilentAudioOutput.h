#pragma once
// The sound output where no audio device opens (a machine without sound, CI): clips are kept and
// players keep their state, playing for the clip's duration (looping ones until stopped), but
// nothing is heard.
#include <string>
#include <unordered_map>

#include "engine/Time.h"
#include "engine/platform/AudioOutput.h"

namespace sdlplatform {

class SilentAudioOutput : public engine::AudioOutput {
public:
    explicit SilentAudioOutput(engine::Clock& clock) : clock_(clock) {}

    void RegisterClip(std::string name, engine::AudioClip clip) override;
    bool HasClip(std::string_view name) const override;
    std::unique_ptr<engine::AudioPlayer> CreatePlayer() override;

    // Seconds of a clip (0 when unknown).
    double DurationOf(const std::string& name) const;
    engine::Clock& GetClock() const { return clock_; }

private:
    engine::Clock& clock_;
    std::unordered_map<std::string, double> durations_;
};

}  // namespace sdlplatform
