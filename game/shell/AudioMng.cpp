/*
 * Gives every entry of audios its own player and keeps two volume levels, one for the background
 * sound and one for all the others. Creation reads the stored levels and then builds the players,
 * and the first frame starts the background. ChangeAudioSetting changes the levels in memory and
 * on the players at once; they reach the settings store only through ApplySoundChange.
 */
#include "game/shell/AudioMng.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/services/SettingsStore.h"

namespace {

constexpr std::string_view kBackgroundName = "Background";
// The stored values are floats, whatever the key's ending says; reads and writes must both stay
// with the float calls.
constexpr std::string_view kBackgroundKey = "AudioBackground_Int";
constexpr std::string_view kEffectKey = "AudioEffect_Int";

}  // namespace

void AudioMng::OnCreate() {
    // The levels are read before the players are made, because LevelFor uses them below. A missing
    // store or key leaves the default level.
    if (engine::SettingsStore* settings = GetEngine().Services().settings) {
        if (settings->HasKey(kBackgroundKey)) {
            audioBackground_Volume = settings->GetFloat(kBackgroundKey, audioBackground_Volume);
        }
        if (settings->HasKey(kEffectKey))
            audioEffect_Volume = settings->GetFloat(kEffectKey, audioEffect_Volume);
    }
    engine::AudioOutput& output = GetEngine().Platform().Audio();
    for (Audio& audio : audios) {
        audio.source = output.CreatePlayer();
        audio.source->SetClip(audio.clip);
        audio.source->SetPitch(audio.pitch);
        audio.source->SetLoop(audio.loop);
        audio.source->SetVolume(LevelFor(audio));
    }
}

void AudioMng::OnFirstFrame() {
    Play(kBackgroundName);
}

// Names must match exactly, including case; with duplicates the first entry wins.
Audio* AudioMng::Find(std::string_view name) {
    for (Audio& audio : audios) {
        if (audio.name == name) return &audio;
    }
    return nullptr;
}

// The name alone decides the level; the entry's own volume field plays no part.
float AudioMng::LevelFor(const Audio& audio) const {
    return audio.name == kBackgroundName ? audioBackground_Volume : audioEffect_Volume;
}

void AudioMng::Play(std::string_view nameFromTag) {
    Audio* audio = Find(nameFromTag);
    // The source is null until OnCreate has run, so an earlier call ends here with a log entry.
    if (audio == nullptr || audio->source == nullptr) {
        engine::Log::Error("Sound " + std::string(nameFromTag) + " not found to play");
        return;
    }
    audio->source->Play();
}

void AudioMng::Stop(std::string_view nameFromTag) {
    Audio* audio = Find(nameFromTag);
    if (audio == nullptr || audio->source == nullptr) {
        engine::Log::Error("Sound " + std::string(nameFromTag) + " not found to Stop");
        return;
    }
    audio->source->Stop();
}

void AudioMng::ChangeAudioSetting(float audioBackgroundVolume, float audioEffectVolume) {
    // A level that is not a number would reach the players and be refused by the store later.
    if (!std::isfinite(audioBackgroundVolume) || !std::isfinite(audioEffectVolume)) {
        engine::Log::Error(
            engine::Format("AudioMng: ChangeAudioSetting: levels ({0}, {1}) are not numbers, nothing changes",
                           audioBackgroundVolume, audioEffectVolume));
        return;
    }
    // kUnchangedLevel is compared exactly, so callers must pass the constant itself to keep a
    // level.
    if (audioBackgroundVolume != kUnchangedLevel) audioBackground_Volume = audioBackgroundVolume;
    if (audioEffectVolume != kUnchangedLevel) audioEffect_Volume = audioEffectVolume;
    for (Audio& audio : audios) {
        if (audio.source != nullptr) audio.source->SetVolume(LevelFor(audio));
    }
}

void AudioMng::ApplySoundChange() {
    engine::SettingsStore* settings = GetEngine().Services().settings;
    if (settings == nullptr) {
        engine::Log::Error("AudioMng: ApplySoundChange: no settings store, the levels are not kept");
        return;
    }
    // Writes the levels now in memory, so it belongs after ChangeAudioSetting.
    settings->SetFloat(kBackgroundKey, audioBackground_Volume);
    settings->SetFloat(kEffectKey, audioEffect_Volume);
    settings->Save();
}
