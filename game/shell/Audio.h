#pragma once
// One sound of the audio manager: its name (an AudioHelper::AudioTags member name), the clip it plays,
// and the player the manager creates for it.
#include <memory>
#include <string>

#include "engine/platform/AudioOutput.h"

struct Audio {
    std::string name;
    // The name of a clip registered with the platform's audio output.
    std::string clip;
    // Kept with the record; the manager's levels set the player's volume.
    float volume = 0.5f;
    float pitch = 1.0f;
    bool loop = false;
    // Created by the manager when it starts.
    std::unique_ptr<engine::AudioPlayer> source;
};
