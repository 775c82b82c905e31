/*
 * Drives the frame and owns what outlives it: the active scene, the persistent objects, the phase
 * hooks and the lists of components waiting for calls. A new component goes from ComponentCreated
 * to firstFramePending_, and RunFirstFrames moves it to frameList_, which RunFrames walks. Those
 * lists hold raw pointers, so destroyed components and objects are parked by ScheduleDestroy and
 * freed in ProcessDestroys once the pointers to them are dropped. LoadScene only records a
 * request; SwitchSceneIfLoaded carries it out at the end of a later Step.
 */
#include "engine/Engine.h"

#include <exception>
#include <stdexcept>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Keeps a throwing callback from leaving Step halfway: inFrame_ would stay true and later steps
// would be refused.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(Format("{0} failed: {1}", what, e.what()));
    } catch (...) {
        Log::Error(Format("{0} failed with an unknown exception", what));
    }
}

[[noreturn]] void MissingService(const char* name) {
    throw std::logic_error(Format("Engine: no {0} was given to this engine", name));
}

}  // namespace

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::Network:
            return "Network";
        case FramePhase::AfterFrame:
            return "AfterFrame";
        case FramePhase::Render:
            return "Render";
    }
    return "?";
}

// Members are set up in the order the class declares them, and routines_ is built from time_, so
// time_ must stay declared before it.
Engine::Engine(engine::Platform& platform, EngineServices services, EngineOptions options)
    : platform_(&platform),
      services_(services),
      time_(options.maximumDeltaTime),
      routines_(time_),
      activeScene_(new Scene(*this, "", false)),
      persistent_(new Scene(*this, "Persistent", true)) {
    time_.Start(platform.GetClock().Now());
    g_current = this;
}

// Both scenes are scheduled first, then their final hooks run in ProcessDestroys while the
// engine's members still exist; the routines and phase hooks go after that.
Engine::~Engine() {
    shuttingDown_ = true;
    pendingLoad_.reset();
    DestroyAllOf(*activeScene_);
    DestroyAllOf(*persistent_);
    ProcessDestroys();
    routines_.StopAll();
    for (auto& list : hooks_) list.clear();
    // With engines A and then B, destroying A leaves B current, while destroying B leaves none: A
    // does not become current again.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

// ---- Scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return builders_.find(std::string(name)) != builders_.end();
}

SceneLoad Engine::LoadScene(std::string_view name) {
    auto state = std::make_shared<SceneLoad::State>();
    state->name = std::string(name);
    // An unknown name returns before pendingLoad_ is touched, so a load already waiting still goes
    // ahead.
    if (!HasScene(name)) {
        Log::Error(Format("Engine: no scene is registered under the name \"{0}\"; the scene stays", name));
        state->failed = true;
        return SceneLoad(state);
    }
    if (pendingLoad_) pendingLoad_->state->failed = true;
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{state, time_.FrameCount()});
    return SceneLoad(state);
}

SceneObject* Engine::FindObject(std::string_view path) const {
    if (SceneObject* found = activeScene_->Find(path)) return found;
    return persistent_->Find(path);
}

void Engine::CollectComponents(bool includeHidden, std::vector<Component*>& out) const {
    for (const auto& root : activeScene_->roots_) root->CollectComponents(includeHidden, out);
    for (const auto& root : persistent_->roots_) root->CollectComponents(includeHidden, out);
}

// Reads the list afresh on each turn, so the loop relies on Destroy taking the root out of roots_.
void Engine::DestroyAllOf(Scene& scene) {
    while (!scene.roots_.empty()) Destroy(*scene.roots_.back());
}

