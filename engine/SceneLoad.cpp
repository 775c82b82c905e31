/*
 * Gives the requested scene's name, falling back to a static empty string so that the returned
 * reference stays valid.
 */
#include "engine/SceneLoad.h"

namespace engine {

const std::string& SceneLoad::SceneName() const {
    static const std::string empty;
    return state_ ? state_->name : empty;
}

}  // namespace engine
