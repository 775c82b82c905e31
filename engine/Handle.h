#pragma once
// A weak handle to a component or another Tracked object: Get() is the object while it lives and
// nullptr once it is destroyed, so a handle kept past its object can never call it. Copy freely; use
// it on the main thread, like the objects it points to. operator-> does not check: test first.
#include <memory>
#include <utility>

namespace engine {

class Registry;

template <class T>
class Handle {
public:
    Handle() = default;
    // T must derive from engine::Tracked (every component does).
    explicit Handle(T& object) : object_(&object), life_(object.LifeToken()) {}

    T* Get() const { return life_.expired() ? nullptr : object_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

    // The same live object (two empty handles are equal).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    friend class Registry;
    Handle(T* object, std::weak_ptr<const void> life) : object_(object), life_(std::move(life)) {}

    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