void Engine::SwitchSceneIfLoaded() {
    // A load requested during frame 7 is kept at the end of that frame (7 <= 7) and carried out at
    // the end of frame 8.
    if (!pendingLoad_ || time_.FrameCount() <= pendingLoad_->requestedAtFrame) return;
    // Taken out of the member first: a LoadScene call from a final hook or the builder then queues
    // a new load instead of marking this one failed.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    auto it = builders_.find(load->state->name);
    if (it == builders_.end()) {
        Log::Error(Format("Engine: the scene \"{0}\" was unregistered before it loaded", load->state->name));
        load->state->failed = true;
        return;
    }
    DestroyAllOf(*activeScene_);
    // The old objects get their final hooks while their scene still exists; the reset below frees
    // it.
    ProcessDestroys();
    activeScene_.reset(new Scene(*this, load->state->name, false));
    const SceneBuilder builder = it->second;  // a copy: the builder may register scenes
    // If the builder throws, the objects it has made so far stay in the new scene and the load
    // still ends as done.
    Guarded("Building the scene", [&] { builder(*activeScene_); });
    // Objects the builder (or the new components' OnCreate) destroyed go at the end of this frame too.
    ProcessDestroys();
    load->state->done = true;
}

// ---- Objects and components ----

void Engine::ComponentCreated(Component& component) {
    // Set before the hook runs, so a component that destroys itself in OnCreate still gets
    // OnDestroyed; it is then kept out of the first-frame list.
    component.created_ = true;
    component.Call(Component::Hook::Create);
    if (!component.destroyed_) firstFramePending_.push_back(&component);
}

void Engine::ScheduleDestroy(std::unique_ptr<SceneObject> object) {
    destroyedObjects_.push_back(std::move(object));
}

void Engine::ScheduleDestroy(std::unique_ptr<Component> component) {
    destroyedComponents_.push_back(std::move(component));
}

void Engine::ProcessDestroys() {
    // Final hooks may destroy more. Those land in the member lists, not in the local ones being
    // walked, and the loop goes round until nothing new arrives.
    while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
        std::vector<std::unique_ptr<Component>> components;
        components.swap(destroyedComponents_);
        std::vector<std::unique_ptr<SceneObject>> objects;
        objects.swap(destroyedObjects_);

        auto finalHooks = [](Component& c) {
            c.HideIfNeeded();
            if (c.created_) c.Call(Component::Hook::Destroyed);
        };
        for (auto& c : components) finalHooks(*c);
        // Visits an object's own components before its children. The indexes are checked against
        // the current size each time, as a hook may add to either list.
        struct Walk {
            decltype(finalHooks)& hooks;
            void operator()(SceneObject& o) const {
                for (size_t i = 0; i < o.components_.size(); ++i) hooks(*o.components_[i]);
                for (size_t i = 0; i < o.children_.size(); ++i) (*this)(*o.children_[i]);
            }
        };
        for (auto& o : objects) Walk{finalHooks}(*o);

        // These raw pointers must go before the clear() calls below free the components they point
        // to.
        std::erase_if(firstFramePending_, [](Component* c) { return c->destroyed_; });
        std::erase_if(frameList_, [](Component* c) { return c->destroyed_; });
        components.clear();
        objects.clear();
    }
}

// ---- The frame ----

PhaseHookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    // Counting up before use makes the first id 1, so 0 is never handed out for a first hook.
    const PhaseHookId id = ++lastHookId_;
    hooks_[static_cast<int>(phase)].push_back(
        std::make_shared<PhaseHook>(PhaseHook{id, phase, std::move(hook), true}));
    return id;
}

// Clearing the live flag on the shared entry also reaches the snapshot RunPhaseHooks may be
// walking: if hook A removes hook B, a B that has not run yet is skipped in that same pass.
bool Engine::RemovePhaseHook(PhaseHookId id) {
    for (auto& list : hooks_) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                list.erase(it);
                return true;
            }
        }
    }
    return false;
}

void Engine::RunPhaseHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    if (list.empty()) return;
    // A copy, as hooks may add or remove hooks; kept per phase so it is not allocated every frame.
    std::vector<std::shared_ptr<PhaseHook>>& snapshot = hookSnapshots_[static_cast<int>(phase)];
    snapshot = list;
    for (const auto& hook : snapshot) {
        if (hook->live) Guarded(FramePhaseName(phase), hook->hook);
    }
    // Lets go of removed hooks and whatever they captured, while the vector keeps its capacity.
    snapshot.clear();
}

