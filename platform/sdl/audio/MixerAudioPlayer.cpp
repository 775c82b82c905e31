/*
 * Plays one clip at a time through the output, which records the owner of each mixer channel;
 * IsPlaying asks it anew on each call, because the channel may since have gone to another player.
 */
#include "platform/sdl/audio/MixerAudioPlayer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_mixer.h>

#include "engine/base/Log.h"
#include "platform/sdl/audio/MixerAudioOutput.h"

namespace sdlplatform {

MixerAudioPlayer::~MixerAudioPlayer() {
    Stop();
    // The output keeps raw pointers to channel owners, so this one has to be dropped before the
    // object is gone.
    output_.Forget(this);
}

void MixerAudioPlayer::SetClip(std::string_view clipName) {
    if (clipName != clip_) Stop();
    clip_ = std::string(clipName);
}

void MixerAudioPlayer::Play() {
    Stop();
    Mix_Chunk* chunk = output_.ChunkOf(clip_, pitch_);
    if (chunk == nullptr) {
        engine::Log::Warning("MixerAudioPlayer: no clip '" + clip_ + "' to play");
        return;
    }
    channel_ = output_.Play(this, chunk, loop_, volume_);
    chunk_ = chunk;
}

void MixerAudioPlayer::Stop() {
    if (IsPlaying()) output_.Halt(this, channel_);
    channel_ = -1;
    chunk_ = nullptr;
}

bool MixerAudioPlayer::IsPlaying() const {
    return output_.Owns(this, channel_, static_cast<const Mix_Chunk*>(chunk_));
}

void MixerAudioPlayer::SetVolume(float volume) {
    // Clamping would let NaN through, so it becomes 0 first.
    volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    // A volume of 0.5 gives 64 of the mixer's 128.
    if (IsPlaying()) Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

}  // namespace sdlplatform
