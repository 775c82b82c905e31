#pragma once
// Plays named clips of a given length in game time, scaled by `speed` (a speed of length ÷ 2.5 plays
// a clip in 2.5 seconds whatever its length). What a clip moves is the scene's business; this is the
// timing. Becoming shown (or enabled) restarts the first clip from the next frame step on when
// `playOnShow` (unless a clip is played explicitly before that); disabling pauses.
// A clip that is not looped stops at its end and raises `onClipEnded` once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/base/Event.h"

namespace engine {

struct AnimationClip {
    std::string name;
    // Seconds at speed 1.
    float length = 1.0f;
    bool loop = false;
};

class AnimationPlayer : public Component {
public:
    std::vector<AnimationClip> clips;
    float speed = 1.0f;
    bool playOnShow = true;
    Event<const std::string&> onClipEnded;

    // The length of the first clip (0 without clips).
    float FirstClipLength() const;
    // Starts the named clip from its beginning; false (and nothing changes) for an unknown name.
    bool Play(std::string_view clipName);
    // Restarts the current clip (the first one when none was played yet) from its beginning.
    void PlayFromStart();
    void Stop();

    bool IsPlaying() const { return playing_; }
    // The clip played last, or nullptr.
    const AnimationClip* CurrentClip() const;
    // Seconds into the current clip, and the same as a fraction of its length.
    float ClipTime() const { return time_; }
    float NormalizedTime() const;

protected:
    void OnShown() override;
    void OnFrame() override;

private:
    int current_ = -1;
    float time_ = 0.0f;
    bool playing_ = false;
    bool restartPending_ = false;
};

}  // namespace engine
