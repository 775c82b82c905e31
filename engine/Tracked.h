#pragma once
// The liveness token of an object that weak handles point to: alive from construction until the
// object is destroyed (EndLife, or its destructor), after which every Handle to it reads nullptr.
// Components are tracked; another class that must be found through the Registry derives from it.
#include <memory>

namespace engine {

class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    // Expires when this object ends; a copy outlives the object safely.
    std::weak_ptr<const void> LifeToken() const { return life_; }
    bool IsAlive() const { return life_ != nullptr; }

protected:
    Tracked() : life_(std::make_shared<char>()) {}
    ~Tracked() = default;

    // Empties every handle now, before the object is freed (destroying is deferred).
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<const void> life_;
};

}  // namespace engine
