#pragma once
// The progress of one scene load (Engine::LoadScene). The new scene replaces the old one at the end of
// the first frame that starts after the request.
#include <memory>
#include <string>

namespace engine {

class SceneLoad {
public:
    SceneLoad() = default;

    // The new scene is active.
    bool IsDone() const { return state_ && state_->done; }
    // The name was unknown, or a later load replaced this one before it completed.
    bool Failed() const { return !state_ || state_->failed; }
    const std::string& SceneName() const;

private:
    friend class Engine;
    struct State {
        std::string name;
        bool done = false;
        bool failed = false;
    };
    explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine
