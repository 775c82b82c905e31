/*
 * Simulates playback by arithmetic on a clock: Play stores the start time, and IsPlaying compares
 * the time passed with the clip's length. Callers own the players, while the output keeps raw
 * pointers to the live ones for its queries. Each side unlinks itself from the other when
 * destroyed, so neither is left with a dangling pointer. Play and Stop of all players append to
 * one shared record list.
 */
#include "platform/headless/FakeAudioOutput.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {

class FakeAudioOutput::Player : public AudioPlayer {
public:
    Player(FakeAudioOutput& output, int id) : output_(&output), id_(id) {}
    ~Player() override {
        if (output_ != nullptr) std::erase(output_->players_, this);
    }

    void SetClip(std::string_view clipName) override {
        clip_ = std::string(clipName);
        // Changing the clip ends playback without adding a Stop record.
        playing_ = false;
    }
    const std::string& Clip() const override { return clip_; }
    void Play() override {
        const bool known = output_->HasClip(clip_);
        if (!known) Log::Warning(Format("FakeAudioOutput: no clip named \"{0}\" is registered", clip_));
        // An unregistered clip is recorded too, with known false, so PlayCount includes it
        // although the player does not count as playing.
        output_->records_.push_back(
            {Action::Play, id_, clip_, volume_, loop_, known, output_->clock_->Now()});
        playing_ = known;
        startedAt_ = output_->clock_->Now();
    }
    void Stop() override {
        output_->records_.push_back(
            {Action::Stop, id_, clip_, volume_, loop_, output_->HasClip(clip_), output_->clock_->Now()});
        playing_ = false;
    }
    bool IsPlaying() const override {
        if (!playing_) return false;
        // Looping is read at the time of the question. If a 2 s clip has looped for 5 s and the
        // loop is then switched off, it counts as finished at once, since the start time is still
        // that of Play.
        if (loop_) return true;
        auto it = output_->clips_.find(clip_);
        if (it == output_->clips_.end()) return false;
        // A 3 s clip at pitch 1.5 lasts 2 s. A zero or negative pitch counts as 1, which avoids
        // dividing by zero.
        const double length = it->second.Duration() / (pitch_ > 0.0f ? pitch_ : 1.0f);
        return output_->clock_->Now() - startedAt_ < length;
    }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }
    float Volume() const override { return volume_; }
    void SetPitch(float pitch) override { pitch_ = pitch; }
    float Pitch() const override { return pitch_; }

    // Stops the destructor from reaching into a destroyed output. Play and Stop still need a
    // living output, so they must not be called after this.
    void Orphan() { output_ = nullptr; }

private:
    friend class FakeAudioOutput;
    FakeAudioOutput* output_;
    int id_;
    std::string clip_;
    bool playing_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    double startedAt_ = 0.0;
};

FakeAudioOutput::~FakeAudioOutput() {
    for (Player* p : players_) p->Orphan();
}

void FakeAudioOutput::RegisterClip(std::string name, AudioClip clip) {
    // Registering a name again replaces the clip; players hold only the name, so they use the new
    // length from then on.
    clips_[std::move(name)] = std::move(clip);
}

bool FakeAudioOutput::HasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

std::unique_ptr<AudioPlayer> FakeAudioOutput::CreatePlayer() {
    // Ids start at 1 and are not reused, so records of destroyed players stay distinct.
    auto player = std::make_unique<Player>(*this, ++lastPlayerId_);
    players_.push_back(player.get());
    return player;
}

std::vector<std::string> FakeAudioOutput::PlayedClips() const {
    std::vector<std::string> out;
    for (const Record& r : records_) {
        if (r.action == Action::Play) out.push_back(r.clip);
    }
    return out;
}

size_t FakeAudioOutput::PlayCount(std::string_view clip) const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
        return r.action == Action::Play && r.clip == clip;
    }));
}

bool FakeAudioOutput::IsClipPlaying(std::string_view clip) const {
    return std::any_of(players_.begin(), players_.end(),
                       [&](const Player* p) { return p->clip_ == clip && p->IsPlaying(); });
}

float FakeAudioOutput::VolumeOf(std::string_view clip) const {
    for (const Player* p : players_) {
        // Holding the clip is enough, playing or not. The -1 below cannot be mistaken for a
        // volume, because SetVolume clamps to 0 to 1.
        if (p->clip_ == clip) return p->volume_;
    }
    return -1.0f;
}

}  // namespace engine
