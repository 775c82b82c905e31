/*
 * Maintains the tree of scene objects: ownership, parenting, sibling order, path lookup, activity
 * and destruction. An object is owned by its parent's child list or, for a root, by its scene's
 * root list, and moves go through OwnerList and DetachFromOwner. Activity is cached per object, so
 * RefreshActive has to follow a change of the object's own flag or of its parent. Destroy marks
 * the object and stops its routines first, then takes it out of its list and hands ownership to
 * the engine.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Splits "A/B/C" into its non-empty segments.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The last segment sets slash to the path's size, which moves start past the end and stops the
    // loop. "A//B/" yields A and B.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace

SceneObject* SceneObject::FindIn(const std::vector<std::unique_ptr<SceneObject>>& list,
                                 std::string_view path) {
    const std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    // Depth-first along the path, trying later siblings of the same name when a branch fails.
    struct Walker {
        const std::vector<std::string_view>& parts;
        // For "A/B" with two roots named A, of which only the second has a child B, the first
        // branch returns nullptr and the loop goes on to the second.
        SceneObject* Walk(const std::vector<std::unique_ptr<SceneObject>>& candidates, size_t index) const {
            for (const auto& candidate : candidates) {
                if (candidate->name != parts[index]) continue;
                if (index + 1 == parts.size()) return candidate.get();
                if (SceneObject* found = Walk(candidate->children_, index + 1)) return found;
            }
            return nullptr;
        }
    };
    return Walker{parts}.Walk(list, 0);
}

// The cached activity is taken from the parent, so a child made under a hidden object starts out
// hidden too.
SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string objectName)
    : name(std::move(objectName)),
      transform(*this),
      scene_(&scene),
      parent_(parent),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {}

SceneObject::~SceneObject() {
    // Children first, then components, so that nothing points at a freed parent.
    children_.clear();
    components_.clear();
}

Engine& SceneObject::GetEngine() const {
    return scene_->GetEngine();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// Recomputes the cached activity and passes a change down the tree. An unchanged result ends the
// walk, because the children depend only on this value and their own flags. Showing an object
// under a hidden parent gives true && false, so nothing happens until the parent is shown.
void SceneObject::RefreshActive() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = GetEngine();
    // An index stays usable if a call made here attaches another component and the list
    // reallocates; an iterator would not.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now) {
            // Showing the previous component may have hidden this object again. The nested refresh
            // has then dealt with the hiding, and the remaining components must not be shown.
            if (!activeInHierarchy_) break;
            // A component attached while the object was hidden is announced to the engine only
            // now, before it is first shown.
            if (!c.created_) engine.ComponentCreated(c);
            c.ShowIfNeeded();
        } else {
            c.StopAllRoutines();
            c.HideIfNeeded();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::OwnerList() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

// Takes the object out of its list and returns its only owner, so a caller that drops the result
// deletes the object. Returns null when the list does not hold it, as after an earlier detach.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

bool SceneObject::SetParent(SceneObject* parent) {
    // Moving an object under itself or its own descendant would form a cycle cut off from the
    // scene's roots.
    if (destroyed_ || (parent != nullptr && (parent->destroyed_ || parent->IsSelfOrDescendantOf(*this)))) {
        Log::Error(Format("SetParent: '{0}' cannot move under '{1}'", Path(),
                          parent != nullptr ? parent->Path() : std::string("(root)")));
        return false;
    }
    if (parent == parent_) return true;
    // This must come before parent_ changes, because OwnerList reads parent_ to find the list to
    // take the object from.
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) return false;
    Scene* target = parent != nullptr ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(self));
    } else {
        target->roots_.push_back(std::move(self));
    }
    // Only a new parent in another scene leads here; an object moved to the root level stays in
    // its own scene.
    if (target != scene_) SetSceneRecursive(target);
    // The new parent may be hidden where the old one was shown, or the other way round.
    RefreshActive();
    return true;
}

size_t SceneObject::SiblingIndex() const {
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = OwnerList();
    const size_t from = SiblingIndex();
    // SiblingIndex also answers 0 for an object that is not in the list, so the entry is checked
    // before anything is moved.
    if (list.empty() || list[from].get() != this) return;
    const size_t to = std::min(index, list.size() - 1);
    if (from < to) {
        // Moving index 1 to 3 in A B C D rotates the last three entries and gives A C D B; the
        // order of the others is kept.
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(from),
                    list.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    list.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // Moving index 3 to 1 in A B C D gives A D B C.
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(to),
                    list.begin() + static_cast<std::ptrdiff_t>(from),
                    list.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    const size_t size = OwnerList().size();
    if (size > 0) SetSiblingIndex(size - 1);
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    children_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*scene_, this, std::move(childName))));
    SceneObject& child = *children_.back();
    if (destroyed_) child.destroyed_ = true;
    return child;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    return FindIn(children_, path);
}

bool SceneObject::IsSelfOrDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const {
    if (parent_ == nullptr) return name;
    return parent_->Path() + "/" + name;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // The component is still stored, which keeps the returned reference valid, but it is neither
    // announced to the engine nor shown.
    if (destroyed_) {
        c.MarkDestroyed();
        return c;
    }
    if (activeInHierarchy_) {
        GetEngine().ComponentCreated(c);
        c.ShowIfNeeded();
    }
    return c;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Lists an object's own components before those of its children. Without includeHidden, a hidden
// object cuts off its whole branch, since its descendants are hidden as well.
void SceneObject::CollectComponents(bool includeHidden, std::vector<Component*>& out) const {
    if (!includeHidden && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (!c->destroyed_) out.push_back(c.get());
    }
    for (const auto& child : children_) child->CollectComponents(includeHidden, out);
}

void SceneObject::MarkDestroyedRecursive() {
    destroyed_ = true;
    for (auto& c : components_) {
        c->MarkDestroyed();
        c->StopAllRoutines();
    }
    for (auto& child : children_) child->MarkDestroyedRecursive();
}

void SceneObject::MarkPersistent() {
    if (destroyed_) return;
    if (parent_ != nullptr) {
        Log::Warning(Format("MarkPersistent: '{0}' is not a root; only roots can be persistent", Path()));
        return;
    }
    if (scene_->persistent_) return;
    Scene& persistent = GetEngine().PersistentObjects();
    // Detached while scene_ still names the old scene, whose root list holds the object.
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) return;
    persistent.roots_.push_back(std::move(self));
    SetSceneRecursive(&persistent);
}

bool SceneObject::IsPersistent() const {
    return scene_->persistent_;
}

void Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    // Marking comes first, so that a second Destroy of this object or one below it, made while the
    // routines are being stopped, returns at once.
    object.MarkDestroyedRecursive();
    std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
    if (owned) object.GetEngine().ScheduleDestroy(std::move(owned));
}

void Destroy(Component& component) {
    if (component.destroyed_ || component.object_ == nullptr) return;
    SceneObject& object = *component.object_;
    component.MarkDestroyed();
    component.StopAllRoutines();
    if (object.destroyed_) return;  // it goes with its object
    auto& list = object.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    object.GetEngine().ScheduleDestroy(std::move(owned));
}

}  // namespace engine
