/*
 * Imitates playback with the clock alone: Play notes the start time and the length, and IsPlaying
 * compares them with the current time, so nothing has to be updated per frame.
 */
#include "platform/sdl/audio/SilentAudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "platform/sdl/audio/SilentAudioOutput.h"

namespace sdlplatform {

void SilentAudioPlayer::SetClip(std::string_view clipName) {
    if (clipName != clip_) playing_ = false;
    clip_ = std::string(clipName);
}

void SilentAudioPlayer::Play() {
    if (!output_.HasClip(clip_)) {
        engine::Log::Warning("SilentAudioPlayer: no clip '" + clip_ + "' to play");
        playing_ = false;
        return;
    }
    playing_ = true;
    startedAt_ = output_.GetClock().Now();
    // A clip of 3 seconds at pitch 2 lasts 1.5; the floor of 0.01 keeps a zero or negative pitch
    // from giving an infinite or negative length.
    length_ = output_.DurationOf(clip_) / (pitch_ > 0.01f ? pitch_ : 0.01f);
}

bool SilentAudioPlayer::IsPlaying() const {
    if (!playing_) return false;
    return loop_ || output_.GetClock().Now() - startedAt_ < length_;
}

void SilentAudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
}

}  // namespace sdlplatform
