/*
 * Plays registered clips through SDL2_mixer after converting them to the device's format.
 * RegisterClip only stores the source; ChunkOf converts it on the first request for a pitch and
 * keeps the result; Play puts such a chunk on a channel and records the player as its owner. Halt
 * and Owns check that record, because a channel may since have gone to another player. A chunk
 * stays valid until its clip is registered again or the output is destroyed.
 */
#include "platform/sdl/audio/MixerAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/base/Log.h"
#include "platform/sdl/audio/AlsaErrorsSilenced.h"
#include "platform/sdl/audio/MixerAudioPlayer.h"

namespace sdlplatform {
namespace {

// Pitch in thousandths, so nearly equal pitches share one conversion: 1.2 and 1.2004 both give
// 1200. The limits keep the key between 10 and 100000.
int PitchKey(float pitch) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.01.
    if (!(pitch > 0.01f)) pitch = 0.01f;
    return static_cast<int>(std::lround(std::min(pitch, 100.0f) * 1000.0f));
}

// Linear resampling to play `pitch` times as fast.
std::vector<std::int16_t> Resample(const engine::AudioClip& clip, float pitch) {
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    // 1000 frames become 500 at pitch 2 and 2000 at pitch 0.5. With no whole frame the result is
    // empty and the loop never reaches `frames - 1`, which would wrap around.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
    std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(clip.channels));
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * pitch;
        // At pitch 0.5 output frame 3 lies at 1.5, halfway between source frames 1 and 2. Both
        // indices stop at the last frame, so the end repeats it rather than reading past the
        // samples.
        const auto a = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t b = std::min(a + 1, frames - 1);
        const double t = at - static_cast<double>(a);
        for (int c = 0; c < clip.channels; ++c) {
            const double va =
                clip.samples[a * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)];
            const double vb =
                clip.samples[b * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)];
            out[i * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(va + (vb - va) * t));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& error) {
    // Without a sound card ALSA prints its configuration errors; the caller's warning is enough.
    const AlsaErrorsSilenced quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("audio device: ") + Mix_GetError();
        // SDL counts the starts of a subsystem, so this one needs its own stop; no output exists
        // yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioOutput> output(new MixerAudioOutput());
    // The device may open with other values than those asked for, and Convert aims at what was
    // really opened.
    Mix_QuerySpec(&output->deviceRate_, &output->deviceFormat_, &output->deviceChannels_);
    Mix_AllocateChannels(kChannels);
    return output;
}

MixerAudioOutput::~MixerAudioOutput() {
    // The mixer reads chunks on its own thread, so every channel stops before the samples are
    // freed.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
        for (auto& [pitch, converted] : clip.byPitch) Mix_FreeChunk(converted->chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::RegisterClip(std::string name, engine::AudioClip clip) {
    auto found = clips_.find(name);
    if (found != clips_.end()) {
        // Channels may still read the old samples: stop them before the memory goes.
        for (auto& [pitch, converted] : found->second.byPitch) {
            for (int channel = 0; channel < kChannels; ++channel) {
                if (Mix_GetChunk(channel) == converted->chunk) Mix_HaltChannel(channel);
            }
            Mix_FreeChunk(converted->chunk);
        }
        clips_.erase(found);
    }
    // The entry begins without conversions; they are made when ChunkOf first asks for a pitch.
    clips_[std::move(name)].source = std::move(clip);
}

bool MixerAudioOutput::HasClip(std::string_view name) const {
    return clips_.contains(std::string(name));
}

std::unique_ptr<engine::AudioPlayer> MixerAudioOutput::CreatePlayer() {
    return std::make_unique<MixerAudioPlayer>(*this);
}

std::unique_ptr<MixerAudioOutput::Converted> MixerAudioOutput::Convert(const engine::AudioClip& clip,
                                                                       float pitch) const {
    if (clip.sampleRate <= 0 || clip.channels <= 0 || clip.channels > 8 || clip.samples.empty())
        return nullptr;
    std::vector<std::int16_t> samples = std::abs(pitch - 1.0f) < 1e-3f ? clip.samples : Resample(clip, pitch);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
        engine::Log::Error(std::string("MixerAudioOutput: cannot convert a clip: ") + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    const auto inBytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest stage, `len_mult` times the
    // input. A mono clip of 2000 bytes at 22050 Hz grows to about 8000 bytes for 44100 Hz stereo
    // in 16 bits.
    converted->bytes.resize(static_cast<std::size_t>(inBytes) *
                            static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted->bytes.data(), samples.data(), static_cast<std::size_t>(inBytes));
    cvt.buf = converted->bytes.data();
    cvt.len = inBytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        engine::Log::Error(std::string("MixerAudioOutput: cannot convert a clip: ") + SDL_GetError());
        return nullptr;
    }
    converted->bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : inBytes));
    // The chunk points into `bytes` without copying, so the vector must have its final size by now
    // and must live as long as the chunk. Mix_FreeChunk later frees the chunk alone, not these
    // samples.
    converted->chunk =
        Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
    if (converted->chunk == nullptr) return nullptr;
    return converted;
}

Mix_Chunk* MixerAudioOutput::ChunkOf(const std::string& name, float pitch) {
    auto found = clips_.find(name);
    if (found == clips_.end()) return nullptr;
    auto& slot = found->second.byPitch[PitchKey(pitch)];
    // The pitch is taken back from the key, so the stored samples do not depend on which of the
    // pitches sharing it came first. A failed conversion leaves the slot null, and the next
    // request tries again.
    if (slot == nullptr) slot = Convert(found->second.source, static_cast<float>(PitchKey(pitch)) / 1000.0f);
    return slot != nullptr ? slot->chunk : nullptr;
}

int MixerAudioOutput::Play(MixerAudioPlayer* player, Mix_Chunk* chunk, bool loop, float volume) {
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c) {
        if (Mix_Playing(c) == 0) channel = c;
    }
    // Every channel busy: the oldest sound gives way.
    if (channel < 0) channel = Mix_GroupOldest(-1);
    // Set before the sound starts, so its first samples already have the right level; a volume of
    // 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    // A loop count of -1 repeats without end and 0 plays once. Playing on a busy channel replaces
    // its sound.
    channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (channel < 0) {
        engine::Log::Warning(std::string("MixerAudioOutput: cannot play: ") + Mix_GetError());
        return -1;
    }
    // Overwrites an earlier owner, whose Halt then leaves this channel alone.
    owners_[channel] = player;
    return channel;
}

void MixerAudioOutput::Halt(const MixerAudioPlayer* player, int channel) {
    if (channel < 0 || channel >= kChannels || owners_[channel] != player) return;
    Mix_HaltChannel(channel);
    owners_[channel] = nullptr;
}

// The owner entry outlasts a sound that ends by itself, so the channel must also be playing.
// Comparing the chunk tells this sound from another the same player started there later.
bool MixerAudioOutput::Owns(const MixerAudioPlayer* player, int channel, const Mix_Chunk* chunk) const {
    return channel >= 0 && channel < kChannels && owners_[channel] == player && Mix_Playing(channel) != 0 &&
           Mix_GetChunk(channel) == chunk;
}

// Clears the entries without stopping the sound. Otherwise a new player created at the same
// address would pass for the owner.
void MixerAudioOutput::Forget(const MixerAudioPlayer* player) {
    for (auto& owner : owners_) {
        if (owner == player) owner = nullptr;
    }
}

}  // namespace sdlplatform
