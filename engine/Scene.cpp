/*
 * Owns the root objects of a scene, appends new ones to the end of the list and resolves paths
 * with the search it shares with SceneObject.
 */
#include "engine/Scene.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, bool persistent)
    : engine_(&engine), name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() {
    roots_.clear();
}

SceneObject& Scene::CreateObject(std::string objectName) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, nullptr, std::move(objectName))));
    return *roots_.back();
}

SceneObject* Scene::Find(std::string_view path) const {
    return SceneObject::FindIn(roots_, path);
}

}  // namespace engine
