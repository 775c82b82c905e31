#pragma once
// An object of a scene: name, tag, transform, shown flag, parent, ordered children it owns, and the
// components it owns. Roots belong to a scene (or, once marked persistent, to the engine's
// persistent set). Create objects with Scene::CreateObject or SceneObject::CreateChild.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/PtrRange.h"
#include "engine/Transform.h"

namespace engine {

class Engine;
class Scene;

class SceneObject {
public:
    std::string name;
    std::string tag;
    Transform transform;

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // ---- Shown flag ----
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    // Shown itself and every ancestor shown.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    // ---- Hierarchy ----
    SceneObject* Parent() const { return parent_; }
    PtrRange<SceneObject> Children() const { return PtrRange<SceneObject>(children_); }
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t index) const { return *children_.at(index); }
    // Moves the object (keeping its local position, rotation and scale) under `parent`, as its last
    // child, or makes it a root of the parent's scene (nullptr: a root of its own scene). Refused
    // (an error line) for the object itself, its descendants and destroyed objects.
    bool SetParent(SceneObject* parent);
    // Index among its siblings (the parent's children, or its scene's roots).
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject& CreateChild(std::string childName);
    // The object at a path of child names below this one ("A/B/C"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // True for the object itself and for its descendants.
    bool IsSelfOrDescendantOf(const SceneObject& ancestor) const;
    // Names from the root down, joined by '/'.
    std::string Path() const;

    // ---- Components ----
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T (or derived from it), or nullptr.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth-first from this object; objects hidden in the hierarchy are skipped unless includeHidden.
    template <typename T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const;
    // This object first, then up the parent chain.
    template <typename T>
    T* GetComponentInParent() const;
    PtrRange<Component> Components() const { return PtrRange<Component>(components_); }

    // ---- Scene ----
    Scene& GetScene() const { return *scene_; }
    Engine& GetEngine() const;
    // Moves a root into the engine's persistent set, so it survives scene loads (a warning for an
    // object that is not a root).
    void MarkPersistent();
    bool IsPersistent() const;
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend void Destroy(SceneObject& object);
    friend void Destroy(Component& component);

    SceneObject(Scene& scene, SceneObject* parent, std::string objectName);
    static SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view path);

    Component& Attach(std::unique_ptr<Component> component);
    // The list that holds this object (the parent's children or the scene's roots).
    std::vector<std::unique_ptr<SceneObject>>& OwnerList() const;
    std::unique_ptr<SceneObject> DetachFromOwner();
    void RefreshActive();
    void SetSceneRecursive(Scene* scene);
    void CollectComponents(bool includeHidden, std::vector<Component*>& out) const;
    void MarkDestroyedRecursive();

    Scene* scene_;
    SceneObject* parent_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the end of the frame; the object or component is no longer found from now on.
void Destroy(SceneObject& object);
void Destroy(Component& component);

// ---- Templates ----

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeHidden)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeHidden) const {
    std::vector<Component*> all;
    CollectComponents(includeHidden, all);
    std::vector<T*> out;
    for (Component* c : all) {
        if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