void Engine::RunFirstFrames() {
    if (firstFramePending_.empty()) return;
    std::vector<Component*>& pending = firstFrameRunning_;
    // Emptying the pending list first makes components created by these hooks wait a frame. With A
    // and a hidden B pending, where A creates C on a shown object, the next frame's list is C, B.
    pending.swap(firstFramePending_);
    for (Component* c : pending) {
        if (c->destroyed_) continue;
        if (!c->IsActiveAndEnabled()) {
            firstFramePending_.push_back(c);
            continue;
        }
        c->firstFrameDone_ = true;
        c->Call(Component::Hook::FirstFrame);
        if (!c->destroyed_) frameList_.push_back(c);
    }
    pending.clear();
}

void Engine::RunFrames() {
    bool unused = false;
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (!c->IsActiveAndEnabled()) continue;
        c->Call(Component::Hook::Frame);
        // The base OnFrame sets this flag, so a component that does not override it costs one call
        // and then leaves the list. Erasing waits until after the loop because it would shift the
        // indexes.
        unused |= c->frameHookUnused_;
    }
    if (unused) std::erase_if(frameList_, [](Component* c) { return c->frameHookUnused_; });
}

void Engine::Step() {
    // A nested step would reuse firstFrameRunning_ and the hook snapshots while the outer step is
    // still walking them.
    if (inFrame_) {
        Log::Error("Engine::Step: called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    time_.BeginFrame(platform_->GetClock().Now());
    Guarded("Platform events", [&] { platform_->PollEvents(*this); });
    input_.Update();
    RunPhaseHooks(FramePhase::Input);
    RunPhaseHooks(FramePhase::Network);
    RunFirstFrames();
    RunFrames();
    RunPhaseHooks(FramePhase::AfterFrame);
    // Runs before the Render hooks and the renderer, so what routines change here can be drawn in
    // the same frame.
    routines_.RunDue();
    RunPhaseHooks(FramePhase::Render);
    if (Renderer* renderer = platform_->GetRenderer()) Guarded("Rendering", [&] { renderer->Render(*this); });
    routines_.RunEndOfFrame();
    ProcessDestroys();
    SwitchSceneIfLoaded();
    inFrame_ = false;
}

// ---- Application ----

void Engine::RequestQuit() {
    if (quitRequested_) return;
    // Set before the platform is told, so a repeated or nested request is not passed on twice.
    // Step does not look at it.
    quitRequested_ = true;
    platform_->App().RequestQuit();
}

void Engine::NotifyApplicationPause(bool paused) {
    std::vector<Component*> components;
    CollectComponents(false, components);
    for (Component* c : components) {
        // The list also holds disabled components on shown objects, and an earlier component's
        // hook may have hidden or disabled a later one, so the state is tested just before each
        // call.
        if (c->created_ && c->IsActiveAndEnabled()) c->CallApplicationPause(paused);
    }
    applicationPaused.Invoke(paused);
}

// ---- Access ----

SettingsStore& Engine::Settings() const {
    if (services_.settings == nullptr) MissingService("SettingsStore");
    return *services_.settings;
}

SecretStore& Engine::Secrets() const {
    if (services_.secrets == nullptr) MissingService("SecretStore");
    return *services_.secrets;
}

engine::Resources& Engine::Resources() const {
    if (services_.resources == nullptr) MissingService("Resources");
    return *services_.resources;
}

engine::Random& Engine::Random() const {
    if (services_.random == nullptr) MissingService("Random");
    return *services_.random;
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    // A null owner marks the routine as the engine's own, tied to no component.
    auto task = routines_.Start(std::move(routine), nullptr);
    return task ? RoutineHandle(task) : RoutineHandle();
}

}  // namespace engine
