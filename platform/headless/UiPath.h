#pragma once
// Object paths as tests and automation scripts write them: the scene's name ("Persistent" for the
// objects that live across scenes), then object names from a root down, joined by '/'. A "**"
// stands for any number of objects in between, none included ("MainRoomScene/**/pnlMain"); the
// first object in hierarchy order that fits is taken (depth-first, roots and children in order).
// A path that finds nothing says why: the deepest object that exists and the children it has.
#include <string>
#include <string_view>

namespace engine {

class Engine;
class SceneObject;

class UiPath {
public:
    static constexpr std::string_view kAnyObjects = "**";

    // The object, or nullptr with the reason in `why` (when given).
    static SceneObject* Resolve(Engine& engine, std::string_view path, std::string* why = nullptr);
    // The path a script would write for the object: its scene's name first.
    static std::string Of(const SceneObject& object);
};

}  // namespace engine
