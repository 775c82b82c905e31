#pragma once
// A behaviour attached to a scene object. The engine calls the hooks below; all have empty bodies.
//
//   OnCreate      once, when the component is added to an object shown in the hierarchy, else when
//                 that object is first shown
//   OnShown       on becoming active and enabled (after OnCreate)
//   OnHidden      on ceasing to be active and enabled (the component disabled, its object or an
//                 ancestor hidden, or the component being destroyed while shown)
//   OnFirstFrame  once, at the first-frame step of the first frame in which it is active and enabled,
//                 before its first OnFrame (a component created during a frame's OnFrame step gets
//                 it in the next frame)
//   OnFrame       every frame while active and enabled
//   OnDestroyed   once, at the end of the frame in which it (or its object) was destroyed, or when
//                 its scene is unloaded or the engine shuts down; only when OnCreate ran
//   OnApplicationPause(paused)  when the application is paused or resumed (while active and enabled)
//
// Exceptions leaving a hook are caught and logged; the frame goes on. Do not call Component::OnFrame
// from an override: the base version tells the engine the component needs no per-frame call.
// Construct components with SceneObject::AddComponent; Object() is set only after the constructor.
// Handle<T>(component) stays valid until the component is destroyed: it reads nullptr from Destroy on.
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/Tracked.h"

namespace engine {

class Engine;
class SceneObject;

class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object shown in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Runs the routine up to its first wait. A routine cannot start while the object is hidden (an
    // error line, and an empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle) { handle.Stop(); }
    void StopAllRoutines();
    // Routines of this component not ended yet.
    size_t RoutineCount() const;

protected:
    virtual void OnCreate() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { frameHookUnused_ = true; }
    virtual void OnDestroyed() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class SceneObject;
    friend class Engine;
    friend void Destroy(SceneObject& object);
    friend void Destroy(Component& component);

    enum class Hook { Create, Shown, Hidden, FirstFrame, Frame, Destroyed };
    // Calls a hook, logging any exception that leaves it.
    void Call(Hook hook);
    void CallApplicationPause(bool paused);
    void ShowIfNeeded();
    void HideIfNeeded();
    // Destroyed from now on: its handles empty at once, its hooks still run at the end of the frame.
    void MarkDestroyed();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool shown_ = false;
    bool firstFrameDone_ = false;
    bool destroyed_ = false;
    bool frameHookUnused_ = false;
    std::vector<std::shared_ptr<detail::RoutineTask>> routines_;
};

}  // namespace engine
