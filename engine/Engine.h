#pragma once
// The engine: scenes, the persistent set, the frame, time, input, routines, the services and the
// platform. Constructing an engine makes it the current one (Engine::Current()).
//
// One frame (Engine::Step), always in this order:
//   1. time: the clock is read once
//   2. platform events (Platform::PollEvents injects input, pause and resume, quit)
//   3. input state (Input::Update), then the Input-phase hooks
//   4. the Network-phase hooks (the message client raises its queued events)
//   5. OnFirstFrame of the components new since the last frame
//   6. OnFrame of every active and enabled component
//   7. the AfterFrame-phase hooks (trigger checks)
//   8. routines due (next-frame waits, elapsed game-time and real-time waits)
//   9. the Render-phase hooks, then the platform's renderer
//  10. end-of-frame routines
//  11. deferred destroys (OnHidden, OnDestroyed, then the objects are freed)
//  12. the scene switch, when a load requested before this frame started is pending
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneLoad.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/base/Event.h"

namespace engine {

class Platform;
class SettingsStore;
class SecretStore;
class Resources;
class Random;

enum class FramePhase { Input, Network, AfterFrame, Render };

const char* FramePhaseName(FramePhase phase);

using PhaseHookId = std::uint64_t;

// The services the engine hands out; not owned, and any may be null (asking for a missing one throws).
struct EngineServices {
    SettingsStore* settings = nullptr;
    SecretStore* secrets = nullptr;
    Resources* resources = nullptr;
    Random* random = nullptr;
};

struct EngineOptions {
    // Longest frame duration counted, in seconds (0: no clamp).
    double maximumDeltaTime = 0.0;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(engine::Platform& platform, EngineServices services = {}, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine constructed last and not destroyed yet, or nullptr.
    static Engine* Current();

    // ---- Scenes ----
    // Registers (or replaces) the builder of a scene name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Asynchronous: the new scene replaces the old one at the end of the first frame that starts after
    // this call; the old scene's objects are destroyed, persistent ones stay. An unknown name is an
    // error line and a failed load, and nothing changes. A newer load replaces a pending one.
    SceneLoad LoadScene(std::string_view name);
    Scene& ActiveScene() { return *activeScene_; }
    const Scene& ActiveScene() const { return *activeScene_; }
    Scene& PersistentObjects() { return *persistent_; }
    // A path in the active scene, then among the persistent objects.
    SceneObject* FindObject(std::string_view path) const;

    // Components of type T in the active scene, then among the persistent objects, depth-first in
    // sibling order; components on hidden objects only when includeHidden (disabled components on
    // shown objects are always included).
    template <typename T>
    std::vector<T*> FindComponentsOfType(bool includeHidden = false) const;
    // The same into the caller's list (emptied first), so a per-frame caller that keeps its list
    // allocates nothing once the list and the engine's scratch list have grown. Not reentrant.
    template <typename T>
    void FindComponentsOfType(std::vector<T*>& out, bool includeHidden = false) const;
    template <typename T>
    T* FindComponentOfType(bool includeHidden = false) const;

    // ---- The frame ----
    PhaseHookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    bool RemovePhaseHook(PhaseHookId id);
    void Step();
    bool InFrame() const { return inFrame_; }

    // ---- Application ----
    // Asks the platform to end the program (Application::RequestQuit) and remembers it.
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    // Platforms call this when the application is paused (true) or resumed (false): every active and
    // enabled component gets OnApplicationPause, then the event is raised.
    void NotifyApplicationPause(bool paused);
    Event<bool> applicationPaused;

    // ---- Access ----
    engine::Time& Time() { return time_; }
    engine::Input& Input() { return input_; }
    engine::Platform& Platform() { return *platform_; }
    engine::SettingsStore& Settings() const;
    engine::SecretStore& Secrets() const;
    engine::Resources& Resources() const;
    engine::Random& Random() const;
    const EngineServices& Services() const { return services_; }

    // A routine owned by the engine itself (ended only by its handle or the engine's end).
    RoutineHandle StartRoutine(Routine routine);
    RoutineScheduler& Routines() { return routines_; }

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(SceneObject& object);
    friend void Destroy(Component& component);

    struct PhaseHook {
        PhaseHookId id;
        FramePhase phase;
        std::function<void()> hook;
        bool live;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoad::State> state;
        std::uint64_t requestedAtFrame;
    };

    // Hooks of objects and components.
    void ComponentCreated(Component& component);
    void ScheduleDestroy(std::unique_ptr<SceneObject> object);
    void ScheduleDestroy(std::unique_ptr<Component> component);
    void CollectComponents(bool includeHidden, std::vector<Component*>& out) const;
    // Kept between calls of the filling FindComponentsOfType.
    mutable std::vector<Component*> collectScratch_;

    void RunPhaseHooks(FramePhase phase);
    void RunFirstFrames();
    void RunFrames();
    void ProcessDestroys();
    void SwitchSceneIfLoaded();
    void DestroyAllOf(Scene& scene);

    engine::Platform* platform_;
    EngineServices services_;
    engine::Time time_;
    engine::Input input_;
    RoutineScheduler routines_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<PhaseHook>> hooks_[4];
    std::vector<std::shared_ptr<PhaseHook>> hookSnapshots_[4];
    PhaseHookId lastHookId_ = 0;
    std::vector<Component*> firstFramePending_;
    // The list RunFirstFrames works through (kept for its capacity).
    std::vector<Component*> firstFrameRunning_;
    std::vector<Component*> frameList_;
    bool frameListDirty_ = false;
    std::vector<std::unique_ptr<Component>> destroyedComponents_;
    std::vector<std::unique_ptr<SceneObject>> destroyedObjects_;
    std::unique_ptr<PendingLoad> pendingLoad_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

template <typename T>
std::vector<T*> Engine::FindComponentsOfType(bool includeHidden) const {
    std::vector<Component*> all;
    CollectComponents(includeHidden, all);
    std::vector<T*> out;
    for (Component* c : all) {
        if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
    }
    return out;
}

template <typename T>
void Engine::FindComponentsOfType(std::vector<T*>& out, bool includeHidden) const {
    collectScratch_.clear();
    CollectComponents(includeHidden, collectScratch_);
    out.clear();
    for (Component* c : collectScratch_) {
        if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
    }
}

template <typename T>
T* Engine::FindComponentOfType(bool includeHidden) const {
    std::vector<Component*> all;
    CollectComponents(includeHidden, all);
    for (Component* c : all) {
        if (auto* typed = dynamic_cast<T*>(c)) return typed;
    }
    return nullptr;
}

}  // namespace engine
