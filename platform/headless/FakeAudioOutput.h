#pragma once
// Audio output that plays nothing and records every request. A player counts as playing from Play
// until Stop, or, without loop, until the clip's duration (divided by the pitch) has passed on the clock.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/platform/AudioOutput.h"

namespace engine {

class FakeAudioOutput : public AudioOutput {
public:
    enum class Action { Play, Stop };
    struct Record {
        Action action;
        int player;
        std::string clip;
        float volume;
        bool loop;
        // Whether the clip was registered.
        bool known;
        double at;
    };

    explicit FakeAudioOutput(const Clock& clock) : clock_(&clock) {}
    ~FakeAudioOutput() override;

    void RegisterClip(std::string name, AudioClip clip) override;
    bool HasClip(std::string_view name) const override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;

    // Every play and stop, in order.
    const std::vector<Record>& Records() const { return records_; }
    // Names of the clips played, in order.
    std::vector<std::string> PlayedClips() const;
    size_t PlayCount(std::string_view clip) const;
    // Players alive now, and how many of them play `clip` at this moment.
    size_t PlayerCount() const { return players_.size(); }
    bool IsClipPlaying(std::string_view clip) const;
    // The volume of the first live player holding `clip` (-1 when none does).
    float VolumeOf(std::string_view clip) const;
    void ClearRecords() { records_.clear(); }

private:
    class Player;
    friend class Player;

    const Clock* clock_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    std::vector<Player*> players_;
    std::vector<Record> records_;
    int lastPlayerId_ = 0;
};

}  // namespace engine
