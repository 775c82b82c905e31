/*
 * Turns a written path into a live object and, when nothing fits, into a sentence on where the
 * path stops. The part before the first '/' chooses between the active scene and the persistent
 * objects. The rest goes to the scene's own look-up or, when it holds a "**", to a depth-first
 * search that compares the chain of names above an object with the pattern. If that finds nothing,
 * a separate walk down the plainly named parts gathers the text of the failure. No state is kept
 * between calls.
 */
#include "platform/headless/UiPath.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

constexpr std::size_t kChildrenListed = 12;

// Keeps empty parts: "a/" gives "a" and "", and an empty path gives one empty part, so the result
// is not empty and Resolve may take its front. The parts are views into `path`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

template <typename Range>
std::string NamesOf(const Range& objects) {
    std::string names;
    std::size_t count = 0;
    for (const SceneObject& object : objects) {
        // Reached with a thirteenth object: twelve names are written, then ", ...".
        if (count == kChildrenListed) {
            names += ", ...";
            break;
        }
        names += (count++ == 0 ? "" : ", ") + Quoted(object.name);
    }
    return names;
}

// What is under `where` (a scene's roots or an object's children), for a reason.
template <typename Range>
std::string Listing(const Range& objects, std::string_view what) {
    const std::string names = NamesOf(objects);
    if (names.empty()) return std::string("; it has no ") + std::string(what);
    return "; its " + std::string(what) + ": " + names;
}

// Takes the first of several objects with the same name, so the failure text follows one branch.
SceneObject* FirstNamed(PtrRange<SceneObject> objects, std::string_view name) {
    for (SceneObject& object : objects) {
        if (object.name == name) return &object;
    }
    return nullptr;
}

// Whether the names from a root down fit the parts, "**" standing for any number of names.
bool Fits(const std::vector<std::string_view>& names, std::size_t n,
          const std::vector<std::string_view>& parts, std::size_t p) {
    // All names must be used up as well: "Canvas/btnPlay" does not fit an object below btnPlay.
    if (p == parts.size()) return n == names.size();
    if (parts[p] == UiPath::kAnyObjects) {
        for (std::size_t skip = n; skip <= names.size(); ++skip) {
            if (Fits(names, skip, parts, p + 1)) return true;
        }
        return false;
    }
    return n < names.size() && names[n] == parts[p] && Fits(names, n + 1, parts, p + 1);
}

// `names` holds the chain from a root to the object being tested, so a push is undone before the
// next sibling. An object is tested before its children, which gives hierarchy order. After a
// match the chain is left as it is, and the caller drops it.
SceneObject* FirstFitting(PtrRange<SceneObject> objects, std::vector<std::string_view>& names,
                          const std::vector<std::string_view>& parts) {
    for (SceneObject& object : objects) {
        names.push_back(object.name);
        if (Fits(names, 0, parts, 0)) return &object;
        if (SceneObject* found = FirstFitting(object.Children(), names, parts)) return found;
        names.pop_back();
    }
    return nullptr;
}

}  // namespace

std::string UiPath::Of(const SceneObject& object) {
    return object.GetScene().Name() + "/" + object.Path();
}

SceneObject* UiPath::Resolve(Engine& engine, std::string_view path, std::string* why) {
    const auto fail = [why](std::string reason) -> SceneObject* {
        if (why != nullptr) *why = std::move(reason);
        return nullptr;
    };
    const std::vector<std::string_view> parts = Split(path);
    const std::string_view sceneName = parts.front();
    Scene* scene = nullptr;
    // The active scene is asked first, so it wins if both names are equal.
    if (sceneName == engine.ActiveScene().Name()) {
        scene = &engine.ActiveScene();
    } else if (sceneName == engine.PersistentObjects().Name()) {
        scene = &engine.PersistentObjects();
    }
    if (scene == nullptr) {
        return fail("no scene " + Quoted(sceneName) + " (the active scene is " +
                    Quoted(engine.ActiveScene().Name()) + "; the objects that live across scenes are under " +
                    Quoted(engine.PersistentObjects().Name()) + ")");
    }
    const std::vector<std::string_view> objectParts(parts.begin() + 1, parts.end());
    // "Lobby" leaves no object parts and "Lobby/" leaves one empty part; both name just the scene.
    if (objectParts.empty() || (objectParts.size() == 1 && objectParts[0].empty())) {
        return fail(Quoted(path) + " names a scene, not an object" + Listing(scene->Roots(), "roots"));
    }

    const bool anyObjects =
        std::find(objectParts.begin(), objectParts.end(), kAnyObjects) != objectParts.end();
    if (!anyObjects) {
        // Siblings may share a name: the scene's own look-up tries each of them.
        if (SceneObject* object = scene->Find(path.substr(sceneName.size() + 1))) return object;
    } else {
        std::vector<std::string_view> names;
        if (SceneObject* found = FirstFitting(scene->Roots(), names, objectParts)) return found;
    }

    // Nothing found: follow the named objects before any "**" to where the path stops, and say so.
    SceneObject* reached = nullptr;
    // A "**" ends the walk, as what follows it has no fixed place. If it is the first part,
    // `reached` stays null and the message names the scene instead.
    for (std::size_t next = 0; next < objectParts.size() && objectParts[next] != kAnyObjects; ++next) {
        SceneObject* found =
            FirstNamed(reached == nullptr ? scene->Roots() : reached->Children(), objectParts[next]);
        if (found == nullptr) {
            if (reached == nullptr) {
                return fail("no object at " + Quoted(path) + ": the scene " + Quoted(scene->Name()) +
                            " has no root " + Quoted(objectParts[next]) + Listing(scene->Roots(), "roots"));
            }
            return fail("no object at " + Quoted(path) + ": " + Quoted(Of(*reached)) + " has no child " +
                        Quoted(objectParts[next]) + Listing(reached->Children(), "children"));
        }
        reached = found;
    }
    return fail("no object at " + Quoted(path) + ": nothing under " +
                Quoted(reached == nullptr ? scene->Name() : Of(*reached)) + " fits");
}

}  // namespace engine
