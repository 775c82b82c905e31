/*
 * Advances one current clip per frame and reports its end. Showing the player only marks a
 * restart, which `OnFrame` carries out before it adds time; `Play`, `PlayFromStart` and `Stop`
 * cancel that mark.
 */
#include "engine/ui/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

float AnimationPlayer::FirstClipLength() const {
    return clips.empty() ? 0.0f : clips.front().length;
}

bool AnimationPlayer::Play(std::string_view clipName) {
    // With duplicate names the first match plays.
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clipName) {
            current_ = static_cast<int>(i);
            time_ = 0.0f;
            playing_ = true;
            restartPending_ = false;
            return true;
        }
    }
    return false;
}

void AnimationPlayer::PlayFromStart() {
    if (clips.empty()) return;
    // Also covers an index left out of range after `clips` shrank.
    if (current_ < 0 || current_ >= static_cast<int>(clips.size())) current_ = 0;
    time_ = 0.0f;
    playing_ = true;
    restartPending_ = false;
}

void AnimationPlayer::Stop() {
    // The time stays, so the clip position can still be read.
    playing_ = false;
    restartPending_ = false;
}

const AnimationClip* AnimationPlayer::CurrentClip() const {
    if (current_ < 0 || current_ >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<size_t>(current_)];
}

float AnimationPlayer::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->length <= 0.0f) return 0.0f;
    return time_ / clip->length;
}

// The restart waits for the frame, so clips configured right after the player is added (or shown) count.
void AnimationPlayer::OnShown() {
    restartPending_ = playOnShow;
}

void AnimationPlayer::OnFrame() {
    if (restartPending_) {
        restartPending_ = false;
        if (!clips.empty()) {
            // Without this, `PlayFromStart` would restart the clip played last instead of the
            // first.
            current_ = 0;
            PlayFromStart();
        }
    }
    const AnimationClip* clip = CurrentClip();
    if (!playing_ || clip == nullptr) return;
    // Players run forward only: a negative speed holds the clip where it is.
    time_ += GetEngine().Time().DeltaTime() * std::max(0.0f, speed);
    if (clip->length <= 0.0f || time_ >= clip->length) {
        if (clip->loop && clip->length > 0.0f) {
            // Keeps the overshoot: at length 2, a time of 2.2 continues at 0.2.
            time_ = std::fmod(time_, clip->length);
            return;
        }
        time_ = clip->length > 0.0f ? clip->length : 0.0f;
        // Cleared before the event, so a listener that calls `Play` keeps its new clip running.
        playing_ = false;
        // A copy, since a listener may change `clips` and leave `clip` dangling.
        const std::string name = clip->name;
        onClipEnded.Invoke(name);
    }
}

}  // namespace engine
