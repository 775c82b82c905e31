/*
 * Keeps just the length of each clip under its name, which the players read back to work out when
 * playback would have ended.
 */
#include "platform/sdl/audio/SilentAudioOutput.h"

#include "platform/sdl/audio/SilentAudioPlayer.h"

namespace sdlplatform {

void SilentAudioOutput::RegisterClip(std::string name, engine::AudioClip clip) {
    // Registering a name again replaces the earlier length.
    durations_[std::move(name)] = clip.Duration();
}

bool SilentAudioOutput::HasClip(std::string_view name) const {
    return durations_.contains(std::string(name));
}

std::unique_ptr<engine::AudioPlayer> SilentAudioOutput::CreatePlayer() {
    return std::make_unique<SilentAudioPlayer>(*this);
}

double SilentAudioOutput::DurationOf(const std::string& name) const {
    auto found = durations_.find(name);
    return found != durations_.end() ? found->second : 0.0;
}

}  // namespace sdlplatform
