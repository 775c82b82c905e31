#pragma once
// How the lobby's components reach each other and the long-lived services: through the engine's
// registry first; services that do not register themselves yet are found by type once.
#include <string_view>

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace lobby {

template <class T>
T* FindService(engine::Engine& engine) {
    if (T* registered = engine::Registry::Instance().Find<T>().Get()) return registered;
    return engine.FindComponentOfType<T>(true);
}

// A registered lobby component (nullptr when none lives).
template <class T>
T* FindRegistered() {
    return engine::Registry::Instance().Find<T>().Get();
}

}  // namespace lobby
