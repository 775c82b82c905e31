#pragma once
// A scene: the root objects one builder made. The engine owns the active scene and, apart from it,
// the persistent set (a scene named "Persistent") that survives loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PtrRange.h"
#include "engine/SceneObject.h"

namespace engine {

class Engine;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // A new root object, shown, as the last root.
    SceneObject& CreateObject(std::string objectName);
    PtrRange<SceneObject> Roots() const { return PtrRange<SceneObject>(roots_); }
    // The object at "Root/Child/...", or nullptr.
    SceneObject* Find(std::string_view path) const;
    Engine& GetEngine() const { return *engine_; }
    bool IsPersistentSet() const { return persistent_; }

private:
    friend class Engine;
    friend class SceneObject;
    Scene(Engine& engine, std::string name, bool persistent);

    Engine* engine_;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
