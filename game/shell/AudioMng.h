#pragma once
// Plays every sound of the game: one looping background track and short effects, each requested by
// its name. Two levels, one for the background and one for every effect, are kept in the settings
// store ("AudioBackground_Int", "AudioEffect_Int"; float values). Lives on the persistent managers
// object; other components find it by type.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/shell/Audio.h"

class AudioMng : public engine::Component {
public:
    static constexpr float kUnchangedLevel = 200.0f;

    float audioBackground_Volume = 0.6f;
    float audioEffect_Volume = 0.9f;
    // Set with the scene: one record per sound name.
    std::vector<Audio> audios;

    // The first record with that exact name; an unknown name is logged and ignored.
    void Play(std::string_view nameFromTag);
    void Stop(std::string_view nameFromTag);
    // Each level that is not kUnchangedLevel replaces the current one; every player takes its level.
    // Nothing is stored until ApplySoundChange.
    void ChangeAudioSetting(float audioBackgroundVolume, float audioEffectVolume);
    // Writes both levels to the settings store and saves it.
    void ApplySoundChange();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Audio* Find(std::string_view name);
    float LevelFor(const Audio& audio) const;
};
